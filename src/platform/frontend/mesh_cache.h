#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/frontend/gl.h"
#include "platform/render/mesh.h"
#include "platform/scene/object.h"

namespace Platform {

// The meshes on the graphics card: one vertex array per mesh, uploaded on first use and again
// whenever the mesh's version moves. Entries of destroyed meshes are dropped by Sweep.
class MeshCache {
public:
    struct Entry {
        Ref<Mesh> mesh;
        uint64_t version = 0;
        GLuint vao = 0, vertices = 0, indices = 0;
        std::vector<SubMesh> subMeshes;
        int indexCount = 0;
        bool hasUv = false;  // without, textures are box-mapped
        uint64_t lastUse = 0;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded mesh, or null when it has nothing to draw.
    const Entry* Get(const Mesh& mesh, uint64_t frame);
    // Frees what no drawn mesh used for a while, and the entries of destroyed meshes.
    void Sweep(uint64_t frame);
    std::size_t size() const { return m_entries.size(); }

private:
    void Upload(const Mesh& mesh, Entry& e);
    static void Free(Entry& e);

    std::unordered_map<const Mesh*, Entry> m_entries;
    std::vector<float> m_scratch;
};

}  // namespace Platform

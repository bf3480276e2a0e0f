#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/render/bounds.h"
#include "platform/scene/asset.h"
#include "platform/scene/math.h"

namespace Platform {

// A range of the triangle index list drawn with one material slot.
struct SubMesh {
    int indexStart = 0;
    int indexCount = 0;
    friend bool operator==(const SubMesh&, const SubMesh&) = default;
};

// Triangle geometry in the object's local space, kept as flat arrays the window uploads as they
// are. Front faces wind clockwise seen from the side their normal points to. Optional per-vertex
// arrays (normals, colours, texture coordinates) are either empty or one entry per vertex.
class Mesh : public Asset {
public:
    std::string name;

    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}
    // An independent copy with its own identity.
    Mesh(const Mesh& source);
    Mesh& operator=(const Mesh&) = delete;
    std::string DisplayName() const override { return name.empty() ? assetId() : name; }

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    // Every submesh's indices, three per triangle.
    const std::vector<int>& triangles() const { return m_triangles; }
    const std::vector<SubMesh>& subMeshes() const { return m_subMeshes; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    int triangleCount() const { return static_cast<int>(m_triangles.size() / 3); }
    int subMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    const Bounds& bounds() const { return m_bounds; }

    // New vertices drop the per-vertex arrays and triangles that no longer fit (with a warning).
    void SetVertices(std::vector<Vector3> vertices);
    // Per-vertex arrays of the wrong length are refused with a logged error; the old ones stay.
    bool SetNormals(std::vector<Vector3> normals);
    bool SetColors(std::vector<Color> colors);
    bool SetUV(std::vector<Vector2> uv);
    // Replaces all triangles with one submesh. Refused with a logged error (old triangles kept)
    // when the count is not a multiple of 3 or an index is outside the vertices.
    bool SetTriangles(std::vector<int> triangles);
    // Replaces the triangles of one submesh, adding empty submeshes up to it if needed.
    bool SetTriangles(const std::vector<int>& triangles, int subMesh);
    std::vector<int> GetTriangles(int subMesh) const;
    // The three vertex indices of triangle i of the whole index list.
    std::array<int, 3> GetTriangle(int triangleIndex) const;

    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

    // The same setters for content loading (errors are logged the same way).
    void AssignNormals(std::vector<Vector3> normals) { SetNormals(std::move(normals)); }
    void AssignColors(std::vector<Color> colors) { SetColors(std::move(colors)); }
    void AssignUV(std::vector<Vector2> uv) { SetUV(std::move(uv)); }
    void AssignTriangles(std::vector<int> triangles) { SetTriangles(std::move(triangles)); }
    // Splits the index list into submesh ranges; ranges outside it are refused with an error.
    void AssignSubMeshes(std::vector<SubMesh> subMeshes);
    // Loaded meshes get their box, and normals when the content gave none.
    void OnAfterLoad() override;

    // Moves on every change, so the window re-uploads only changed meshes.
    uint64_t version() const { return m_version; }

private:
    bool CheckIndices(const std::vector<int>& triangles) const;
    void Changed() { ++m_version; }

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uv;
    std::vector<int> m_triangles;
    std::vector<SubMesh> m_subMeshes;
    Bounds m_bounds;
    uint64_t m_version = 1;
};

}  // namespace Platform

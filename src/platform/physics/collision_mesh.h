#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/math.h"

namespace Platform {

class Mesh;

// Triangle data of a mesh collider: vertex positions in the collider's local space, three vertex
// indices per triangle and, optionally, one colour per vertex. Shared read-only between the
// colliders that use it; render meshes are converted into it.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    std::vector<Color> colors;  // empty, or one per vertex

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool hasColors() const { return !colors.empty(); }
    // Vertex index of corner 0..2 of a triangle, or -1 when either is out of range.
    int CornerIndex(int triangle, int corner) const;
    // Empty when the mesh can be used for collisions, else what is wrong with it.
    std::string Problem() const;

    // The triangles and colours of a render mesh, all submeshes together. Converted once per
    // version of the mesh and shared by every collider that asks for it.
    static std::shared_ptr<const CollisionMesh> From(const Mesh& mesh);
};

}  // namespace Platform

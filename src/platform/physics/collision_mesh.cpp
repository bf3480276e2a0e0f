/*
 * Checks triangle data for use in collisions and converts render meshes into it. From shares one
 * converted copy among its callers for as long as one of them holds it. It copies without
 * checking, so Problem is the separate test of the result.
 */
#include "platform/physics/collision_mesh.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/mesh.h"

namespace Platform {

int CollisionMesh::CornerIndex(int triangle, int corner) const {
    if (triangle < 0 || triangle >= triangleCount() || corner < 0 || corner > 2) return -1;
    // Corner 1 of triangle 2 reads indices[7]. The index found there is checked too, as it may
    // name a missing vertex.
    const uint32_t index = indices[static_cast<std::size_t>(triangle) * 3 + static_cast<std::size_t>(corner)];
    return index < vertices.size() ? static_cast<int>(index) : -1;
}

std::string CollisionMesh::Problem() const {
    if (indices.empty()) return "the mesh has no triangles";
    if (indices.size() % 3 != 0) return "the index count is not a multiple of three";
    if (!colors.empty() && colors.size() != vertices.size()) return "there is not one colour per vertex";
    for (const Vector3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "a vertex is not a finite point";
    for (uint32_t i : indices)
        if (i >= vertices.size()) return "an index refers to a vertex that does not exist";
    return {};
}

std::shared_ptr<const CollisionMesh> CollisionMesh::From(const Mesh& mesh) {
    // By identity and version: a changed mesh, or another one in the same memory, converts anew.
    using Key = std::tuple<uint32_t, uint32_t, uint64_t>;
    // Weak pointers let a copy die with its last user. The table has no lock, so calls must not
    // overlap between threads.
    static std::map<Key, std::weak_ptr<const CollisionMesh>> converted;
    const Key key{mesh.id().index, mesh.id().generation, mesh.version()};
    if (auto found = converted.find(key); found != converted.end())
        if (auto shared = found->second.lock()) return shared;
    // Dead entries are cleared only when a conversion is needed, which keeps old mesh versions
    // from piling up.
    std::erase_if(converted, [](const auto& entry) { return entry.second.expired(); });
    auto out = std::make_shared<CollisionMesh>();
    out->vertices = mesh.vertices();
    out->colors = mesh.colors();
    out->indices.reserve(mesh.triangles().size());
    // A negative index wraps to a huge one, -1 to 4294967295, which Problem then reports as a
    // vertex that does not exist.
    for (int i : mesh.triangles())
        out->indices.push_back(static_cast<uint32_t>(i));
    converted[key] = out;
    return out;
}

}  // namespace Platform

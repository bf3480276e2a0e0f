/*
 * Holds and checks triangle geometry so that indices stay inside the vertex array and per-vertex
 * arrays match its length. Setters validate first, log and leave the old data on failure, and
 * raise m_version on success. Vertices have to be set before the rest, because the other setters
 * check against the current vertex count. Triangles live in one flat index list that the submeshes
 * divide into ranges.
 */
#include "platform/render/mesh.h"

#include <string>

#include "platform/scene/errors.h"
#include "platform/scene/log.h"

namespace Platform {

// The bounds are copied rather than recomputed, while m_version is not copied and starts at 1.
Mesh::Mesh(const Mesh& source)
    : Asset(),
      name(source.name),
      m_vertices(source.m_vertices),
      m_normals(source.m_normals),
      m_colors(source.m_colors),
      m_uv(source.m_uv),
      m_triangles(source.m_triangles),
      m_subMeshes(source.m_subMeshes),
      m_bounds(source.m_bounds) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    const std::size_t n = vertices.size();
    // Must come before CheckIndices below, which reads the vertex count from m_vertices.
    m_vertices = std::move(vertices);
    bool dropped = false;
    auto fit = [&](auto& list) {
        if (!list.empty() && list.size() != n) {
            list.clear();
            dropped = true;
        }
    };
    fit(m_normals);
    fit(m_colors);
    fit(m_uv);
    // One index out of range drops the whole list. With triangles 0,1,2 and 0,2,3, going from 4
    // vertices to 3 fails on index 3 and clears all six indices; going to 8 keeps them, though
    // normals, colours and uv are dropped either way.
    if (!CheckIndices(m_triangles)) {
        m_triangles.clear();
        m_subMeshes.clear();
        dropped = true;
    }
    if (dropped)
        Log::Warning("Mesh '" + name + "': new vertex count " + std::to_string(n) +
                         " dropped the arrays and triangles that no longer fit",
                     this);
    RecalculateBounds();
    Changed();
}

namespace {

// An empty source is accepted and clears the array. On a length mismatch the target is untouched,
// and the caller must skip Changed().
template <class L>
bool SetPerVertex(Mesh& mesh, L& target, L&& source, std::size_t vertexCount, const char* what) {
    if (!source.empty() && source.size() != vertexCount) {
        Log::Error("Mesh '" + mesh.name + "': " + what + " has " + std::to_string(source.size()) +
                       " entries for " + std::to_string(vertexCount) + " vertices",
                   &mesh);
        return false;
    }
    target = std::move(source);
    return true;
}

}  // namespace

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!SetPerVertex(*this, m_normals, std::move(normals), m_vertices.size(), "normals")) return false;
    Changed();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!SetPerVertex(*this, m_colors, std::move(colors), m_vertices.size(), "colors")) return false;
    Changed();
    return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
    if (!SetPerVertex(*this, m_uv, std::move(uv), m_vertices.size(), "uv")) return false;
    Changed();
    return true;
}

// An empty list passes, so triangles can be removed by setting none.
bool Mesh::CheckIndices(const std::vector<int>& triangles) const {
    if (triangles.size() % 3 != 0) return false;
    const int n = vertexCount();
    for (int i : triangles)
        if (i < 0 || i >= n) return false;
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (!CheckIndices(triangles)) {
        Log::Error("Mesh '" + name + "': triangle indices must come in threes and refer to its " +
                       std::to_string(vertexCount()) + " vertices",
                   this);
        return false;
    }
    m_triangles = std::move(triangles);
    // One range covers the whole list, even when it is empty, so the mesh has one submesh
    // afterwards.
    m_subMeshes.assign(1, SubMesh{0, static_cast<int>(m_triangles.size())});
    Changed();
    return true;
}

// Rebuilds the whole index list, since a part that changes length shifts the ranges after it.
bool Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh) {
    if (subMesh < 0) {
        Log::Error("Mesh '" + name + "': submesh index " + std::to_string(subMesh) + " is negative", this);
        return false;
    }
    if (!CheckIndices(triangles)) {
        Log::Error("Mesh '" + name + "': triangle indices must come in threes and refer to its " +
                       std::to_string(vertexCount()) + " vertices",
                   this);
        return false;
    }
    // Setting submesh 3 on a mesh that has one gives max(1, 4) = 4 parts; GetTriangles returns
    // empty lists for 1 and 2, which do not exist yet.
    std::vector<std::vector<int>> parts(std::max<std::size_t>(m_subMeshes.size(), subMesh + 1u));
    for (std::size_t s = 0; s < parts.size(); ++s)
        parts[s] = s == static_cast<std::size_t>(subMesh) ? triangles : GetTriangles(static_cast<int>(s));
    // The parts are full copies, so clearing is fine even if the argument is this mesh's own
    // triangles().
    m_triangles.clear();
    m_subMeshes.clear();
    for (const auto& p : parts) {
        // Ranges are laid end to end: parts of 6 and 3 indices become 0+6 and 6+3. Gaps or
        // overlaps between earlier ranges are not kept.
        m_subMeshes.push_back(SubMesh{static_cast<int>(m_triangles.size()), static_cast<int>(p.size())});
        m_triangles.insert(m_triangles.end(), p.begin(), p.end());
    }
    Changed();
    return true;
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return {};
    const SubMesh& s = m_subMeshes[static_cast<std::size_t>(subMesh)];
    return std::vector<int>(m_triangles.begin() + s.indexStart,
                            m_triangles.begin() + s.indexStart + s.indexCount);
}

std::array<int, 3> Mesh::GetTriangle(int t) const {
    if (t < 0 || t >= triangleCount())
        throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    // Triangle 2 starts at index 6 and reads entries 6, 7 and 8.
    const std::size_t i = static_cast<std::size_t>(t) * 3;
    return {m_triangles[i], m_triangles[i + 1], m_triangles[i + 2]};
}

// Triangles that share a vertex add to the same sum, which smooths across them. Vertices
// duplicated at one position are summed apart, so the edge there stays hard.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_vertices.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const int a = m_triangles[i], b = m_triangles[i + 1], c = m_triangles[i + 2];
        // Unnormalised: longer for larger triangles, which weights the average by area.
        const Vector3 n = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals)
        n = Math::Normalize(n);
    m_normals = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values from 2 to 5 give 2..5,
    // not 0..5.
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const Vector3& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

void Mesh::AssignSubMeshes(std::vector<SubMesh> subMeshes) {
    // Every range is checked before any is stored, so one bad range refuses the whole set. The
    // signs are tested first because the sum is done in size_t, where a negative value would turn
    // huge. Assign the triangles beforehand: ranges are checked against them, and the one-argument
    // SetTriangles resets the submeshes to one.
    for (const SubMesh& s : subMeshes)
        if (s.indexStart < 0 || s.indexCount < 0 || s.indexCount % 3 != 0 ||
            static_cast<std::size_t>(s.indexStart) + static_cast<std::size_t>(s.indexCount) >
                m_triangles.size()) {
            Log::Error("Mesh '" + name + "': submesh range " + std::to_string(s.indexStart) + "+" +
                           std::to_string(s.indexCount) + " is outside its " +
                           std::to_string(m_triangles.size()) + " triangle indices",
                       this);
            return;
        }
    m_subMeshes = std::move(subMeshes);
    Changed();
}

void Mesh::OnAfterLoad() {
    RecalculateBounds();
    if (m_normals.empty() && !m_triangles.empty()) RecalculateNormals();
}

// The name stays, and m_version goes on rising instead of restarting.
void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    m_uv.clear();
    m_triangles.clear();
    m_subMeshes.clear();
    m_bounds = Bounds();
    Changed();
}

}  // namespace Platform

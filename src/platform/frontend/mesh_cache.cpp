/*
 * Keeps GPU copies of meshes, keyed by address, and uploads one again only when its version
 * changes. Get finds or makes the entry, calls Upload if it is stale and stamps the frame of use;
 * Sweep frees entries by that stamp or because the mesh is gone. Upload interleaves the vertex
 * data in m_scratch, which is reused between uploads. The GL context must be current for all of
 * this, the destructor included.
 */
#include "platform/frontend/mesh_cache.h"

namespace Platform {

namespace {
constexpr int kFloats = 9;  // position, texture coordinates, colour
}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, e] : m_entries)
        Free(e);
}

void MeshCache::Free(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vertices) glDeleteBuffers(1, &e.vertices);
    if (e.indices) glDeleteBuffers(1, &e.indices);
    e.vao = e.vertices = e.indices = 0;
}

const MeshCache::Entry* MeshCache::Get(const Mesh& mesh, uint64_t frame) {
    Entry& e = m_entries[&mesh];
    // The same address can come back for a new mesh after the old one was destroyed.
    if (e.mesh.Get() != &mesh) {
        e.mesh = Ref<Mesh>(const_cast<Mesh*>(&mesh));
        // Version 0 stands for nothing uploaded, so a mesh with any other version is uploaded
        // below.
        e.version = 0;
    }
    if (e.version != mesh.version()) Upload(mesh, e);
    e.lastUse = frame;
    return e.indexCount > 0 ? &e : nullptr;
}

void MeshCache::Upload(const Mesh& mesh, Entry& e) {
    e.version = mesh.version();
    e.subMeshes = mesh.subMeshes();
    e.indexCount = static_cast<int>(mesh.triangles().size());
    // The version is already noted, so an empty mesh is not tried again until it changes; Get
    // gives null for it.
    if (e.indexCount == 0) return;
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertices);
        glGenBuffers(1, &e.indices);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kFloats * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                              reinterpret_cast<const void*>(5 * sizeof(float)));
        // Attributes 3 to 6 advance once per instance. Their pointers are not set in this loop and
        // have to be before drawing.
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribDivisor(3 + i, 1);
        }
        // The vertex array remembers the index buffer binding but not the GL_ARRAY_BUFFER one,
        // which is why the other branch binds the vertices again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
    } else {
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
    }
    const auto& v = mesh.vertices();
    const auto& c = mesh.colors();
    const auto& uv = mesh.uv();
    e.hasUv = !uv.empty();
    m_scratch.resize(v.size() * kFloats);
    for (std::size_t i = 0; i < v.size(); ++i) {
        float* out = &m_scratch[i * kFloats];
        out[0] = v[i].x;
        out[1] = v[i].y;
        out[2] = v[i].z;
        // Absent coordinates become 0 and absent colours white; a list that is not empty must
        // cover every vertex.
        const Vector2 t = uv.empty() ? Vector2(0.0f) : uv[i];
        out[3] = t.x;
        out[4] = t.y;
        const Color col = c.empty() ? Color::White() : c[i];
        out[5] = col.r;
        out[6] = col.g;
        out[7] = col.b;
        out[8] = col.a;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_scratch.size() * sizeof(float)), m_scratch.data(),
                 GL_STATIC_DRAW);
    const auto& t = mesh.triangles();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.size() * sizeof(int)), t.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// An entry last used at frame 100 stays at frame 700 and is freed at 701. A pointer that Get gave
// for a freed entry is no longer valid.
void MeshCache::Sweep(uint64_t frame) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second.mesh.Get() || frame - it->second.lastUse > 600) {
            Free(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform

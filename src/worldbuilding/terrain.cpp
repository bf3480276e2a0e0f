/*
 * Builds a faceted terrain from a height function. HeightAt layers noise, lakes and flats;
 * Generate samples it on a grid, colours each triangle through ColorFor and passes the result to
 * the mesh, the collider and the walkable surface. HeightAt reads the settings and not the mesh,
 * so it can be asked before Generate has run and gives the same ground for the same settings.
 * Coordinates are local, with the object in the middle of the area.
 */
#include "worldbuilding/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/nav/nav_triangle_source.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

namespace {

// Depends on its arguments alone, so neighbouring noise cells agree on the corners they share. The
// unsigned casts make negative coordinates and overflow wrap around in a defined way.
uint32_t Hash(int x, int z, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(z) * 0xd8163841u ^
                 static_cast<uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Maps the low 16 bits to 0 through 1, both ends included.
float Lattice(int x, int z, int seed) {
    return static_cast<float>(Hash(x, z, seed) & 0xffffu) / 65535.0f;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, which avoids creases where
// noise cells meet.
float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

Platform::Color Mix(const Platform::Color& a, const Platform::Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

// Adds up octaves of smoothed lattice values. Dividing by the summed amplitudes keeps the result
// within 0 to 1 for any octave count; three octaves weigh 1, 0.45 and 0.2025, with a sum of
// 1.6525.
float Terrain::Noise(float x, float z) const {
    float total = 0.0f, amplitude = 1.0f, norm = 0.0f;
    float frequency = 1.0f / std::max(featureSize, 1.0f);
    for (int o = 0; o < std::max(octaves, 1); ++o) {
        const float fx = x * frequency, fz = z * frequency;
        // Floor is needed for negative coordinates: -0.5 belongs to cell -1 with fraction 0.5,
        // while a plain cast would give cell 0 and a negative fraction.
        const int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
        const float tx = SmoothStep(fx - static_cast<float>(ix)),
                    tz = SmoothStep(fz - static_cast<float>(iz));
        // Shifts the seed so each octave draws from a different lattice.
        const int s = seed + o * 101;
        const float a = Lattice(ix, iz, s), b = Lattice(ix + 1, iz, s);
        const float c = Lattice(ix, iz + 1, s), d = Lattice(ix + 1, iz + 1, s);
        // Blends the four corners; with tx and tz both 1 the terms cancel down to d.
        total += amplitude * (a + (b - a) * tx + (c - a) * tz + (a - b - c + d) * tx * tz);
        norm += amplitude;
        amplitude *= 0.45f;
        frequency *= 2.1f;
    }
    return total / norm;
}

float Terrain::HeightAt(float x, float z) const {
    float h = baseHeight + Noise(x, z) * heightScale;
    // Ground below the water is pushed down again by its own depth, up to lakeDepth. With water at
    // 0 and lakeDepth 2, -0.5 becomes -1 and -3 becomes -5; at the shoreline the push is zero, so
    // there is no step.
    if (h < waterLevel) h -= lakeDepth * std::min(1.0f, (waterLevel - h) / std::max(lakeDepth, 0.01f));
    // Flats come after the lakes and so can raise ground out of the water. They apply in list
    // order, so where two overlap the later one has the last word.
    for (const TerrainFlat& f : flats) {
        const float d = std::hypot(x - f.center.x, z - f.center.z);
        if (d >= f.radius + f.blend) continue;
        // Full effect inside the radius, fading to none at radius plus blend. With radius 10 and
        // blend 4, a point at distance 12 is moved halfway to the flat's height.
        const float t = d <= f.radius ? 1.0f : 1.0f - SmoothStep((d - f.radius) / std::max(f.blend, 0.01f));
        h += (f.height - h) * t;
    }
    return h;
}

// Steepness runs from 0 for level ground to 1 for a vertical face. Sand is decided first, by
// height alone. Elsewhere earth starts at 0.35 and covers fully at 0.6, and rock starts at 0.7 and
// covers fully at 0.95.
Platform::Color Terrain::ColorFor(float height, float steepness) const {
    if (height < waterLevel + 0.6f) return sandColor;
    const float relative = (height - baseHeight) / std::max(heightScale, 0.01f);
    Platform::Color c = Mix(grassColor, highGrassColor, relative * 1.4f);
    if (steepness > 0.35f) c = Mix(c, earthColor, (steepness - 0.35f) * 4.0f);
    if (steepness > 0.7f) c = Mix(c, rockColor, (steepness - 0.7f) * 4.0f);
    return c;
}

void Terrain::Generate() {
    // The lower limit prevents a division by zero below; the upper one holds the grid to 513 by
    // 513 points.
    const int n = std::clamp(resolution, 1, 512);
    const float cellX = size.x / static_cast<float>(n), cellZ = size.y / static_cast<float>(n);
    const float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;

    std::vector<Platform::Vector3> grid;
    grid.reserve(static_cast<std::size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = x0 + static_cast<float>(i) * cellX, z = z0 + static_cast<float>(j) * cellZ;
            grid.emplace_back(x, HeightAt(x, z), z);
        }
    std::vector<int> gridTriangles;
    gridTriangles.reserve(static_cast<std::size_t>(n * n * 6));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Rows are n + 1 points long. With n = 2 the first cell has a = 0, b = 1, c = 3, d =
            // 4, giving triangles 0, 3, 1 and 1, 3, 4.
            const int a = j * (n + 1) + i, b = a + 1, c = a + (n + 1), d = c + 1;
            // Clockwise seen from above, so the faces point up.
            gridTriangles.insert(gridTriangles.end(), {a, c, b, b, c, d});
        }

    // Flat shading: every triangle has its own corners, its face normal and one colour.
    std::vector<Platform::Vector3> vertices, normals;
    std::vector<Platform::Color> colors;
    std::vector<Platform::Vector2> uv;
    std::vector<int> triangles;
    vertices.reserve(gridTriangles.size());
    normals.reserve(gridTriangles.size());
    colors.reserve(gridTriangles.size());
    uv.reserve(gridTriangles.size());
    triangles.reserve(gridTriangles.size());
    for (std::size_t t = 0; t + 2 < gridTriangles.size(); t += 3) {
        const Platform::Vector3& p0 = grid[static_cast<std::size_t>(gridTriangles[t])];
        const Platform::Vector3& p1 = grid[static_cast<std::size_t>(gridTriangles[t + 1])];
        const Platform::Vector3& p2 = grid[static_cast<std::size_t>(gridTriangles[t + 2])];
        const Platform::Vector3 normal = Platform::Math::Normalize(glm::cross(p1 - p0, p2 - p0));
        // The normal's height component is 1 on level ground, so one minus it serves as the
        // steepness.
        const Platform::Color color = ColorFor((p0.y + p1.y + p2.y) / 3.0f, 1.0f - std::abs(normal.y));
        for (const Platform::Vector3* p : {&p0, &p1, &p2}) {
            triangles.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(*p);
            normals.push_back(normal);
            colors.push_back(color);
            uv.emplace_back(p->x, p->z);
        }
    }

    Platform::SceneObject* o = sceneObject();
    // Existing components are reused here and below, so generating again replaces the ground
    // instead of stacking a second set.
    auto* filter = o->Get<Platform::MeshFilter>();
    if (!filter) filter = o->Add<Platform::MeshFilter>();
    auto* renderer = o->Get<Platform::MeshRenderer>();
    if (!renderer) renderer = o->Add<Platform::MeshRenderer>();
    if (const Platform::Material* look = material.Get()) {
        // Works on a copy so the configured material keeps its own name and colour. The renderer
        // receives the new copy before m_material takes it over, so an earlier copy is not
        // released while the renderer still points to it.
        auto drawn = std::make_unique<Platform::Material>(*look);
        drawn->name = o->name;
        drawn->SetColor(Platform::Color::White());
        renderer->SetSharedMaterial(drawn.get());
        m_material = std::move(drawn);
    }
    Platform::Mesh* mesh = filter->mesh();
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();

    auto* collider = o->Get<Platform::MeshCollider>();
    if (!collider) collider = o->Add<Platform::MeshCollider>();
    // Assigned after the mesh has been filled, so the collider is given the finished shape.
    collider->SetSharedMesh(mesh);

    auto* walkable = o->Get<Platform::NavTriangleSource>();
    if (!walkable) walkable = o->Add<Platform::NavTriangleSource>();
    walkable->vertices.clear();
    walkable->indices.clear();
    // Uses the shared grid points instead of the split corners, so neighbouring walkable triangles
    // refer to the same vertices. A triangle is left out only when all three corners are under
    // water; shore triangles stay.
    for (std::size_t t = 0; t + 2 < gridTriangles.size(); t += 3) {
        const int idx[3] = {gridTriangles[t], gridTriangles[t + 1], gridTriangles[t + 2]};
        bool underwater = true;
        for (int k : idx)
            underwater = underwater && grid[static_cast<std::size_t>(k)].y < waterLevel;
        if (underwater) continue;
        walkable->indices.insert(walkable->indices.end(), idx, idx + 3);
    }
    // Moved last because the loop above still reads heights from the grid. The indices stay valid
    // since points of omitted triangles are kept.
    walkable->vertices = std::move(grid);
}

}  // namespace Rampart

/*
 * Turns loose triangles into a tiled Detour mesh that can be recarved at run time. Build picks
 * walkable triangles by slope, sorts them into tiles and voxelises each tile into compressed
 * layers. Those layers go into a tile cache, which generates the mesh tiles before a query object
 * is attached. The cache keeps plain pointers to the allocator, compressor and mesh process, so
 * they must live as long as it does. Later, Flush makes the cache apply obstacle changes to the
 * same mesh.
 */
#include "platform/nav/nav_mesh_data.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/nav/nav_tile_allocator.h"
#include "platform/nav/nav_tile_compressor.h"
#include "platform/nav/nav_tile_mesh_process.h"
#include "platform/nav/nav_types.h"
#include "platform/scene/log.h"

namespace Platform {

namespace {

// How far, in cells, a simplified outline may stray from the voxel border it follows.
constexpr float k_MaxSimplificationError = 1.3f;
constexpr int k_MaxLayersPerTile = 32;
// Size of the query's node pool; a path search that exhausts it ends with a partial path.
constexpr int k_QueryNodes = 2048;

// Passes Recast's own complaints on to the engine log.
class BuildContext final : public rcContext {
public:
    explicit BuildContext(const Object* context) : rcContext(true), m_context(context) {}

protected:
    // Progress messages are dropped. The length is clamped because a negative one would become a
    // huge size_t.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        const std::string text = "[NAV] " + std::string(msg, static_cast<std::size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR)
            Log::Error(text, m_context);
        else if (category == RC_LOG_WARNING)
            Log::Warning(text, m_context);
    }

private:
    const Object* m_context;
};

// One compressed layer, with no destructor of its own: the tile cache takes the data over in
// addTile, and until then FreeBlobs has to release it.
struct LayerBlob {
    unsigned char* data = nullptr;
    int size = 0;
};

// Recast's per-tile working set, freed whatever happens.
struct TileScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcHeightfieldLayerSet* layers = nullptr;
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightfieldLayerSet(layers);
    }
};

void FreeBlobs(std::vector<LayerBlob>& blobs) {
    for (LayerBlob& b : blobs)
        dtFree(b.data);
    blobs.clear();
}

// The smallest r with 2^r >= v, so it rounds up: 5 gives 3, 8 gives 3, and 0 or 1 gives 0.
int IntLog2(unsigned v) {
    int r = 0;
    while ((1u << r) < v)
        ++r;
    return r;
}

}  // namespace

NavMeshData::NavMeshData() = default;

// Runs before the members are destroyed, so the query goes before the mesh it reads, and the cache
// goes while its allocator and compressor still exist. The pointers may be null when Build gave up
// halfway; the Detour free functions accept that.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(m_query);
    dtFreeTileCache(m_tileCache);
    dtFreeNavMesh(m_mesh);
}

// A voxelising or packing failure abandons the whole build, while a tile that cannot be stored or
// meshed is logged and leaves a hole. The blobs are freed by hand, so a return between the first
// packed layer and the handover to the cache must call FreeBlobs; the rest is released by its
// owners.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                                const Object* context) {
    if (const std::string problem = settings.Validate(); !problem.empty()) {
        Log::Error("[NAV] Cannot build the navigation mesh: " + problem, context);
        return nullptr;
    }
    const std::size_t triCount = geometry.triangleCount();
    // The triangle count comes from the areas, so the indices must hold exactly three per area
    // before the loops below read both.
    if (triCount == 0 || geometry.indices.size() != triCount * 3) {
        Log::Warning("[NAV] No walkable geometry was found; the scene has no navigation mesh", context);
        return nullptr;
    }

    const float cs = settings.cellSize, ch = settings.cellHeight;
    // Height and radius round up and climb rounds down, so voxel rounding errs on the strict side.
    // With ch 0.25 and cs 0.25, height 1.9 gives 8 voxels, climb 0.4 gives 1 and radius 0.5 gives
    // 2.
    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    // Extra cells around each tile let filtering and erosion at its edge see the neighbouring
    // geometry; the layer builder cuts them off again. A radius of 2 cells gives a border of 5.
    const int borderSize = walkableRadius + 3;
    const int tileSize = settings.tileSize;
    // Compared with the vertical part of the unit normal, which shrinks as a face gets steeper: 45
    // degrees gives about 0.707, flat ground is 1 and a wall is 0.
    const float walkableThreshold = std::cos(settings.agentSlope * Math::kDeg2Rad);

    // Areas per triangle: the tile cache keeps area + 1 so that 0 stays "not walkable".
    const float* verts = &geometry.vertices[0].x;
    const int vertCount = static_cast<int>(geometry.vertices.size());
    std::vector<unsigned char> triAreas(triCount, RC_NULL_AREA);
    bool anyWalkable = false;
    // Starts inverted so that the first triangle sets both corners. Triangles that are not
    // walkable widen the bounds too.
    Vector3 bmin(Math::kInfinity), bmax(-Math::kInfinity);
    for (std::size_t i = 0; i < triCount; ++i) {
        const Vector3& a = geometry.vertices[geometry.indices[i * 3]];
        const Vector3& b = geometry.vertices[geometry.indices[i * 3 + 1]];
        const Vector3& c = geometry.vertices[geometry.indices[i * 3 + 2]];
        bmin = glm::min(bmin, glm::min(a, glm::min(b, c)));
        bmax = glm::max(bmax, glm::max(a, glm::max(b, c)));
        // A triangle skipped here or by the slope test keeps the null area but is still rasterised
        // below, so it can block the space it occupies.
        if (geometry.areas[i] == k_NotWalkableArea) continue;
        const Vector3 n = glm::cross(b - a, c - a);
        const float len = Math::Magnitude(n);
        // The length test comes first so that a degenerate triangle never divides by zero, and the
        // negated comparison also rejects NaN.
        if (len <= 0.0f || !(std::fabs(n.y) / len > walkableThreshold)) continue;
        triAreas[i] = static_cast<unsigned char>(geometry.areas[i] + 1);
        anyWalkable = true;
    }
    if (!anyWalkable) {
        Log::Warning("[NAV] No walkable geometry was found; the scene has no navigation mesh", context);
        return nullptr;
    }
    // Half a cell of headroom below: see NavTileMeshProcess.
    bmin.y -= ch * 0.5f;
    bmax.y += ch;

    // Cells round to the nearest and tiles round up: 50 units at cs 0.25 are 200 cells, and with
    // 64-cell tiles (200 + 63) / 64 gives 4. Geometry narrower than half a cell still gets one
    // tile.
    const int gridW = static_cast<int>((bmax.x - bmin.x) / cs + 0.5f);
    const int gridH = static_cast<int>((bmax.z - bmin.z) / cs + 0.5f);
    const int tilesX = std::max(1, (gridW + tileSize - 1) / tileSize);
    const int tilesZ = std::max(1, (gridH + tileSize - 1) / tileSize);
    // The product is widened so that it cannot overflow before the test. 2^14 tiles with one layer
    // each already take 14 of the 22 bits shared out further down.
    if (static_cast<long long>(tilesX) * tilesZ > (1 << 14)) {
        Log::Error("[NAV] Cannot build the navigation mesh: the walkable area spans " +
                       std::to_string(tilesX) + " x " + std::to_string(tilesZ) +
                       " tiles; raise the tile or voxel size",
                   context);
        return nullptr;
    }
    const float tileWorld = tileSize * cs;

    // Triangles by tile, so each tile rasterises only what can reach it.
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tilesX) * tilesZ);
    // A triangle goes into each tile whose bordered box it may touch. With 16-unit tiles and a pad
    // of 1.25, one spanning x 15 to 15.5 becomes 13.75 to 16.75 and lands in tiles 0 and 1.
    // Padding can reach past the grid, hence the clamps.
    const float pad = borderSize * cs;
    for (std::size_t i = 0; i < triCount; ++i) {
        const Vector3& a = geometry.vertices[geometry.indices[i * 3]];
        const Vector3& b = geometry.vertices[geometry.indices[i * 3 + 1]];
        const Vector3& c = geometry.vertices[geometry.indices[i * 3 + 2]];
        const float minX = std::min({a.x, b.x, c.x}) - pad - bmin.x,
                    maxX = std::max({a.x, b.x, c.x}) + pad - bmin.x;
        const float minZ = std::min({a.z, b.z, c.z}) - pad - bmin.z,
                    maxZ = std::max({a.z, b.z, c.z}) + pad - bmin.z;
        const int tx0 = std::clamp(static_cast<int>(std::floor(minX / tileWorld)), 0, tilesX - 1);
        const int tx1 = std::clamp(static_cast<int>(std::floor(maxX / tileWorld)), 0, tilesX - 1);
        const int tz0 = std::clamp(static_cast<int>(std::floor(minZ / tileWorld)), 0, tilesZ - 1);
        const int tz1 = std::clamp(static_cast<int>(std::floor(maxZ / tileWorld)), 0, tilesZ - 1);
        for (int tz = tz0; tz <= tz1; ++tz)
            for (int tx = tx0; tx <= tx1; ++tx)
                buckets[static_cast<std::size_t>(tz) * tilesX + tx].push_back(int(i));
    }

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<NavMeshData> data(new NavMeshData());
    data->m_settings = settings;
    data->m_boundsMin = bmin;
    data->m_boundsMax = bmax;
    data->m_allocator = std::make_unique<NavTileAllocator>();
    data->m_compressor = std::make_unique<NavTileCompressor>();
    data->m_meshProcess = std::make_unique<NavTileMeshProcess>();

    BuildContext ctx(context);
    std::vector<LayerBlob> blobs;
    std::vector<int> tileTris;
    std::vector<unsigned char> tileAreas;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            const std::vector<int>& bucket = buckets[static_cast<std::size_t>(tz) * tilesX + tx];
            if (bucket.empty()) continue;
            tileTris.clear();
            tileAreas.clear();
            // The copied indices still point into the full vertex array; just the index and area
            // lists are per tile.
            for (int t : bucket) {
                tileTris.insert(tileTris.end(), &geometry.indices[std::size_t(t) * 3],
                                &geometry.indices[std::size_t(t) * 3] + 3);
                tileAreas.push_back(triAreas[std::size_t(t)]);
            }
            const int width = tileSize + borderSize * 2;
            // The box must span exactly width cells: with 64-cell tiles, a border of 5 and cs
            // 0.25, 74 * 0.25 = 18.5 = 16 + 2 * 1.25. Tiles share one height range, so their voxel
            // heights count from the same base.
            float tbmin[3] = {bmin.x + tx * tileWorld - pad, bmin.y, bmin.z + tz * tileWorld - pad};
            float tbmax[3] = {bmin.x + (tx + 1) * tileWorld + pad, bmax.y,
                              bmin.z + (tz + 1) * tileWorld + pad};

            TileScratch s;
            s.solid = rcAllocHeightfield();
            s.chf = rcAllocCompactHeightfield();
            s.layers = rcAllocHeightfieldLayerSet();
            const int nt = static_cast<int>(tileAreas.size());
            // The chain stops at the first failure, so no null object is dereferenced.
            const bool ok = s.solid && s.chf && s.layers &&
                            rcCreateHeightfield(&ctx, *s.solid, width, width, tbmin, tbmax, cs, ch) &&
                            rcRasterizeTriangles(&ctx, verts, vertCount, tileTris.data(), tileAreas.data(),
                                                 nt, *s.solid, walkableClimb);
            if (ok) {
                // This filter makes low steps walkable and the next two take spans away, so it has
                // to run first; afterwards it could bring back ledge spans already removed.
                rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *s.solid);
                rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *s.solid);
                rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *s.solid);
            }
            // Erosion comes before the layers are cut, so the stored layers already keep the
            // agent's centre a radius away from walls and drops.
            if (!ok || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *s.solid, *s.chf) ||
                !rcErodeWalkableArea(&ctx, walkableRadius, *s.chf) ||
                !rcBuildHeightfieldLayers(&ctx, *s.chf, borderSize, walkableHeight, *s.layers)) {
                Log::Error("[NAV] Voxelising navigation tile " + std::to_string(tx) + "," +
                               std::to_string(tz) + " failed; the navigation mesh is not built",
                           context);
                FreeBlobs(blobs);
                return nullptr;
            }
            const int layerCount = std::min(s.layers->nlayers, k_MaxLayersPerTile);
            for (int i = 0; i < layerCount; ++i) {
                const rcHeightfieldLayer& layer = s.layers->layers[i];
                dtTileCacheLayerHeader header;
                // Clears the padding too, because the header is copied into the blob as raw bytes.
                std::memset(&header, 0, sizeof(header));
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                // Detour's tile y axis is the world's z axis.
                header.ty = tz;
                header.tlayer = i;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                // The header stores cell counts in single bytes, so a tile without its border must
                // not exceed 255 cells a side.
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                LayerBlob blob;
                const dtStatus st = dtBuildTileCacheLayer(data->m_compressor.get(), &header, layer.heights,
                                                          layer.areas, layer.cons, &blob.data, &blob.size);
                if (dtStatusFailed(st)) {
                    Log::Error("[NAV] Packing navigation tile " + std::to_string(tx) + "," +
                                   std::to_string(tz) + " failed; the navigation mesh is not built",
                               context);
                    FreeBlobs(blobs);
                    return nullptr;
                }
                blobs.push_back(blob);
            }
        }
    }
    // Walkable triangles do not guarantee a layer: filtering and erosion may have removed all of
    // their spans.
    if (blobs.empty()) {
        Log::Warning("[NAV] No walkable geometry was found; the scene has no navigation mesh", context);
        return nullptr;
    }

    // With 32-bit references Detour keeps at least 10 bits for a salt, leaving 22 for the tile and
    // polygon indices. Each layer takes a tile slot: 100 layers round up to 128 slots, or 7 bits,
    // leaving 15 bits for 32768 polygons per tile. More than 16384 layers would leave fewer than 8
    // bits and are refused.
    const unsigned layerSlots = dtNextPow2(static_cast<unsigned>(blobs.size()));
    const int tileBits = IntLog2(layerSlots);
    const int polyBits = 22 - tileBits;
    if (polyBits < 8) {
        Log::Error("[NAV] Cannot build the navigation mesh: too many tiles; raise the tile or voxel size",
                   context);
        FreeBlobs(blobs);
        return nullptr;
    }

    dtTileCacheParams tcp;
    std::memset(&tcp, 0, sizeof(tcp));
    tcp.orig[0] = bmin.x;
    tcp.orig[1] = bmin.y;
    tcp.orig[2] = bmin.z;
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = tileSize;
    tcp.height = tileSize;
    // The cache expects these in world units, unlike the Recast calls above, which take voxel
    // counts.
    tcp.walkableHeight = settings.agentHeight;
    tcp.walkableRadius = settings.agentRadius;
    tcp.walkableClimb = settings.agentClimb;
    tcp.maxSimplificationError = k_MaxSimplificationError;
    tcp.maxTiles = static_cast<int>(layerSlots);
    tcp.maxObstacles = settings.maxObstacles;

    data->m_tileCache = dtAllocTileCache();
    if (!data->m_tileCache ||
        dtStatusFailed(data->m_tileCache->init(&tcp, data->m_allocator.get(), data->m_compressor.get(),
                                               data->m_meshProcess.get()))) {
        Log::Error("[NAV] Cannot set up the navigation tile cache", context);
        FreeBlobs(blobs);
        return nullptr;
    }
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        // With this flag the cache frees the data itself, but only once addTile succeeds; after a
        // failure the blob still belongs to this function.
        if (dtStatusFailed(data->m_tileCache->addTile(blobs[i].data, blobs[i].size,
                                                      DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(blobs[i].data);
            Log::Error("[NAV] A navigation tile could not be stored; part of the mesh is missing", context);
        }
        blobs[i].data = nullptr;
    }
    blobs.clear();

    dtNavMeshParams np;
    std::memset(&np, 0, sizeof(np));
    // Origin and tile size must match the cache's, since both address tiles by the same tx, tz
    // grid.
    np.orig[0] = bmin.x;
    np.orig[1] = bmin.y;
    np.orig[2] = bmin.z;
    np.tileWidth = tileWorld;
    np.tileHeight = tileWorld;
    np.maxTiles = static_cast<int>(layerSlots);
    np.maxPolys = 1 << polyBits;
    data->m_mesh = dtAllocNavMesh();
    if (!data->m_mesh || dtStatusFailed(data->m_mesh->init(&np))) {
        Log::Error("[NAV] Cannot set up the navigation mesh", context);
        return nullptr;
    }
    // Builds the layers stored at each grid position; a position without any succeeds and adds
    // nothing.
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
            if (dtStatusFailed(data->m_tileCache->buildNavMeshTilesAt(tx, tz, data->m_mesh)))
                Log::Error("[NAV] Navigation tile " + std::to_string(tx) + "," + std::to_string(tz) +
                               " could not be built; part of the mesh is missing",
                           context);

    // The query reads the mesh through a pointer, so it sees tiles that Flush replaces without
    // being set up again.
    data->m_query = dtAllocNavMeshQuery();
    if (!data->m_query || dtStatusFailed(data->m_query->init(data->m_mesh, k_QueryNodes))) {
        Log::Error("[NAV] Cannot set up navigation queries", context);
        return nullptr;
    }
    // Layers can still produce no polygons, so the finished mesh is checked as well.
    if (data->polygonCount() == 0) {
        Log::Warning("[NAV] No walkable geometry was found; the scene has no navigation mesh", context);
        return nullptr;
    }
    return data;
}

int NavMeshData::polygonCount() const {
    // The const reference selects the public getTile; dtNavMesh keeps its non-const overload
    // private. A slot without a header is unused.
    const dtNavMesh& m = *m_mesh;
    int n = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (tile && tile->header) n += tile->header->polyCount;
    }
    return n;
}

// Counts mesh tiles, not grid positions: two stacked layers at one position can count as two.
int NavMeshData::tileCount() const {
    const dtNavMesh& m = *m_mesh;
    int n = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (tile && tile->header) ++n;
    }
    return n;
}

// Stops once the cache reports no requests or tiles left. A failed tile is logged and the loop
// goes on to the next, while the call limit keeps it from spinning forever.
void NavMeshData::Flush() {
    bool upToDate = false;
    // One tile per call; a request batch touches at most 64 tiles.
    for (int guard = 0; guard < 256 && !upToDate; ++guard) {
        const dtStatus st = m_tileCache->update(0.0f, m_mesh, &upToDate);
        if (dtStatusFailed(st))
            Log::Error("[NAV] Rebuilding a navigation tile after an obstacle change failed");
    }
}

}  // namespace Platform

#pragma once

#include <memory>
#include <string>

#include "platform/nav/nav_build_settings.h"
#include "platform/nav/nav_geometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace Platform {

class Object;
class NavTileAllocator;
class NavTileCompressor;
class NavTileMeshProcess;

// A built navigation mesh: the tile cache (the voxel layers of every tile, kept so that obstacles
// can be carved in and out) and the Detour mesh made from it, with a query object for it.
class NavMeshData {
public:
    // Voxelises the geometry tile by tile. Returns null, with the reason logged against the
    // context, when the settings are invalid, nothing is walkable or a step fails.
    static std::unique_ptr<NavMeshData> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                              const Object* context = nullptr);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh& mesh() { return *m_mesh; }
    const dtNavMesh& mesh() const { return *m_mesh; }
    dtNavMeshQuery& query() { return *m_query; }
    dtTileCache& tileCache() { return *m_tileCache; }
    const NavBuildSettings& settings() const { return m_settings; }
    int polygonCount() const;
    // Bounds of the rasterised geometry.
    const Vector3& boundsMin() const { return m_boundsMin; }
    const Vector3& boundsMax() const { return m_boundsMax; }
    int tileCount() const;

    // Rebuilds every tile that pending obstacle requests touch.
    void Flush();

private:
    NavMeshData();

    NavBuildSettings m_settings;
    Vector3 m_boundsMin{0.0f}, m_boundsMax{0.0f};
    std::unique_ptr<NavTileAllocator> m_allocator;
    std::unique_ptr<NavTileCompressor> m_compressor;
    std::unique_ptr<NavTileMeshProcess> m_meshProcess;
    dtTileCache* m_tileCache = nullptr;
    dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
};

}  // namespace Platform

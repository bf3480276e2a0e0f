// Registration of the navigation types: the surface, its geometry sources, agents and
// obstacles, with their enums. Run-time state (paths, crowd slots, carved footprints) is not
// configuration and stays unregistered.

#include "platform/nav/nav_types.h"

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_box_source.h"
#include "platform/nav/nav_obstacle.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_triangle_source.h"
#include "platform/scene/reflection.h"

namespace Platform {

const char* ToString(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::PathComplete:
            return "PathComplete";
        case NavMeshPathStatus::PathPartial:
            return "PathPartial";
        case NavMeshPathStatus::PathInvalid:
            return "PathInvalid";
    }
    return "Unknown";
}

}  // namespace Platform

PLATFORM_REFLECT(Platform::NavMeshPathStatus) {
    type.Value("PathComplete", Self::PathComplete)
        .Value("PathPartial", Self::PathPartial)
        .Value("PathInvalid", Self::PathInvalid);
}

PLATFORM_REFLECT(Platform::ObstacleAvoidanceType) {
    type.Value("NoObstacleAvoidance", Self::NoObstacleAvoidance)
        .Value("LowQualityObstacleAvoidance", Self::LowQualityObstacleAvoidance)
        .Value("MedQualityObstacleAvoidance", Self::MedQualityObstacleAvoidance)
        .Value("GoodQualityObstacleAvoidance", Self::GoodQualityObstacleAvoidance)
        .Value("HighQualityObstacleAvoidance", Self::HighQualityObstacleAvoidance);
}

PLATFORM_REFLECT(Platform::NavObstacleShape) {
    type.Value("Cylinder", Self::Cylinder).Value("Box", Self::Box);
}

PLATFORM_REFLECT(Platform::NavCollectObjects) {
    type.Value("Children", Self::Children).Value("All", Self::All);
}

PLATFORM_REFLECT(Platform::NavSurface) {
    type.Field("agentRadius", &Self::agentRadius)
        .Field("agentHeight", &Self::agentHeight)
        .Field("agentClimb", &Self::agentClimb)
        .Field("agentSlope", &Self::agentSlope)
        .Field("overrideVoxelSize", &Self::overrideVoxelSize)
        .Field("voxelSize", &Self::voxelSize)
        .Field("overrideTileSize", &Self::overrideTileSize)
        .Field("tileSize", &Self::tileSize)
        .Field("collectObjects", &Self::collectObjects)
        .Field("layerMask", &Self::layerMask)
        .Field("maxObstacles", &Self::maxObstacles)
        .Method("BuildNavMesh", &Self::BuildNavMesh);
}

PLATFORM_REFLECT(Platform::NavBoxSource) {
    type.Field("center", &Self::center).Field("size", &Self::size).Field("area", &Self::area);
}

PLATFORM_REFLECT(Platform::NavTriangleSource) {
    type.Field("vertices", &Self::vertices).Field("indices", &Self::indices).Field("area", &Self::area);
}

PLATFORM_REFLECT(Platform::NavAgent) {
    type.Field("speed", &Self::speed)
        .Field("angularSpeed", &Self::angularSpeed)
        .Field("acceleration", &Self::acceleration)
        .Field("stoppingDistance", &Self::stoppingDistance)
        .Field("radius", &Self::radius)
        .Field("height", &Self::height)
        .Field("isStopped", &Self::isStopped)
        .Field("updateRotation", &Self::updateRotation)
        .Field("areaMask", &Self::areaMask)
        .Field("obstacleAvoidanceType", &Self::obstacleAvoidanceType)
        .Field("neighbourQueryRange", &Self::neighbourQueryRange)
        .Field("pathOptimizationRange", &Self::pathOptimizationRange)
        .Method("ResetPath", &Self::ResetPath);
}

PLATFORM_REFLECT(Platform::NavObstacle) {
    type.Field("shape", &Self::shape)
        .Field("center", &Self::center)
        .Field("size", &Self::size)
        .Field("radius", &Self::radius)
        .Field("height", &Self::height)
        .Field("carving", &Self::carving)
        .Field("carvingMoveThreshold", &Self::carvingMoveThreshold);
}

/*
 * Picks a random point in the mesh's own space and converts it to world space, so the area follows
 * its object's transform.
 */
#include "actors/area_mesh_creator.h"

#include "platform/scene/reflection.h"

namespace Rampart {

Platform::Vector3 AreaMeshCreator::GetRandomPointInside() const {
    return transform()->TransformPoint(meshObject.RandomPointInMesh());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::AreaMeshCreator) {
    type.Field("meshObject", &Self::meshObject).Field("outSidePointsParent", &Self::outSidePointsParent);
}

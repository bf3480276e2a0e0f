/*
 * Moves the object onto the first terrain found, once at creation; without a terrain it stays put.
 */
#include "worldbuilding/snap_to_ground.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "worldbuilding/terrain.h"

namespace Rampart {

void SnapToGround::OnCreate() {
    Terrain* terrain = Platform::World::Current().FindFirst<Terrain>();
    if (!terrain) return;
    Platform::Transform* t = transform();
    // HeightAt works in the terrain's local space, hence the conversion there and back.
    const Platform::Vector3 local = terrain->transform()->InverseTransformPoint(t->position());
    const Platform::Vector3 ground(local.x, terrain->HeightAt(local.x, local.z) + offset, local.z);
    t->SetPosition(terrain->transform()->TransformPoint(ground));
}

}  // namespace Rampart

#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

// Swaps a dying enemy for a ragdoll copy posed bone by bone like it, carrying on the enemy's last
// external push; the enemy is then removed.
class ReplaceWithRagdoll : public Platform::Component {
public:
    // The ragdoll: the same bone hierarchy and bone names as the enemy.
    Platform::Ref<Platform::SceneObject> ragdollPrefab;

    // Makes the ragdoll and destroys this object; once per enemy (a later call does nothing).
    // Returns the ragdoll, or null when none was made.
    Platform::SceneObject* Replace();

    // Poses `copy`'s hierarchy like `source`'s, walking both together depth first: the roots and
    // every pair of equally named nodes take the source node's world rotation and position.
    static void MatchPose(Platform::Transform& source, Platform::Transform& copy);

private:
    bool m_Replaced = false;
};

}  // namespace Fieldkit

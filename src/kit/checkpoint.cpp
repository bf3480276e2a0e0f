/*
 * Hands itself to a player entering its trigger and supplies the transform to respawn at.
 */
#include "kit/checkpoint.h"

#include "kit/player_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Fieldkit {

Platform::Transform* Checkpoint::spawnTransform() const {
    Platform::Transform* t = respawnPoint.Get();
    return t ? t : transform();
}

void Checkpoint::OnTriggerEnter(Platform::Collider& other) {
    PlayerController* player = other.GetInParent<PlayerController>();
    // Re-entering the current checkpoint, or touching one while respawning, must not fire
    // onReached again.
    if (!player || player->respawning || player->lastCheckpoint() == this) return;
    // Set before the event, so listeners run after the handover.
    player->SetCheckpoint(this);
    onReached.Invoke();
}

}  // namespace Fieldkit

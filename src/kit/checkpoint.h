#pragma once

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/object.h"

namespace Fieldkit {

// A place the player comes back to after a death: a trigger volume on this object. Riding
// through it makes it the player's last checkpoint; the respawn point (else this object) gives
// the position and heading.
class Checkpoint : public Platform::Component {
public:
    Platform::Ref<Platform::Transform> respawnPoint;
    Platform::ConfiguredEvent<> onReached;

    Platform::Transform* spawnTransform() const;
    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Fieldkit

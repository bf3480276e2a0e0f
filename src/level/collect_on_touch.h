#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "sfx/tone_synth.h"

namespace Rampart {

// Clears a thing or a star when the rider touches its trigger: the object switches off (leaving
// its set) and the pickup sound plays.
class CollectOnTouch : public Platform::Component {
public:
    // The tag of what collects: the rider.
    std::string collectorTag = "Player";
    // Played on pickup; it lives outside the collected object, which switches off.
    Platform::Ref<Tonekit::ToneSynth> pickupSound;

    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Rampart

#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"

namespace Platform {

class AudioSource;
class HorseController;
class HorseGaitAnimator;

// Hoof beats that follow the gait: the source's clip, played as a one-shot when the animator sets
// a hoof down (the fore hooves only, so a gallop stays a rhythm, not a roll), louder at faster
// gaits and a little different in pitch each time; all four at once on landing.
class HorseHoofbeats : public Component {
public:
    Ref<AudioSource> source;          // none: the one on this object
    Ref<HorseGaitAnimator> animator;  // none: the one on this object or above
    float walkVolume = 0.35f;
    float gallopVolume = 0.9f;
    float pitchVariation = 0.06f;

    int beatsPlayed() const { return m_beats; }
    // A hoof touches down (HorseModel::Leg): the gait animator's footfall, or the "Footfall"
    // event of a horse clip played by an Animator on this object.
    void Footfall(int leg);

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnLanded(float fall);
    void Beat(float volume);

    Ref<HorseController> m_horse;
    RandomGenerator m_random{0x0f00fbe7u};
    int m_beats = 0;
    bool m_subscribed = false;
};

}  // namespace Platform

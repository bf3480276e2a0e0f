/*
 * Turns footfall and landing events into one-shot plays of the source's clip. OnStart fills in the
 * references left empty and subscribes once; Footfall and OnLanded each choose a volume, and both
 * go through Beat, which varies the pitch and counts the beats played.
 */
#include "platform/services/horse/horse_hoofbeats.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_gait_animator.h"

namespace Platform {

void HorseHoofbeats::OnStart() {
    if (!source) source = Get<AudioSource>();
    if (!animator) animator = GetInParent<HorseGaitAnimator>();
    m_horse = GetInParent<HorseController>();
    if (m_subscribed) return;
    if (HorseGaitAnimator* a = animator.Get()) a->footfall.Subscribe(this, &HorseHoofbeats::Footfall);
    if (HorseController* h = m_horse.Get()) h->landed.Subscribe(this, &HorseHoofbeats::OnLanded);
    m_subscribed = true;
}

void HorseHoofbeats::OnDestroy() {
    if (HorseGaitAnimator* a = animator.Get()) a->footfall.Unsubscribe(this, &HorseHoofbeats::Footfall);
    if (HorseController* h = m_horse.Get()) h->landed.Unsubscribe(this, &HorseHoofbeats::OnLanded);
}

void HorseHoofbeats::Footfall(int leg) {
    // HorseModel::Leg numbers the fore hooves 0 and 1, so the hind ones, 2 and 3, stop here.
    if (leg > 1) return;
    const HorseController* h = m_horse.Get();
    float share = 0.0f;
    // By magnitude, so backing up is heard too. With the default volumes, half the gallop speed
    // gives 0.35 + 0.5 * 0.55 = 0.625.
    if (h)
        share = Math::Clamp01(std::fabs(h->forwardSpeed()) / std::max(h->TopSpeed(HorseGait::Gallop), 0.01f));
    Beat(Math::LerpUnclamped(walkVolume, gallopVolume, share));
}

void HorseHoofbeats::OnLanded(float fall) {
    if (fall > 0.3f) Beat(gallopVolume);
}

void HorseHoofbeats::Beat(float volume) {
    AudioSource* s = source.Get();
    // Disabling the component does not unsubscribe it, so events still arrive and are dropped
    // here.
    if (!s || !isActiveAndEnabled() || !s->clip) return;
    s->pitch = 1.0f + m_random.Range(-pitchVariation, pitchVariation);
    s->PlayOneShot(s->clip.Get(), volume);
    ++m_beats;
}

}  // namespace Platform

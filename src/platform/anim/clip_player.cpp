/*
 * Plays one named clip at a time on an object. Play marks a state as playing and poses it at its
 * start; Step then moves the time on, fires the events passed and poses again. Play, Stop,
 * RemoveClip and time jumps move a generation counter, which Step compares around each event so
 * that it gives up once a called method has changed play. AnimationSystem holds the player from
 * OnEnable to OnDisable.
 */
#include "platform/anim/clip_player.h"

#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip_events.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform {

float ClipState::length() const {
    const AnimationClip* c = m_clip.Get();
    return c && c->length > 0.0f ? c->length : 0.0f;
}

void ClipState::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Error("Clip '" + m_name + "': time must be a finite number of seconds");
        return;
    }
    m_time = Math::Clamp(seconds, 0.0f, length());
    // Even a jump to 0 drops the fresh mark, so events at 0 do not fire after it.
    m_fresh = false;
    if (m_generation) ++*m_generation;
}

float ClipState::normalizedTime() const {
    const float len = length();
    // With no length to divide by, a playing state reports 0 and a stopped one 1.
    return len > 0.0f ? m_time / len : (m_playing ? 0.0f : 1.0f);
}

void ClipState::SetNormalizedTime(float value) {
    if (!std::isfinite(value)) {
        Log::Error("Clip '" + m_name + "': normalised time must be a finite number");
        return;
    }
    SetTime(value * length());
}

void ClipPlayer::AddClip(AnimationClip* c, std::string name) {
    if (!c) {
        Log::Error("ClipPlayer on '" + this->name() + "': cannot add a missing clip", this);
        return;
    }
    if (name.empty()) name = c->name;
    ClipState* s = Find(name);
    if (!s) {
        // Growing the vector may move the states, so pointers got earlier from GetState must not
        // be kept across this.
        s = &m_states.emplace_back();
        s->m_name = std::move(name);
    }
    // Replacing a clip stops and rewinds its state but keeps the speed set on it.
    s->m_clip = Ref<AnimationClip>(c);
    s->wrapMode = c->wrapMode;
    s->m_time = 0.0f;
    s->m_playing = false;
    s->m_generation = &m_generation;
    for (ClipState& st : m_states)
        st.m_generation = &m_generation;
}

void ClipPlayer::RemoveClip(std::string_view name) {
    std::erase_if(m_states, [&](const ClipState& s) { return s.m_name == name; });
    ++m_generation;
}

ClipState* ClipPlayer::Find(std::string_view name) {
    for (ClipState& s : m_states)
        if (s.m_name == name) return &s;
    return nullptr;
}

ClipState* ClipPlayer::GetState(std::string_view name) {
    return Find(name);
}

bool ClipPlayer::Play() {
    const AnimationClip* c = clip.Get();
    if (!c) {
        Log::Warning("ClipPlayer on '" + name() + "' has no default clip to play", this);
        return false;
    }
    // Compared by clip rather than name, since it may have been added under another name.
    for (ClipState& s : m_states)
        if (s.clip() == c) return Play(s.m_name);
    AddClip(clip.Get());
    return Play(c->name);
}

bool ClipPlayer::Play(std::string_view clipName) {
    ClipState* s = Find(clipName);
    if (!s || !s->clip()) {
        Log::Warning("ClipPlayer on '" + name() + "' has no clip named '" + std::string(clipName) + "'",
                     this);
        return false;
    }
    if (s->m_playing) return true;
    for (ClipState& other : m_states) {
        other.m_playing = false;
        other.m_time = 0.0f;
    }
    ++m_generation;
    s->m_time = 0.0f;
    s->m_fresh = true;
    s->m_playing = true;
    m_targets.Reset();
    Pose(*s);
    return true;
}

void ClipPlayer::Stop() {
    for (ClipState& s : m_states) {
        s.m_playing = false;
        s.m_time = 0.0f;
    }
    ++m_generation;
}

void ClipPlayer::Stop(std::string_view clipName) {
    if (ClipState* s = Find(clipName)) {
        s->m_playing = false;
        s->m_time = 0.0f;
        ++m_generation;
    }
}

bool ClipPlayer::isPlaying() const {
    for (const ClipState& s : m_states)
        if (s.m_playing) return true;
    return false;
}

bool ClipPlayer::IsPlaying(std::string_view clipName) const {
    for (const ClipState& s : m_states)
        if (s.m_name == clipName) return s.m_playing;
    return false;
}

void ClipPlayer::Pose(ClipState& s) {
    const AnimationClip* c = s.clip();
    if (c && c->hasMotion() && transform()) c->Sample(m_targets.Resolve(*c, *transform()), s.m_time);
}

void ClipPlayer::Sample() {
    for (ClipState& s : m_states)
        if (s.m_playing) Pose(s);
}

void ClipPlayer::Step(float deltaTime) {
    if (!(deltaTime >= 0.0f) || std::isinf(deltaTime)) return;
    ClipState* s = nullptr;
    for (ClipState& st : m_states)
        if (st.m_playing) s = &st;
    if (!s || !s->clip()) return;

    const uint64_t gen = m_generation;
    const AnimationClip& c = *s->clip();
    const float len = s->length();
    const float rate = std::isfinite(s->speed) ? s->speed : 0.0f;
    const float t0 = s->m_time;
    const float t1 = t0 + deltaTime * rate;
    const bool loop = s->wrapMode == WrapMode::Loop && len > 0.0f;
    // A looping clip keeps the unwrapped time here so that events across the seam are found. With
    // length 2, t0 1.5 and a move of 1, a loop reaches 2.5 and stores 0.5; otherwise both are 2.
    const float reached = loop ? t1 : Math::Clamp(t1, 0.0f, len);
    // Time 0 alone is not enough: a loop that wrapped to exactly 0 has already passed its events
    // at 0 in the step before.
    const bool includeStart = s->m_fresh && t0 == 0.0f;
    // Copied because a method called by an event may add or remove clips, which can move or
    // destroy the state behind s.
    const std::string stateName = s->m_name;

    s->m_fresh = false;
    s->m_time = loop ? Math::Repeat(t1, len) : reached;
    // Only Once clears the playing flag at the end; in another mode a clip that does not loop
    // stays playing, held at its last time.
    if (!loop && s->wrapMode == WrapMode::Once && t1 >= len) s->m_playing = false;

    ForEachPassedEvent(c, t0, reached, includeStart, loop, [&](const AnimationEvent& e) {
        if (sceneObject()) ClipEventMethods::Call(*sceneObject(), e);
        if (!IsAlive() || m_generation != gen) return false;
        eventFired.Raise(e);
        return IsAlive() && m_generation == gen;
    });
    if (!IsAlive() || m_generation != gen) return;
    if (ClipState* now = Find(stateName)) Pose(*now);
}

void ClipPlayer::OnCreate() {
    for (const Ref<AnimationClip>& c : clips)
        if (AnimationClip* a = c.Get(); a && !Find(a->name)) AddClip(a);
    if (AnimationClip* c = clip.Get()) {
        bool present = false;
        for (const ClipState& s : m_states)
            present = present || s.clip() == c;
        // If another clip already has this name, AddClip puts the default clip in its place.
        if (!present) AddClip(c);
    }
}

void ClipPlayer::OnEnable() {
    world()->System<AnimationSystem>().Add(this);
    // OnDisable does not stop the clip, so one still marked as playing carries on from its old
    // time here instead of restarting.
    if (playAutomatically && clip) Play();
}

void ClipPlayer::OnDisable() {
    if (World* w = world())
        if (auto* s = w->FindSystem<AnimationSystem>()) s->Remove(this);
}

}  // namespace Platform

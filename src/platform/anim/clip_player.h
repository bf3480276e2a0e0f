#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/clip_targets.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace Platform {

class ClipPlayer;

// Play state of one clip of a clip player.
class ClipState {
public:
    const std::string& name() const { return m_name; }
    AnimationClip* clip() const { return m_clip.Get(); }
    float length() const;
    float time() const { return m_time; }
    // Jumps without passing the events in between.
    void SetTime(float seconds);
    // 0 at the start, 1 at the end.
    float normalizedTime() const;
    void SetNormalizedTime(float value);
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    bool isPlaying() const { return m_playing; }

private:
    friend class ClipPlayer;
    std::string m_name;
    Ref<AnimationClip> m_clip;
    float m_time = 0.0f;
    bool m_playing = false;
    bool m_fresh = false;  // started at 0 and not stepped since: events at 0 are due
    uint64_t* m_generation = nullptr;
};

// The simple clip player: a set of named clips, one playing at a time. A clip played from its
// start passes its events as its time moves on; a clip that does not loop stops at its end
// and keeps its end time (normalised time 1) until it is played again. Playing the clip that
// is already playing changes nothing.
class ClipPlayer : public Component {
public:
    // The clip `Play()` plays, and that plays by itself when the object starts if asked.
    Ref<AnimationClip> clip;
    // Clips added under their own names when the object is created.
    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;
    bool useUnscaledTime = false;

    // Adds (or replaces) a clip under a name; the clip's own name when none is given.
    void AddClip(AnimationClip* clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int clipCount() const { return static_cast<int>(m_states.size()); }

    bool Play();
    // Plays the named clip and stops the others; false (with a warning) when there is none.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Null when the player has no clip of that name.
    ClipState* GetState(std::string_view name);
    ClipState* operator[](std::string_view name) { return GetState(name); }
    // Poses the objects as the playing clip has them now.
    void Sample();

    // Raised for each event passed, after the named methods are called.
    Event<const AnimationEvent&> eventFired;

    // One step of play (the animation system calls it once a frame; tests may call it).
    void Step(float deltaTime);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ClipState* Find(std::string_view name);
    void Pose(ClipState& s);

    std::vector<ClipState> m_states;
    ClipTargets m_targets;      // of the clip playing
    uint64_t m_generation = 0;  // moves on every Play, Stop and jump
};

}  // namespace Platform

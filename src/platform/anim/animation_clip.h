#pragma once

#include <string>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/curve.h"
#include "platform/scene/math.h"

namespace Platform {

class Transform;

// A call made by a playing clip when its time passes `time` (seconds into the clip): the
// method named `functionName` on the components of the playing object, with one argument
// where the method takes one.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// What a clip does at its end: stop (Once), start again (Loop) or hold its last pose while
// still counting as playing (ClampForever).
enum class WrapMode { Once = 0, Loop = 1, ClampForever = 2 };

enum class AnimatedProperty {
    LocalPositionX = 0,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

// One animated value: a transform property of the object at `path` below the playing object
// ("" for the object itself, "Arm/Hand" for a grandchild), over the clip's time.
struct ClipCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    Curve curve;
};

// How a transform track moves between its keys: holding each key until the next (Step) or
// straight between them (Linear: positions and scales lerp, rotations slerp).
enum class TrackInterpolation { Step = 0, Linear = 1 };

enum class TrackTarget { Translation = 0, Rotation = 1, Scale = 2 };

// A whole local translation, rotation or scale of the object at `path` (as for curves), keyed
// at `times` (seconds, rising): `values` holds 3 floats a key (x, y, z), or 4 for a rotation
// (x, y, z, w: a quaternion). Models made in modelling tools animate this way; a rotation track
// keeps the quaternions, so no Euler wrap spoils a turn. Before the first key and after the last
// it holds the end values.
struct TransformTrack {
    std::string path;
    TrackTarget target = TrackTarget::Rotation;
    TrackInterpolation interpolation = TrackInterpolation::Linear;
    std::vector<float> times;
    std::vector<float> values;

    int components() const { return target == TrackTarget::Rotation ? 4 : 3; }
    // A value for every key (what sampling needs to stay inside the values).
    bool HasEveryValue() const;
    // That, and key times that are numbers and do not fall.
    bool IsWellFormed() const;
    Vector3 SampleVector(float time) const;
    Quaternion SampleRotation(float time) const;
};

// A piece of animation: curves and transform tracks over `length` seconds and events at set
// times. Events are kept in time order (the order they were added among equal times).
class AnimationClip : public Asset {
public:
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<TransformTrack> tracks;

    AnimationClip() = default;
    explicit AnimationClip(std::string name_, float length_ = 1.0f, WrapMode wrap = WrapMode::Once)
        : name(std::move(name_)), length(length_), wrapMode(wrap) {}
    std::string DisplayName() const override { return name.empty() ? assetId() : name; }

    bool isLooping() const { return wrapMode == WrapMode::Loop; }
    const std::vector<AnimationEvent>& events() const { return m_events; }
    void AddEvent(AnimationEvent e);
    void SetEvents(std::vector<AnimationEvent> events);
    void AddCurve(std::string path, AnimatedProperty property, Curve curve);
    bool hasMotion() const { return !curves.empty() || !tracks.empty(); }

    // Sets the animated properties under `root` to their values at `time`, blended with the
    // values they have by `weight` (1: the clip's values exactly).
    void Sample(Transform& root, float time, float weight = 1.0f) const;
    // The same with the targets already looked up (one per curve, then one per track, null
    // where missing).
    void Sample(const std::vector<Transform*>& targets, float time, float weight = 1.0f) const;
    // The transform each curve, then each track, drives under `root`, in order.
    void ResolveTargets(Transform& root, std::vector<Transform*>& out) const;

private:
    std::vector<AnimationEvent> m_events;
};

}  // namespace Platform

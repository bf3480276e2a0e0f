#pragma once

#include <string>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/curve.h"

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

// A piece of animation: curves over `length` seconds and events at set times. Events are
// kept in time order (the order they were added among equal times).
class AnimationClip : public Asset {
public:
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;

    AnimationClip() = default;
    explicit AnimationClip(std::string name_, float length_ = 1.0f, WrapMode wrap = WrapMode::Once)
        : name(std::move(name_)), length(length_), wrapMode(wrap) {}
    std::string DisplayName() const override { return name.empty() ? assetId() : name; }

    bool isLooping() const { return wrapMode == WrapMode::Loop; }
    const std::vector<AnimationEvent>& events() const { return m_events; }
    void AddEvent(AnimationEvent e);
    void SetEvents(std::vector<AnimationEvent> events);
    void AddCurve(std::string path, AnimatedProperty property, Curve curve);

    // Sets the animated properties under `root` to their values at `time`, blended with the
    // values they have by `weight` (1: the clip's values exactly).
    void Sample(Transform& root, float time, float weight = 1.0f) const;
    // The same with the targets already looked up (one per curve, null where missing).
    void Sample(const std::vector<Transform*>& targets, float time, float weight = 1.0f) const;
    // The transform each curve drives under `root`, in curve order.
    void ResolveTargets(Transform& root, std::vector<Transform*>& out) const;

private:
    std::vector<AnimationEvent> m_events;
};

}  // namespace Platform

#pragma once

#include <memory>

#include "platform/scene/curve.h"
#include "platform/scene/math.h"
#include "platform/scene/transform.h"
#include "platform/sequencer/track_asset.h"

namespace Rampart {

// How a tween moves over its clip (docs/sequencer.md draws them): Linear at an even pace,
// Deceleration fast then settling, Harmonic easing in and out, Custom with the given speeds at
// its start and end.
enum class TweenType { Linear = 0, Deceleration = 1, Harmonic = 2, Custom = 3 };

class TransformTweenBehaviour : public Platform::CutsceneBehaviour {
public:
    static constexpr const char* k_ZeroDurationMessage = "A TransformTween cannot have a duration of zero.";

    Platform::Ref<Platform::Transform> startLocation;
    Platform::Ref<Platform::Transform> endLocation;
    bool tweenPosition = true;
    bool tweenRotation = true;
    TweenType tweenType = TweenType::Linear;
    // Speeds in lengths of the whole move per clip duration: 1 is the even pace.
    float customStartingSpeed = 0.0f;
    float customEndingSpeed = 0.0f;

    void OnGraphStart(const Platform::GraphContext& context) override;

    // Share of the way from start to end at a normalised time in [0, 1].
    float Progress(float normalisedTime) const;
    void SetClipDuration(double seconds) { m_Duration = seconds; }
    double clipDuration() const { return m_Duration; }

private:
    double m_Duration = 0.0;
    Platform::Curve m_CustomCurve;
};

struct TransformTweenClip : Platform::TemplateClip<TransformTweenBehaviour, Platform::ClipCaps::Blending> {
    Platform::ExposedReference startLocation;
    Platform::ExposedReference endLocation;

    std::unique_ptr<Platform::CutsceneBehaviour> CreateBehaviour(
        const Platform::IExposedPropertyTable& table) const {
        auto b = std::make_unique<TransformTweenBehaviour>(templateBehaviour);
        b->startLocation = startLocation.Resolve<Platform::Transform>(table);
        b->endLocation = endLocation.Resolve<Platform::Transform>(table);
        b->SetClipDuration(duration);
        return b;
    }
};

// Moves the bound transform along the playing tweens. Where clips blend the result is their
// weighted mix, and what weight is left keeps the transform where it was; a clip without a start
// location starts from wherever the transform is when the clip first plays.
class TransformTweenMixerBehaviour : public Platform::MixerOf<TransformTweenBehaviour> {
public:
    void OnGraphStart(const Platform::GraphContext& context) override;
    void ProcessFrame(const Platform::FrameData& frame) override;

private:
    struct Start {
        bool taken = false;
        Platform::Vector3 position{0.0f};
        Platform::Quaternion rotation = Platform::Math::Identity();
    };
    std::vector<Start> m_Starts;  // per input, for clips without a start location
};

class TransformTweenTrack
    : public Platform::TrackOf<TransformTweenClip, TransformTweenMixerBehaviour, Platform::Transform> {};

}  // namespace Rampart

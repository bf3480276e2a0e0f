/*
 * Moves and turns the bound transform by mixing the active tweens. Each behaviour turns its clip's
 * normalised time into a share of the way, and the mixer uses that share between a start and an
 * end pose. Positions are summed by weight, while rotations are folded in one at a time. Inputs
 * without an end location take no part.
 */
#include "cutscenes/transform_tween_track.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/errors.h"

namespace Rampart {

void TransformTweenBehaviour::OnGraphStart(const Platform::GraphContext&) {
    // The duration starts at zero and is set by the clip's CreateBehaviour, so a behaviour made
    // without SetClipDuration also ends here.
    if (m_Duration == 0.0) throw Platform::EngineError(k_ZeroDurationMessage);
    if (tweenType == TweenType::Custom)
        m_CustomCurve =
            Platform::Curve({{0.0f, 0.0f, 0.0f, customStartingSpeed}, {1.0f, 1.0f, customEndingSpeed, 0.0f}});
}

float TransformTweenBehaviour::Progress(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (tweenType) {
        case TweenType::Linear:
            return t;
        case TweenType::Deceleration:
            // Half the time covers 1 - 0.5 * 0.5 = 0.75 of the way.
            return 1.0f - (1.0f - t) * (1.0f - t);
        case TweenType::Harmonic:
            return 0.5f - 0.5f * std::cos(Platform::Math::kPi * t);
        case TweenType::Custom:
            return m_CustomCurve.Evaluate(t);
    }
    return t;
}

void TransformTweenMixerBehaviour::OnGraphStart(const Platform::GraphContext& context) {
    m_Starts.assign(context.inputs.size(), Start{});
}

void TransformTweenMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    auto* transform = static_cast<Platform::Transform*>(frame.boundObject);
    if (!transform) return;
    if (m_Starts.size() != frame.inputs.size()) m_Starts.assign(frame.inputs.size(), Start{});
    // The pose is read once, before any write, so each input of this frame mixes against the same
    // one.
    const Platform::Vector3 here = transform->position();
    const Platform::Quaternion facing = transform->rotation();
    Platform::Vector3 position{0.0f};
    float positionWeight = 0.0f;
    Platform::Quaternion rotation = facing;
    float rotationWeight = 0.0f;
    // The share of the current pose: weights 0.25 and 0.25 leave 0.5, and a sum above 1 leaves 0.
    const float rest = 1.0f - std::min(1.0f, [&] {
                           float sum = 0.0f;
                           for (const Platform::MixerInput& input : frame.inputs)
                               if (Behaviour(input).endLocation) sum += input.weight;
                           return sum;
                       }());
    for (std::size_t i = 0; i < frame.inputs.size(); ++i) {
        const Platform::MixerInput& input = frame.inputs[i];
        const TransformTweenBehaviour& b = Behaviour(input);
        const Platform::Transform* end = b.endLocation.Get();
        if (!(input.weight > 0.0f) || !end) continue;
        Platform::Vector3 fromPosition;
        Platform::Quaternion fromRotation;
        if (const Platform::Transform* start = b.startLocation.Get()) {
            fromPosition = start->position();
            fromRotation = start->rotation();
        } else {
            Start& s = m_Starts[i];
            // Taken once and kept until the graph starts again or the input count changes; taking
            // it each frame would move the start along with the transform.
            if (!s.taken) s = {true, here, facing};
            fromPosition = s.position;
            fromRotation = s.rotation;
        }
        const float f = b.Progress(static_cast<float>(input.normalizedTime()));
        if (b.tweenPosition) {
            // The share isn't clamped here, so a Custom curve that passes 1 carries the position
            // beyond the end; the rotation below is clamped.
            position += Platform::Math::LerpUnclamped(fromPosition, end->position(), f) * input.weight;
            positionWeight += input.weight;
        }
        if (b.tweenRotation) {
            rotationWeight += input.weight;
            const Platform::Quaternion target =
                Platform::Math::Slerp(fromRotation, end->rotation(), std::clamp(f, 0.0f, 1.0f));
            // Dividing by the weight so far plus the rest gives each rotation its due share.
            // Weights 0.25 and 0.25 with rest 0.5 use 1/3, then 1/4: the second gets 0.25, the
            // first 1/3 of the remaining 0.75, also 0.25, and the current facing keeps 0.5.
            rotation = Platform::Math::Slerp(rotation, target, input.weight / (rotationWeight + rest));
        }
    }
    if (positionWeight > 0.0f)
        transform->SetPosition(position + here * (1.0f - std::min(1.0f, positionWeight)));
    if (rotationWeight > 0.0f) transform->SetRotation(rotation);
}

}  // namespace Rampart

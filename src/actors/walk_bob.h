#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Rampart {

// Bobs a unit's look up and rocks it from side to side with the steps its parent takes: one bob
// per `stride` metres walked. Standing still, the bob fades out and the look settles.
class WalkBob : public Platform::Component {
public:
    float height = 0.12f;  // metres at the top of a step
    float stride = 0.7f;   // metres walked per step
    float rock = 5.0f;     // degrees of side to side roll at the top of a step
    float settle = 4.0f;   // how fast the bob fades in and out, per second

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    // Step height and roll the look has now.
    float lift() const;
    float roll() const;

private:
    Platform::Vector3 Anchor() const;

    Platform::Vector3 m_RestPosition{0.0f};
    Platform::Vector3 m_RestAngles{0.0f};
    Platform::Vector3 m_Last{0.0f};
    float m_Phase = 0.0f;
    float m_Amount = 0.0f;
};

}  // namespace Rampart

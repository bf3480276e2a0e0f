#pragma once

#include "platform/scene/component.h"

namespace Runway {

// A coin on the road: it turns about the vertical and bobs gently around where it was put.
class RaceCoin : public Platform::Component {
public:
    float spinSpeed = 180.0f;  // degrees per second
    float bobHeight = 0.15f;
    float bobSpeed = 2.5f;  // cycles per second

    void OnEnable() override;
    void OnUpdate() override;

private:
    float m_BaseY = 0.0f;
    float m_Phase = 0.0f;
    float m_Bob = 0.0f;
};

}  // namespace Runway

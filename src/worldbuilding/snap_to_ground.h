#pragma once

#include "platform/scene/component.h"

namespace Rampart {

// Sets its object on the scene's terrain when created, `offset` metres above the ground, so that
// props, characters and triggers placed by x and z stand where the hills are.
class SnapToGround : public Platform::Component {
public:
    float offset = 0.0f;
    void OnCreate() override;
};

}  // namespace Rampart

#pragma once

#include "platform/scene/math.h"

namespace Rampart {

class Targetter;

// Something with a reach to draw around a tower.
class ITowerRadiusProvider {
public:
    virtual ~ITowerRadiusProvider() = default;
    virtual float effectRadius() const = 0;
    virtual Platform::Color effectColor() const = 0;
    virtual Targetter* targetter() const = 0;
};

}  // namespace Rampart

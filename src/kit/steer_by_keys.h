#pragma once

#include "platform/scene/math.h"

namespace Platform {
class HorseController;
class ScriptedInput;
}  // namespace Platform

namespace Fieldkit {

// A scripted rider's hands: turns the horse towards a point (x, z) with A and D, rides on with W
// while it roughly faces it, and gallops (left shift) when asked and facing it squarely.
void SteerByKeys(Platform::ScriptedInput& input, const Platform::HorseController& horse,
                 const Platform::Vector2& target, bool gallop);

}  // namespace Fieldkit

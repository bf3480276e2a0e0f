#pragma once

#include <string>

#include "platform/scene/configured_event.h"
#include "platform/scene/math.h"

namespace Platform {

// The events widgets raise when used or when their value changes: first the calls a scene
// configures on the widget (a target and a method), then the listeners code adds at run time.
// Configured methods that take one argument receive the new value (not the scroll position).
using ClickEvent = ConfiguredEvent<>;
using BoolValueEvent = ConfiguredEvent<bool>;
using IntValueEvent = ConfiguredEvent<int>;
using FloatValueEvent = ConfiguredEvent<float>;
using TextValueEvent = ConfiguredEvent<const std::string&>;
using ScrollValueEvent = ConfiguredEvent<Vector2>;

}  // namespace Platform

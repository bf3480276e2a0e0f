#pragma once

#include <string>

#include "platform/scene/event.h"
#include "platform/scene/math.h"

namespace Platform {

// The events widgets raise when used or when their value changes. Code subscribes listeners at
// run time; the calls a scene configures on a widget (a target component and a method, set in
// content) are the configured half of the same event. Until configured events exist these are
// plain events, and these aliases are the one place where the widgets' events change type.
using ClickEvent = Event<>;
using BoolValueEvent = Event<bool>;
using IntValueEvent = Event<int>;
using FloatValueEvent = Event<float>;
using TextValueEvent = Event<const std::string&>;
using ScrollValueEvent = Event<Vector2>;

}  // namespace Platform

#pragma once

#include "platform/scene/component.h"

namespace Platform {

// Clips the elements under its object to its RectTransform: parts outside are not drawn and
// take no pointers (a scroll view's viewport).
class RectMask final : public Component {};

}  // namespace Platform

#pragma once

#include "platform/render/bounds.h"

namespace Platform {
class Transform;
}

namespace Rampart {

// The box around an object's renderers and those of its active descendants, measured in the
// object's own unrotated frame and centred relative to its position. The object is turned to
// identity while measuring and turned back afterwards.
Platform::Bounds GetLocalBounds(Platform::Transform& object);

}  // namespace Rampart

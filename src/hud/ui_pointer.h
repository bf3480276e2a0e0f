#pragma once

#include <optional>

#include "hud/pointer_info.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"

namespace Rampart {

// A pointer as the interface sees it: the ray through it and whether it is over a widget.
struct UIPointer {
    const PointerInfo* pointer = nullptr;
    Platform::Ray ray;
    std::optional<Platform::RaycastHit> raycast;  // empty until a placement raycast hits
    bool overUI = false;
};

}  // namespace Rampart

#pragma once

#include <string_view>

namespace Platform {
class Component;
}

namespace Rampart {

// Writes text into a label that is either a canvas text or a world-space text label; anything
// else (or null) is left alone. Menu fields that show texts accept either kind of label.
void SetDisplayText(Platform::Component* label, std::string_view text);

}  // namespace Rampart

#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/alignment.h"

namespace Platform {

// A text placed in the world at its object's transform (a floating label, a sign), drawn by the
// window facing its transform's forward. Not part of any canvas and takes no pointers.
class TextLabel : public Component {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 0;            // 0: the font's own size
    float characterSize = 1.0f;  // scale of the characters in world units
    Alignment anchor = Alignment::UpperLeft;
};

}  // namespace Platform

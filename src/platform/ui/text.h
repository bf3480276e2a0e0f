#pragma once

#include <string>

#include "platform/ui/alignment.h"
#include "platform/ui/graphic.h"

namespace Platform {

// A text drawn on a canvas in its element's rectangle.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
};

}  // namespace Platform

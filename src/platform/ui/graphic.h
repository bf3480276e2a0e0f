#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

class Canvas;

// Something drawn on a canvas, in its object's RectTransform: images and texts.
class Graphic : public Component, public IPointerTarget {
public:
    Color color = Color::White();
    // Takes pointers (and so blocks what lies behind it).
    bool raycastTarget = true;

    bool takesPointers() const override { return raycastTarget; }
    // The nearest canvas above (or on) the object.
    Canvas* canvas() const;
    // The colour's alpha times the canvas groups' alphas.
    float EffectiveAlpha() const;
};

}  // namespace Platform

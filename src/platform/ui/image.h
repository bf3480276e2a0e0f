#pragma once

#include "platform/scene/object.h"
#include "platform/ui/alignment.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace Platform {

enum class ImageType { Simple, Sliced, Tiled, Filled };

// How a Filled image grows with its fill amount: a bar across or up the rectangle, or a hand
// sweeping a quarter, half or whole turn (cooldown rings, timers).
enum class FillStyle { Horizontal, Vertical, Sweep90, Sweep180, Sweep360 };

// A sprite (or a flat colour without one) filling the element's rectangle. Simple images stretch
// the sprite's picture over the rectangle; Sliced ones keep the sprite's slice edges at their
// pixel size and stretch the middle (flat-colour sliced images have rounded corners); Tiled ones
// repeat the picture at its pixel size in canvas units; Filled ones show the fraction fillAmount
// of the rectangle, shaped by fillStyle. preserveAspect fits a picture's proportions inside the
// rectangle (Simple and Filled), centred; flat colours have none to keep.
//
// fillStart says where the fill begins, as a point of the rectangle:
// - Horizontal, Vertical: the side it grows from (the middle grows outward both ways);
// - Sweep360: the hand turns about the centre, starting towards that point (UpperCenter is
//   twelve o'clock; MiddleCenter counts as UpperCenter);
// - Sweep180: the hand turns about the middle of that side (a corner or the centre counts as
//   the lower side), from one end of the side over to the other;
// - Sweep90: the hand turns about that corner (a side or the centre counts as the lower left).
// sweepClockwise turns the hand clockwise as seen on screen.
class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    bool preserveAspect = false;
    FillStyle fillStyle = FillStyle::Horizontal;
    Alignment fillStart = Alignment::MiddleLeft;
    bool sweepClockwise = true;

    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; NaN is refused with a logged error.
    void SetFillAmount(float amount);

private:
    float m_fillAmount = 1.0f;
};

}  // namespace Platform

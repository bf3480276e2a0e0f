#pragma once

#include "platform/scene/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace Platform {

enum class ImageType { Simple, Sliced, Tiled, Filled };

// A sprite (or a flat colour without one) filling the element's rectangle. Filled images show
// the fraction fillAmount of it (a progress bar).
class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    bool preserveAspect = false;

    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; NaN is refused with a logged error.
    void SetFillAmount(float amount);

private:
    float m_fillAmount = 1.0f;
};

}  // namespace Platform

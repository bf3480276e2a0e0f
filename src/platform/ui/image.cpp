/*
 * Keeps the stored fill amount within 0 to 1; a NaN leaves the previous amount unchanged.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/scene/log.h"

namespace Platform {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Error("Image: the fill amount must be a number", this);
        return;
    }
    m_fillAmount = Math::Clamp01(amount);
}

}  // namespace Platform

/*
 * Finds the canvas by walking up from the object, and multiplies the graphic's own alpha by its
 * groups'.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace Platform {

Canvas* Graphic::canvas() const {
    return GetInParent<Canvas>(true);
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::CombinedAlpha(sceneObject());
}

}  // namespace Platform

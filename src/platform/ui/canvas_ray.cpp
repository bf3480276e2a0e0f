/*
 * Finds where pointers meet elements on world-space canvases, by moving the ray into the element's
 * own space, where its plane is z = 0.
 */
#include "platform/ui/canvas_ray.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

bool RayToRectLocal(const RectTransform& rect, const Ray& ray, Vector2& local, float& distance) {
    rect.Sync();
    const Matrix4& m = rect.transform()->localToWorldMatrix();
    // Negated so that a NaN determinant is refused too.
    if (!(std::fabs(glm::determinant(Matrix3(m))) > 1e-12f)) return false;
    const Matrix4 inverse = glm::inverse(m);
    // A w of 1 applies the translation to the origin; the direction's w of 0 leaves it out.
    const Vector3 o(inverse * Vector4(ray.origin, 1.0f));
    const Vector3 d(inverse * Vector4(ray.direction, 0.0f));
    if (!(std::fabs(d.z) > 1e-9f)) return false;
    // From z = -10 with a direction z of 2, t is 5. The transform keeps t, so distances along one
    // ray compare between elements.
    const float t = -o.z / d.z;
    if (!(t >= 0.0f) || !std::isfinite(t)) return false;
    local = Vector2(o.x + d.x * t, o.y + d.y * t);
    distance = t;
    return true;
}

bool RayHitsRect(const RectTransform& rect, const Ray& ray, float* distance) {
    Vector2 local;
    float t = 0.0f;
    if (!RayToRectLocal(rect, ray, local, t) || !rect.rect().Contains(local)) return false;
    if (distance) *distance = t;
    return true;
}

bool PointerRay(const Vector2& screenPoint, Ray& ray) {
    const Camera* camera = Canvas::ViewingCamera();
    if (!camera || !camera->pixelRect().Contains(screenPoint)) return false;
    ray = camera->ScreenPointToRay(screenPoint);
    return true;
}

bool ElementUnderPoint(const RectTransform& rect, const Vector2& screenPoint) {
    const Canvas* canvas = rect.GetInParent<Canvas>(true);
    if (!canvas || canvas->rootCanvas()->isScreenSpace()) return rect.ContainsScreenPoint(screenPoint);
    Ray ray;
    return PointerRay(screenPoint, ray) && RayHitsRect(rect, ray);
}

}  // namespace Platform

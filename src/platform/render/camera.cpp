/*
 * Converts points and rays between world, viewport and screen space, builds the view and
 * projection matrices, and keeps the process-wide list of enabled cameras. World points pass
 * through the transform's position and rotation, then HalfExtents, to become viewport points;
 * pixelRect takes those on to pixels, and the reverse path undoes the same steps. Both projections
 * share HalfExtents and aspect, so a change to either moves points, rays and the projection matrix
 * together. Points that are not finite are logged and answered with a fallback instead of being
 * carried through the arithmetic.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Platform {

namespace {

// Enabled cameras. Cameras leave the list when disabled, which every destruction (and the end of
// a world) does first, so a process-wide list is safe and needs no world system.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool CheckPoint(const Vector3& p, const char* what) {
    if (Finite(p)) return true;
    Log::Error(std::string("Camera: ") + what + " must be finite");
    return false;
}

}  // namespace

Camera* Camera::main() {
    // The list is in enabling order, so among several tagged cameras the one enabled earliest
    // wins.
    for (Camera* c : Registry())
        if (c->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::span<Camera* const> Camera::allCameras() {
    // The span looks straight into the list's storage, so enabling or disabling a camera while
    // holding it can leave it dangling.
    return Registry();
}

void Camera::OnEnable() {
    // The flag keeps a repeated enable from listing the camera twice.
    if (!m_registered) Registry().push_back(this);
    m_registered = true;
}

void Camera::OnDisable() {
    auto& r = Registry();
    // Removal keeps the order of the remaining cameras, which main() relies on, and does nothing
    // if this one is not listed.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    m_registered = false;
}

void Camera::SetLayerCullDistances(std::span<const float> distances) {
    if (distances.size() != kLayerCount) {
        Log::Error("Camera layer cull distances need " + std::to_string(kLayerCount) + " entries, not " +
                       std::to_string(distances.size()),
                   this);
        return;
    }
    // Every entry is checked before the copy, so one bad value leaves the stored distances
    // untouched.
    for (float d : distances)
        if (!std::isfinite(d) || d < 0.0f) {
            Log::Error("Camera layer cull distances must be finite and not negative", this);
            return;
        }
    std::copy(distances.begin(), distances.end(), m_layerCullDistances.begin());
}

float Camera::CullDistance(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return farClipPlane;
    const float d = m_layerCullDistances[static_cast<std::size_t>(layer)];
    // A layer can shorten the view but not extend it: with the far plane at 1000, 200 gives 200,
    // while 1500 and 0 both give 1000.
    return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

bool Camera::IsWithinCullDistance(const Vector3& worldPoint, int layer) const {
    // Refused here because CullDistance would quietly answer with the far plane for such a layer.
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Camera: layer " + std::to_string(layer) + " is outside 0..31", this);
        return false;
    }
    // The depth along the view is signed, so without layerCullSpherical a point behind the camera
    // has a negative distance and passes.
    const Vector3 offset = worldPoint - transform()->position();
    const float distance =
        layerCullSpherical ? Math::Magnitude(offset) : glm::dot(offset, transform()->forward());
    return distance <= CullDistance(layer);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The edges are clamped rather than the size, so a rectangle hanging off the screen loses only
    // the part outside: edges at -0.25 and 0.75 on an 800 pixel wide screen give 0 to 600. Taking
    // the larger edge below keeps the width and height from going negative.
    const float x0 = Math::Clamp01(rect.x), y0 = Math::Clamp01(rect.y);
    const float x1 = Math::Clamp01(rect.xMax()), y1 = Math::Clamp01(rect.yMax());
    return Rect::MinMax(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    if (m_aspect > 0.0f) return m_aspect;
    const Rect r = pixelRect();
    // An empty rectangle counts as square, which avoids a division by zero here and a zero half
    // extent in the conversions that divide by it.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float a) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(a > 0.0f) || std::isinf(a)) {
        Log::Error("Camera aspect must be a positive number", this);
        return;
    }
    m_aspect = a;
}

void Camera::ResetAspect() {
    m_aspect = 0.0f;
}

Vector2 Camera::HalfExtents() const {
    // The vertical size is the given one and the aspect widens it: size 5 at aspect 2 gives {10,
    // 5}.
    if (orthographic) return {orthographicSize * aspect(), orthographicSize};
    const float t = std::tan(fieldOfView * 0.5f * Math::kDeg2Rad);
    return {t * aspect(), t};
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Unit scale keeps the object's own scale out of the view, in step with WorldToViewportPoint,
    // which uses only position and rotation.
    const Matrix4 placement = Math::TRS(t->position(), t->rotation(), Vector3(1.0f));
    // The inverse puts points in camera axes with +z ahead, and the flip applied after it turns
    // that into -z: a point 10 ahead ends at z = -10.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

Matrix4 Camera::projectionMatrix() const {
    const Vector2 e = HalfExtents();
    if (orthographic) return glm::ortho(-e.x, e.x, -e.y, e.y, nearClipPlane, farClipPlane);
    return glm::perspective(fieldOfView * Math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    if (!CheckPoint(worldPoint, "world point")) return Vector3(0.0f);
    const Transform* t = transform();
    // Here z stays positive ahead of the camera, unlike in worldToCameraMatrix, and is returned
    // unchanged as the distance.
    const Vector3 local = Math::Inverse(t->rotation()) * (worldPoint - t->position());
    const Vector2 e = HalfExtents();
    Vector2 ndc;
    if (orthographic) {
        ndc = {local.x / e.x, local.y / e.y};
    } else {
        // A point in the camera's plane has no projection; keep it finite and far off screen.
        const float z = std::fabs(local.z) > 1e-7f ? local.z : std::copysign(1e-7f, local.z);
        ndc = {local.x / (z * e.x), local.y / (z * e.y)};
    }
    // Maps -1..1 to 0..1. With a 90 degree view at aspect 1, local (2, 0, 4) gives 2 / 4 = 0.5 and
    // so a viewport x of 0.75.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    if (!CheckPoint(viewportPoint, "viewport point")) return Vector3(0.0f);
    const Vector2 ndc{viewportPoint.x * 2.0f - 1.0f, viewportPoint.y * 2.0f - 1.0f};
    const Vector2 e = HalfExtents();
    const float z = viewportPoint.z;
    // In perspective the view widens with distance, so x and y are scaled by z; at z = 0 every
    // viewport point lands on the camera's position.
    const Vector3 local =
        orthographic ? Vector3(ndc.x * e.x, ndc.y * e.y, z) : Vector3(ndc.x * e.x * z, ndc.y * e.y * z, z);
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    // An empty viewport has nothing to divide by, so that coordinate becomes 0.
    return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f,
            s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    // Checked before converting so that the logged error names the screen point the caller passed.
    if (!CheckPoint(screenPoint, "screen point")) return Vector3(0.0f);
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const Transform* t = transform();
    if (!CheckPoint(viewportPoint, "viewport point")) return {t->position(), t->forward()};
    // The caller's z is replaced by the near plane distance, so it has no effect on the ray.
    const Vector3 onNear = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClipPlane});
    if (orthographic) return {onNear, t->forward()};
    const Vector3 dir = Math::Normalize(onNear - t->position());
    // With a near plane of 0 the start is the camera's position and leaves no direction to
    // normalise, so the ray falls back to forward.
    return {onNear, Math::SqrMagnitude(dir) > 0.0f ? dir : t->forward()};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    if (!CheckPoint(screenPoint, "screen point")) return {transform()->position(), transform()->forward()};
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

}  // namespace Platform

PLATFORM_REFLECT(Platform::Camera) {
    // The cull distances are registered with their setter, which holds the count and range checks;
    // an aspect set by hand is not among the reflected fields.
    type.Field("orthographic", &Self::orthographic)
        .Field("fieldOfView", &Self::fieldOfView)
        .Field("orthographicSize", &Self::orthographicSize)
        .Field("nearClipPlane", &Self::nearClipPlane)
        .Field("farClipPlane", &Self::farClipPlane)
        .Field("rect", &Self::rect)
        .Field("depth", &Self::depth)
        .Field("cullingMask", &Self::cullingMask)
        .Field("backgroundColor", &Self::backgroundColor)
        .Field("layerCullSpherical", &Self::layerCullSpherical)
        .Property("layerCullDistances", &Self::layerCullDistances, &Self::SetLayerCullDistances);
}

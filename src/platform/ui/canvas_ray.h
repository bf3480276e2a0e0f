#pragma once

#include "platform/render/camera.h"
#include "platform/scene/math.h"

namespace Platform {

class RectTransform;

// Pointers on world-space canvases: a ray from the viewing camera (see Canvas) meets each
// element in the plane of its own rectangle.

// Where the ray meets the element's plane, in the element's own space (relative to its pivot),
// and how far along the ray; false when the ray runs along the plane or meets it behind its
// start, or the element is scaled to nothing.
bool RayToRectLocal(const RectTransform& rect, const Ray& ray, Vector2& local, float& distance);
// Whether the ray passes through the element's rectangle, and at what distance.
bool RayHitsRect(const RectTransform& rect, const Ray& ray, float* distance = nullptr);
// The ray through a screen point from the viewing camera; false without a camera or outside its
// viewport.
bool PointerRay(const Vector2& screenPoint, Ray& ray);
// Whether the element lies under a screen point, on a screen-space or a world-space canvas.
bool ElementUnderPoint(const RectTransform& rect, const Vector2& screenPoint);

}  // namespace Platform

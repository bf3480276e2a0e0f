#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/screen.h"
#include "platform/scene/component.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/math.h"

namespace Platform {

// A half-line: an origin and a unit direction.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera looking along its transform's +z, with +y up. Screen points are pixels from the
// screen's lower-left corner with z the distance in front of the camera; viewport points are
// 0..1 over the camera's own viewport rectangle, with the same z.
class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height, metres
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, as fractions of the screen
    float depth = 0.0f;                 // drawing order: lower first
    LayerMask cullingMask = LayerMask::Everything();
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Cull by the distance from the camera instead of the depth along its view.
    bool layerCullSpherical = false;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::span<Camera* const> allCameras();

    // Per-layer draw distances; 0 means the far plane. Anything but 32 entries is refused with a
    // logged error and leaves the distances as they were.
    const std::array<float, kLayerCount>& layerCullDistances() const { return m_layerCullDistances; }
    void SetLayerCullDistances(std::span<const float> distances);
    float CullDistance(int layer) const;
    // Whether a point on that layer lies within the layer's draw distance.
    bool IsWithinCullDistance(const Vector3& worldPoint, int layer) const;

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rectangle, unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();

    // View space in the usual graphics convention (looking down -z) and the matching projection.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
    // Rays start on the near plane.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ScreenPointToRay(const Vector2& screenPoint) const {
        return ScreenPointToRay(Vector3(screenPoint, 0.0f));
    }
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at distance 1 (perspective) or of the view itself (orthographic).
    Vector2 HalfExtents() const;

    std::array<float, kLayerCount> m_layerCullDistances{};
    float m_aspect = 0.0f;  // 0: follow the pixel rectangle
    bool m_registered = false;
};

}  // namespace Platform

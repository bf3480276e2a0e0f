#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a set of interface elements. A screen-space canvas that has no canvas above it
// covers the screen: it places its own object at the screen's centre with scale `scaleFactor`,
// so that its elements' world positions are screen pixels and one canvas unit is scaleFactor
// pixels. Disabling a canvas hides everything under it, nested canvases included.
//
// Drawing and pointer order: a higher sortingOrder is in front; among equal orders, the canvas
// enabled later; within a canvas, later elements in the hierarchy are in front of earlier ones.
// A nested canvas is part of its parent's order unless it sets overrideSorting.
//
// A world-space canvas stands in the scene: its RectTransform is in the units of its object's
// transform (so a canvas 200 units wide with scale 0.01 is two metres wide), placed by its
// anchored position and the transform's z. It is drawn through the viewing camera behind every
// screen-space canvas, farther canvases first, and not at all while any corner is behind the
// camera. Pointers reach it through a ray from the viewing camera into each element's plane,
// after every screen-space canvas has had its chance; the nearest canvas hit takes the pointer.
class Camera;

class Canvas final : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    CanvasRenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    float scaleFactor() const { return m_scaleFactor; }
    // Values that are not positive and finite count as 1.
    void SetScaleFactor(float scale);

    bool isScreenSpace() const { return m_renderMode != CanvasRenderMode::WorldSpace; }
    // No canvas on any object above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // A screen-space root: it places its object and sizes its rectangle from the screen.
    bool drivesTransform() const { return isScreenSpace() && isRootCanvas(); }
    // The sorting order in force: this canvas's own when it sorts itself, else its parent's.
    int effectiveSortingOrder() const;
    // Canvas units: the screen's size over the scale factor for a root screen-space canvas.
    Vector2 size() const;
    float effectiveScale() const;
    // Places the object where the screen says (done by every read of an element under it).
    void Refresh() const;

    // The camera world-space canvases are seen and pointed at through: the enabled camera with
    // the lowest depth (the one drawn first), the earliest enabled among equals; null without one.
    static Camera* ViewingCamera();

    // Applies every enabled layout group, outer ones first.
    static void ForceUpdateCanvases();
    // The same, skipping the groups that nothing has changed for (what the event system does
    // before handling pointers and again at the end of each frame).
    static void UpdateLayouts();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    CanvasRenderMode m_renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    float m_scaleFactor = 1.0f;
    bool m_registered = false;
    bool m_live = false;                   // enabled at least once
    mutable uint32_t m_placedScreen = 0;   // the screen version and transform version after the
    mutable uint32_t m_placedVersion = 0;  // last placement, to skip placing again
};

}  // namespace Platform

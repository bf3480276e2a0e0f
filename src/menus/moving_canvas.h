#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Rampart {

// A floating panel that is moved to a screen point and kept wholly on screen.
class MovingCanvas : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> content;
    Platform::Vector2 offset{0.0f};

    bool canvasEnabled();
    void SetCanvasEnabled(bool enabled);
    // Moves the panel to the screen point plus `offset`, pushed back inside the screen by half
    // its size where it would stick out.
    void TryMove(const Platform::Vector3& position);

    void OnCreate() override;

private:
    Platform::Canvas* canvas();

    Platform::Ref<Platform::Canvas> m_Canvas;
};

}  // namespace Rampart

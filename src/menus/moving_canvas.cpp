/*
 * Places a floating panel at a screen point and switches its canvas on and off. The canvas is
 * looked up on first use, so OnCreate, which starts the panel hidden, needs no set-up before it.
 */
#include "menus/moving_canvas.h"

#include "platform/render/screen.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"

namespace Rampart {

Platform::Canvas* MovingCanvas::canvas() {
    if (!m_Canvas) m_Canvas = Get<Platform::Canvas>();
    return m_Canvas.Get();
}

void MovingCanvas::OnCreate() {
    SetCanvasEnabled(false);
}

bool MovingCanvas::canvasEnabled() {
    Platform::Canvas* c = canvas();
    return c && c->enabled();
}

void MovingCanvas::SetCanvasEnabled(bool enabled) {
    if (Platform::Canvas* c = canvas()) c->SetEnabled(enabled);
}

void MovingCanvas::TryMove(const Platform::Vector3& position) {
    float x = position.x + offset.x;
    float y = position.y + offset.y;
    // The panel's size on screen: positions are screen pixels.
    Platform::Vector2 size(0.0f);
    // Without content the size stays 0, so the point itself is what is kept on screen.
    if (Platform::RectTransform* rect = content.Get()) {
        const Platform::Rect r = rect->screenRect();
        size = {r.width, r.height};
    }
    const float w = size.x, h = size.y;
    const float screenWidth = static_cast<float>(Platform::Screen::width());
    const float screenHeight = static_cast<float>(Platform::Screen::height());
    // Treats the position as the panel's centre: a panel 200 wide asked for at x = 40 moves to
    // 100, which puts its left edge at 0.
    if (x < w * 0.5f) x = w * 0.5f;
    if (x + w > screenWidth - w * 0.5f) x = screenWidth - w * 0.5f;
    if (y < h * 0.5f) y = h * 0.5f;
    if (y + h > screenHeight - h * 0.5f) y = screenHeight - h * 0.5f;
    transform()->SetPosition({x, y, position.z});
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::MovingCanvas) {
    type.Field("content", &Self::content).Field("offset", &Self::offset);
}

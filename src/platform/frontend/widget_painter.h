#pragma once

#include <vector>

#include "platform/render/screen.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

struct ImDrawList;
struct ImFont;

namespace Platform {

class Canvas;
class Dropdown;
class Graphic;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
class Texture;
class TextureCache;
struct FrameScene;
struct RenderView;

// Draws the engine's interface with Dear ImGui's draw lists. World-space canvases first, farthest
// first, through the first view's camera (their widgets are drawn flat in the canvas's plane and
// every vertex is then carried onto the screen through the camera), then world text labels, then
// every enabled screen-space canvas in sorting order. Within a canvas, elements draw in hierarchy
// order (later in front), in their own rectangles. Images draw their sprite's picture tinted by
// their colour, or a flat colour (see Image for the types and fills); widgets tint their target
// graphic by state (hovered, pressed, disabled), masks clip (on screen-space canvases), canvas
// groups fade, a focused input field shows a caret and an open drop-down its list.
class WidgetPainter {
public:
    struct Fonts {
        ImFont* regular = nullptr;
        ImFont* bold = nullptr;
    };

    // The open drop-down lists of the last frame, for the window's click handling.
    struct OpenList {
        Ref<Dropdown> dropdown;
        Rect rows;  // screen pixels, lower-left origin, all rows
        int count = 0;
    };

    // Sprite pictures come from `textures`; without it they draw as their flat colour.
    void Paint(ImDrawList& list, const Fonts& fonts, int screenHeight, double time, const FrameScene* scene,
               const RenderView* view, TextureCache* textures = nullptr);

    // Whether a press at that screen point picks from an open drop-down list (and picks it).
    bool PickFromOpenList(const Vector2& screenPoint);
    const std::vector<OpenList>& openLists() const { return m_openLists; }

private:
    struct Tint {
        const Graphic* graphic = nullptr;
        float brightness = 1.0f;
        float alpha = 1.0f;
    };
    // An element's rectangle in painting space (y up): a corner and its two sides.
    struct Quad {
        Vector2 origin{0.0f}, across{0.0f}, up{0.0f};
        Vector2 At(const Vector2& f) const { return origin + across * f.x + up * f.y; }
        Rect Bounds() const;
    };
    struct FarCanvas {
        const Canvas* canvas = nullptr;
        float distance = 0.0f;
        int order = 0;  // among the enabled world canvases
    };
    Quad QuadOf(const RectTransform& rect) const;
    Rect RectOf(const RectTransform& rect) const { return QuadOf(rect).Bounds(); }
    // Element scale from its own units to painting pixels (the y axis, as text is sized by).
    float PaintScale(const SceneObject& object) const;
    void PaintWorldCanvases(const RenderView& view);
    void PaintWorldCanvas(const Canvas& canvas, const RenderView& view);
    // A fan of points given in fractions of `place` (itself in fractions of the quad), showing
    // the part `picture` of the sprite's region.
    void Fan(const Vector2* points, int count, const Quad& quad, const Rect& place, const Sprite* sprite,
             const Rect& picture, unsigned texture, unsigned col);
    unsigned TextureFor(const Texture* texture);
    void PaintTree(const SceneObject& object);
    void PaintImage(const Image& image);
    void PaintText(const Text& text);
    void PaintCaret(const SceneObject& object);
    void PaintOpenList(const Dropdown& dropdown);
    void PaintLabels(const FrameScene& scene, const RenderView& view);
    Tint TintOf(const Graphic* graphic) const;

    ImDrawList* m_list = nullptr;
    Fonts m_fonts;
    float m_height = 0.0f;    // the screen's
    float m_flip = 0.0f;      // ImGui's y is m_flip minus painting y
    Matrix4 m_toPaint{1.0f};  // world to painting space: identity on screen-space canvases
    bool m_inWorld = false;   // painting a world-space canvas
    TextureCache* m_textures = nullptr;
    double m_time = 0.0;
    std::vector<Tint> m_tints;
    std::vector<const Dropdown*> m_pendingLists;
    std::vector<OpenList> m_openLists;
    std::vector<const Canvas*> m_canvases;
    std::vector<FarCanvas> m_worldCanvases;
};

}  // namespace Platform

#pragma once

#include <vector>

#include "platform/render/screen.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

struct ImDrawList;
struct ImFont;

namespace Platform {

class Dropdown;
class Graphic;
class Image;
class SceneObject;
class Text;
struct FrameScene;
struct RenderView;

// Draws the engine's interface with Dear ImGui's draw lists: every enabled screen-space canvas
// in sorting order, its elements in hierarchy order (later in front), in their own rectangles.
// Images fill their rectangle (sliced ones with rounded corners, filled ones up to their fill
// amount), texts wrap and align in theirs, widgets tint their target graphic by state (hovered,
// pressed, disabled), masks clip, canvas groups fade, a focused input field shows a caret and an
// open drop-down its list. World text labels are drawn first, behind the canvases.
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

    void Paint(ImDrawList& list, const Fonts& fonts, int screenHeight, double time, const FrameScene* scene,
               const RenderView* view);

    // Whether a press at that screen point picks from an open drop-down list (and picks it).
    bool PickFromOpenList(const Vector2& screenPoint);
    const std::vector<OpenList>& openLists() const { return m_openLists; }

private:
    struct Tint {
        const Graphic* graphic = nullptr;
        float brightness = 1.0f;
        float alpha = 1.0f;
    };
    void PaintTree(const SceneObject& object);
    void PaintImage(const Image& image);
    void PaintText(const Text& text);
    void PaintCaret(const SceneObject& object);
    void PaintOpenList(const Dropdown& dropdown);
    void PaintLabels(const FrameScene& scene, const RenderView& view);
    Tint TintOf(const Graphic* graphic) const;

    ImDrawList* m_list = nullptr;
    Fonts m_fonts;
    float m_height = 0.0f;
    double m_time = 0.0;
    std::vector<Tint> m_tints;
    std::vector<const Dropdown*> m_pendingLists;
    std::vector<OpenList> m_openLists;
    std::vector<const class Canvas*> m_canvases;
};

}  // namespace Platform

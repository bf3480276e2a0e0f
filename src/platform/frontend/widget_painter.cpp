/*
 * Turns the live widgets, world canvases and text labels into ImGui vertices and records where
 * open drop-down lists lie. Paint resets the shared frame state, works out the widget tints, and
 * then draws back to front; the other painting methods read that state rather than taking it as
 * arguments. Elements are measured in a painting space whose y points up, and m_flip turns it into
 * ImGui's downward y. A world canvas goes through the same PaintTree as a screen one, with
 * m_toPaint and m_flip swapped for its plane, and its finished vertices are then moved onto the
 * screen. PickFromOpenList reads the rectangles left by the last Paint, so it must run after it.
 */
#include "platform/frontend/widget_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/frontend/frame_scene.h"
#include "platform/frontend/render_view.h"
#include "platform/frontend/texture_cache.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_ray.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/image_geometry.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_registry.h"

namespace Platform {

namespace {

// The clamp matters because a hovered widget's brightness of 1.08 can push a channel past 1, which
// would spill into the neighbouring byte. Rounding is to nearest: 0.5 gives 127.5 and so 128.
ImU32 Pack(const Color& c, float alpha) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

// Numbers and headings are bold; running text is regular.
bool WantsBold(const std::string& text, int fontSize) {
    // PaintLabels passes 0 as the size, so world labels are judged by their characters alone.
    if (fontSize >= 36) return true;
    bool digit = false;
    // One character outside digits and this punctuation makes the whole text regular, a line break
    // included.
    for (char ch : text) {
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (!std::strchr(" :/.,+-x%", ch))
            return false;
    }
    // Punctuation alone does not count as a number: "12:30" is bold, "--" and "3 kg" are regular.
    return digit;
}

// Lays out `text` wrapped to `width` (no wrapping when width <= 0) and calls `line` for each
// line with its start, end and width.
template <class F>
int ForLines(ImFont* font, float size, const char* begin, const char* end, float width, F&& line) {
    // CalcWordWrapPositionA wants a scale relative to the font's own size, whereas CalcTextSizeA
    // below takes the size in pixels.
    const float scale = size / font->FontSize;
    int count = 0;
    const char* s = begin;
    while (s < end) {
        const char* e = width > 0.0f ? font->CalcWordWrapPositionA(scale, s, end, width) : end;
        // The wrap position may lie beyond a line break, and without wrapping it is the end of the
        // text, so the line is cut at the first break here.
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
        if (nl && nl < e) e = nl;
        // Without this step a box narrower than one character would leave s where it is and the
        // loop would never end. A line break at s is left alone, so that it yields an empty line.
        if (e == s && e < end && *e != '\n') ++e;  // one character wider than the box: take it anyway
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, e).x;
        line(s, e, w, count);
        ++count;
        s = e;
        // A line break is consumed once, so "a\n\nb" gives three lines and a trailing break adds
        // none. After a wrap the spaces are dropped instead, or the next line would start
        // indented.
        if (s < end && *s == '\n') {
            ++s;
        } else {
            while (s < end && *s == ' ')
                ++s;
        }
    }
    return count;
}

}  // namespace

// The first match wins, so when two widgets share a target graphic the one registered earlier sets
// its tint. A graphic that is no widget's target gets the neutral tint.
WidgetPainter::Tint WidgetPainter::TintOf(const Graphic* graphic) const {
    for (const Tint& t : m_tints)
        if (t.graphic == graphic) return t;
    return {graphic, 1.0f, 1.0f};
}

void WidgetPainter::Paint(ImDrawList& list, const Fonts& fonts, int screenHeight, double time,
                          const FrameScene* scene, const RenderView* view, TextureCache* textures) {
    m_list = &list;
    m_textures = textures;
    m_fonts = fonts;
    m_height = static_cast<float>(screenHeight);
    m_flip = m_height;
    m_toPaint = Matrix4(1.0f);
    m_inWorld = false;
    m_time = time;
    // Cleared before the font check, so that a frame that paints nothing leaves no old list to be
    // picked from.
    m_openLists.clear();
    if (!fonts.regular || !fonts.bold) return;

    // The transition states of the widgets: a tint on each one's target graphic.
    m_tints.clear();
    const Vector2 mouse = Input::mousePosition();
    const bool mousePresent = Input::mousePresent();
    for (const Selectable* s : UiRegistry::Selectables()) {
        const Graphic* g = s->targetGraphic.Get();
        if (!g) continue;
        Tint t{g, 1.0f, 1.0f};
        const RectTransform* rect = s->Get<RectTransform>();
        // The order of the tests is the precedence: disabled beats pressed, and pressed beats
        // hovered or selected. Selection brightens even when no mouse is present.
        if (!s->IsInteractable()) {
            t.brightness = 0.78f;
            t.alpha = 0.5f;
        } else if (s->isPressed()) {
            t.brightness = 0.78f;
        } else if ((mousePresent && rect && ElementUnderPoint(*rect, mouse)) || s->isSelected()) {
            t.brightness = 1.08f;
        }
        m_tints.push_back(t);
    }

    // ImGui draws in the order things are added, so these two passes end up beneath the
    // screen-space canvases that follow.
    if (view) PaintWorldCanvases(*view);
    if (scene && view) PaintLabels(*scene, *view);

    m_canvases.clear();
    // Nested canvases are left out because PaintTree reaches them through their parents; listing
    // them here would draw them twice.
    for (const Canvas* c : UiRegistry::Canvases())
        if (c->isScreenSpace() && c->isRootCanvas() && c->enabled() && c->sceneObject()->activeInHierarchy())
            m_canvases.push_back(c);
    // By sorting order, keeping the enable order among equals (without the buffer
    // std::stable_sort would allocate every frame).
    for (std::size_t i = 1; i < m_canvases.size(); ++i)
        for (std::size_t j = i;
             j > 0 && m_canvases[j]->effectiveSortingOrder() < m_canvases[j - 1]->effectiveSortingOrder();
             --j)
            std::swap(m_canvases[j], m_canvases[j - 1]);
    for (const Canvas* c : m_canvases) {
        c->Refresh();
        // Open lists are gathered while the tree is painted and drawn after it, once its clip
        // rectangles are popped. They therefore cover the canvas's other elements and no mask cuts
        // them, though a canvas later in the order can still cover them.
        m_pendingLists.clear();
        list.PushClipRectFullScreen();
        PaintTree(*c->sceneObject());
        list.PopClipRect();
        for (const Dropdown* d : m_pendingLists)
            PaintOpenList(*d);
    }
}

// Paints an object's own components, then its children, then its caret. An inactive object or a
// disabled nested canvas ends the walk there, hiding everything below it.
void WidgetPainter::PaintTree(const SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    const Canvas* nested = object.Get<Canvas>();
    if (nested && !nested->enabled()) return;
    bool clipped = false;
    // ImGui clips in screen space, which a world-space canvas's plane is not.
    if (const RectMask* mask = object.Get<RectMask>(); mask && mask->enabled() && !m_inWorld) {
        if (const RectTransform* rect = object.Get<RectTransform>()) {
            const Rect r = RectOf(*rect);
            // The final true intersects with the clip already in force, so a nested mask can only
            // narrow it. The upper edge becomes ImGui's minimum y: with m_flip 1080, a mask from y
            // 100 to 150 clips from 930 to 980.
            m_list->PushClipRect(ImVec2(r.x, m_flip - r.yMax()), ImVec2(r.xMax(), m_flip - r.y), true);
            clipped = true;
        }
    }
    for (const auto& holder : object.components()) {
        const Component& c = *holder;
        if (!c.enabled()) continue;
        // An expanded drop-down is only queued here. Those on world canvases are not, since
        // PaintOpenList works in screen pixels.
        if (const auto* image = dynamic_cast<const Image*>(&c))
            PaintImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(&c))
            PaintText(*text);
        else if (const auto* dropdown = dynamic_cast<const Dropdown*>(&c);
                 dropdown && dropdown->isExpanded() && !m_inWorld)
            m_pendingLists.push_back(dropdown);
    }
    for (const auto& child : object.children())
        PaintTree(*child);
    // The caret comes after the children so that it lies over the field's text, and before the pop
    // so that the mask still clips it.
    PaintCaret(object);
    if (clipped) m_list->PopClipRect();
}

void WidgetPainter::PaintImage(const Image& image) {
    const RectTransform* rect = image.Get<RectTransform>();
    if (!rect) return;
    const Tint tint = TintOf(&image);
    const Sprite* sprite = image.sprite.Get();
    Color c = image.color;
    if (sprite)
        c = {c.r * sprite->color.r, c.g * sprite->color.g, c.b * sprite->color.b, c.a * sprite->color.a};
    c.r *= tint.brightness;
    c.g *= tint.brightness;
    c.b *= tint.brightness;
    // The image's own alpha is already in c.a, so it is divided out of EffectiveAlpha before Pack
    // multiplies the two. With a colour alpha of 0.5 and an effective alpha of 0.4 this gives 0.8,
    // and 0.5 * 0.8 is 0.4 again. The floor avoids dividing by zero for a fully transparent
    // colour.
    const float alpha = image.EffectiveAlpha() / std::max(image.color.a, 1e-6f) * tint.alpha;
    if (c.a * alpha <= 0.0f) return;
    const ImU32 col = Pack(c, alpha);
    const Quad quad = QuadOf(*rect);
    const bool picture = sprite && sprite->hasPicture();
    // Texture 0 makes Fan draw in flat colour, which also happens for a sprite with a picture when
    // Paint was given no texture cache.
    const unsigned texture = picture ? TextureFor(sprite->texture.Get()) : 0;
    const Vector2 size = rect->size();
    const Rect whole(0.0f, 0.0f, 1.0f, 1.0f);
    // Given in fractions of the element's rectangle, like the areas handed to Fan.
    const Rect fitted = image.preserveAspect && sprite ? FitAspect(size, sprite->aspect()) : whole;
    // Lower left, upper left, upper right, lower right: clockwise on the screen once y is flipped,
    // the winding ImGui's anti-aliased fills expect.
    static constexpr Vector2 kSquare[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

    switch (image.imageType) {
        case ImageType::Filled: {
            const FillArea area =
                FilledArea(image.fillStyle, image.fillStart, image.sweepClockwise, image.fillAmount());
            // Fewer than three points enclose no area, so nothing is drawn.
            if (area.count < 3) return;
            Fan(area.points.data(), area.count, quad, fitted, sprite, whole, texture, col);
            // The hand's edges, smoothed (the fan itself is drawn without anti-aliasing).
            if (image.fillStyle >= FillStyle::Sweep90 && image.fillAmount() < 1.0f && !picture) {
                // Both lines start at points[0], the point the fan turns on, and run to its first
                // and last outer points. The test above relies on the order of FillStyle's values.
                const auto at = [&](const Vector2& f) {
                    const Vector2 p = quad.At(Vector2(fitted.x, fitted.y) + f * fitted.size());
                    return ImVec2(p.x, m_flip - p.y);
                };
                m_list->AddLine(at(area.points[0]), at(area.points[1]), col, 1.0f);
                m_list->AddLine(at(area.points[0]), at(area.points[area.count - 1]), col, 1.0f);
            }
            return;
        }
        // Three outcomes: a picture with a slice is drawn in up to nine pieces, an element without
        // a picture becomes a rounded box, and a picture without a usable slice breaks out to be
        // stretched as a simple image.
        case ImageType::Sliced:
            if (picture && sprite->hasSlice() && sprite->pixelSize().x > 0.0f) {
                std::array<ImagePiece, 9> pieces;
                const int n = SlicePieces(size, sprite->pixelSize(), sprite->slice, pieces);
                for (int i = 0; i < n; ++i)
                    Fan(kSquare, 4, quad, pieces[static_cast<std::size_t>(i)].area, sprite,
                        pieces[static_cast<std::size_t>(i)].picture, texture, col);
                return;
            }
            if (!picture) {
                const Rect r = quad.Bounds();
                // The corner radius follows the shorter side: a 100 x 40 box gets 8.8 pixels.
                const float rounding = std::min(r.width, r.height) * 0.22f;
                m_list->AddRectFilled(ImVec2(r.x, m_flip - r.yMax()), ImVec2(r.xMax(), m_flip - r.y), col,
                                      rounding);
                return;
            }
            break;
        case ImageType::Tiled:
            // A tile without width or height cannot be repeated, so such a sprite falls through to
            // the stretched drawing below.
            if (picture && sprite->pixelSize().x > 0.0f && sprite->pixelSize().y > 0.0f) {
                ForEachTile(size, sprite->pixelSize(), [&](const ImagePiece& piece) {
                    Fan(kSquare, 4, quad, piece.area, sprite, piece.picture, texture, col);
                });
                return;
            }
            break;
        case ImageType::Simple:
            break;
    }
    // A flat, full rectangle goes through AddQuadFilled, which can smooth its edges; Fan writes
    // bare triangles. The exact comparison works because fitted is a plain copy of whole when no
    // aspect is kept.
    if (!picture && fitted == whole) {
        const auto at = [&](const Vector2& f) {
            const Vector2 p = quad.At(f);
            return ImVec2(p.x, m_flip - p.y);
        };
        m_list->AddQuadFilled(at(kSquare[0]), at(kSquare[1]), at(kSquare[2]), at(kSquare[3]), col);
        return;
    }
    Fan(kSquare, 4, quad, fitted, sprite, whole, texture, col);
}

// Triangles are written straight into the draw list, all sharing points[0], so the outline must be
// convex or at least wholly visible from that point.
void WidgetPainter::Fan(const Vector2* points, int count, const Quad& quad, const Rect& place,
                        const Sprite* sprite, const Rect& picture, unsigned texture, unsigned col) {
    if (count < 3) return;
    // Picture fractions to texture coordinates: the sprite's region, counted from the lower left
    // as the texture cache's rows are.
    const Rect region = sprite && sprite->hasPicture() ? sprite->region : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    // The texture is pushed before reserving, because a change of texture can start a new draw
    // command and the reserved indices are counted in the current one.
    if (texture) m_list->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)));
    // The reservation must match the writes below exactly: four points take four vertices and six
    // indices.
    m_list->PrimReserve((count - 2) * 3, count);
    // Read after PrimReserve, which may restart the numbering when 16-bit indices run out, and
    // before PrimWriteVtx, which advances it.
    const auto first = static_cast<ImDrawIdx>(m_list->_VtxCurrentIdx);
    for (int i = 0; i < count; ++i) {
        const Vector2 f = points[i];
        const Vector2 p = quad.At(Vector2(place.x, place.y) + f * place.size());
        ImVec2 uv = white;
        if (texture) {
            // Two mappings follow one another: the point within the picture part, then that part
            // within the sprite's region. With a region from 0.5 to 1 across and a picture part
            // from 0 to 0.5, f.x = 1 gives q.x = 0.5 and u = 0.75.
            const Vector2 q = Vector2(picture.x, picture.y) + f * picture.size();
            uv = ImVec2(region.x + q.x * region.width, region.y + q.y * region.height);
        }
        m_list->PrimWriteVtx(ImVec2(p.x, m_flip - p.y), uv, col);
    }
    // Four points give the triangles 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < count; ++i) {
        m_list->PrimWriteIdx(first);
        m_list->PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
        m_list->PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
    }
    if (texture) m_list->PopTextureID();
}

unsigned WidgetPainter::TextureFor(const Texture* texture) {
    return m_textures ? m_textures->Acquire(texture) : 0;  // 0: the font atlas's white pixel
}

// Corner 0 is the origin, corner 3 ends the side across and corner 1 the side up. Depth is dropped
// after the transform, so a widget standing off its world canvas's plane is flattened onto it.
WidgetPainter::Quad WidgetPainter::QuadOf(const RectTransform& rect) const {
    const auto c = rect.worldCorners();
    const auto at = [&](int i) { return Vector2(m_toPaint * Vector4(c[static_cast<std::size_t>(i)], 1.0f)); };
    const Vector2 origin = at(0);
    return {origin, at(3) - origin, at(1) - origin};
}

// Takes the extremes of all four corners, so a turned or mirrored element still gets a box of
// non-negative size. Text and masks work with this upright box, not with the turned quad.
Rect WidgetPainter::Quad::Bounds() const {
    const Vector2 a = origin, b = origin + across, c = origin + up, d = origin + across + up;
    return Rect::MinMax(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
                        std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}));
}

// Column 1 of the matrix is where the object's y axis ends up, and its length is the scale. A
// collapsed or non-finite matrix counts as 1, so that font sizes stay usable.
float WidgetPainter::PaintScale(const SceneObject& object) const {
    const float s = glm::length(Vector3(m_toPaint * object.transform()->localToWorldMatrix()[1]));
    return s > 0.0f && std::isfinite(s) ? s : 1.0f;
}

void WidgetPainter::PaintWorldCanvases(const RenderView& view) {
    m_worldCanvases.clear();
    int order = 0;
    for (const Canvas* c : UiRegistry::Canvases()) {
        if (c->isScreenSpace() || !c->isRootCanvas() || !c->enabled() ||
            !c->sceneObject()->activeInHierarchy())
            continue;
        const Vector3 d = c->transform()->position() - view.position;
        // The camera's cull distance for the canvas's layer, as for meshes (health plates far off).
        if (view.camera) {
            // A limit of 0 or less means no culling. For an offset of (3, 0, 4) looking along z,
            // the spherical distance is 5 and the depth 4, so a limit of 4.5 drops the canvas only
            // in the spherical case.
            const float limit = view.camera->CullDistance(c->sceneObject()->layer);
            if (limit > 0.0f &&
                (view.camera->layerCullSpherical ? glm::length(d) : glm::dot(d, view.forward)) > limit)
                continue;
        }
        m_worldCanvases.push_back({c, glm::length(d), order++});
    }
    // Farthest first, so that nearer canvases cover farther ones; equals in enable order. A
    // scene's health plates are thousands of canvases: the sort must not be quadratic.
    std::sort(m_worldCanvases.begin(), m_worldCanvases.end(), [](const FarCanvas& a, const FarCanvas& b) {
        // std::sort does not keep the order of equals, so the running number settles ties;
        // otherwise canvases at the same distance could swap places between frames.
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const FarCanvas& far : m_worldCanvases)
        PaintWorldCanvas(*far.canvas, view);
    // PaintWorldCanvas leaves its plane's mapping behind in these members, and the screen-space
    // canvases painted later need the plain one.
    m_toPaint = Matrix4(1.0f);
    m_flip = m_height;
    m_inWorld = false;
}

void WidgetPainter::PaintWorldCanvas(const Canvas& canvas, const RenderView& view) {
    const RectTransform* rect = canvas.Get<RectTransform>();
    if (!rect) return;
    const Matrix4& placed = canvas.transform()->localToWorldMatrix();
    // The matrix is inverted below, so a flattened canvas is skipped. A uniform scale of 0.001 has
    // determinant 1e-9 and passes. Written as a negated comparison, the test also rejects NaN.
    if (!(std::fabs(glm::determinant(Matrix3(placed))) > 1e-12f)) return;
    // Culled while any corner is behind the camera or the whole canvas is off to one side.
    const auto corners = rect->worldCorners();
    std::array<Vector2, 4> screen{};
    int left = 0, right = 0, below = 0, above = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector4 eye = view.view * Vector4(corners[i], 1.0f);
        // The eye looks along negative z, so -eye.z is the depth. Testing it first keeps the
        // division by clip.w away from corners at or behind the eye.
        if (-eye.z < view.nearPlane) return;
        const Vector4 clip = view.projection * eye;
        const Vector2 ndc = Vector2(clip) / clip.w;
        // Each comparison adds 0 or 1. The canvas is dropped only when all four corners lie beyond
        // the same edge, so one that straddles the screen is kept.
        left += ndc.x < -1.0f;
        right += ndc.x > 1.0f;
        below += ndc.y < -1.0f;
        above += ndc.y > 1.0f;
        // The view's own offset is left out, as only the distances between these points are used.
        screen[i] =
            (ndc * 0.5f + 0.5f) * Vector2(static_cast<float>(view.width), static_cast<float>(view.height));
    }
    if (left == 4 || right == 4 || below == 4 || above == 4) return;
    // Paint at about the size it shows, so that ImGui's whole-pixel rounding of text is lost in it.
    const Vector2 size = rect->size();
    if (!(size.x > 0.0f && size.y > 0.0f)) return;
    // Perspective makes opposite sides differ in length; the longer one is taken, so that the
    // nearer part is not painted too small.
    const float wide = std::max(glm::length(screen[3] - screen[0]), glm::length(screen[2] - screen[1]));
    const float high = std::max(glm::length(screen[1] - screen[0]), glm::length(screen[2] - screen[3]));
    if (wide < 1.0f && high < 1.0f) return;
    // Painting pixels per canvas unit: a canvas 400 units wide that covers 200 pixels, with its
    // height in proportion, gets 0.5. The limits keep font sizes within bounds for extreme views.
    const float k = std::clamp(std::max(wide / size.x, high / size.y), 0.05f, 64.0f);

    // Brings world positions back into the canvas's own units and then scales them by k. With
    // m_flip at 0, ImGui's y is simply the negated painting y, which the loop below undoes.
    m_toPaint = glm::scale(Matrix4(1.0f), Vector3(k, k, 1.0f)) * glm::inverse(placed);
    m_flip = 0.0f;
    m_inWorld = true;
    // Kept as an index, since the buffer may move as it grows. Everything added from here on
    // belongs to this canvas and is re-placed below.
    const int firstVertex = m_list->VtxBuffer.Size;
    // No clipping while painting in the plane: the vertices are placed on the screen afterwards.
    m_list->PushClipRect(ImVec2(-1e5f, -1e5f), ImVec2(1e5f, 1e5f), false);
    PaintTree(*canvas.sceneObject());
    m_list->PopClipRect();

    const Matrix4 toClip = view.viewProjection * placed;
    for (int i = firstVertex; i < m_list->VtxBuffer.Size; ++i) {
        ImDrawVert& v = m_list->VtxBuffer[i];
        // Undoes the scale and the flip to get back to canvas units at depth 0, the canvas's
        // plane, and projects that point.
        const Vector4 clip = toClip * Vector4(v.pos.x / k, -v.pos.y / k, 0.0f, 1.0f);
        // The corner test covers only the canvas's own rectangle; a child reaching outside it may
        // come behind the eye, and the floor keeps the division from blowing up or changing sign.
        const float w = std::max(clip.w, 1e-4f);
        const float sx =
            static_cast<float>(view.x) + (clip.x / w * 0.5f + 0.5f) * static_cast<float>(view.width);
        const float sy =
            static_cast<float>(view.y) + (clip.y / w * 0.5f + 0.5f) * static_cast<float>(view.height);
        v.pos = ImVec2(sx, m_height - sy);
    }
}

void WidgetPainter::PaintText(const Text& text) {
    if (text.text.empty()) return;
    const RectTransform* rect = text.Get<RectTransform>();
    if (!rect) return;
    // As in PaintImage, the text's own alpha is divided out because Pack multiplies it in again.
    // Of the widget's tint only the alpha is used here, not the brightness.
    const float alpha = text.EffectiveAlpha() / std::max(text.color.a, 1e-6f) * TintOf(&text).alpha;
    const Rect r = RectOf(*rect);
    const float size = std::max(1.0f, static_cast<float>(text.fontSize) * PaintScale(*text.sceneObject()));
    ImFont* font = WantsBold(text.text, text.fontSize) ? m_fonts.bold : m_fonts.regular;
    const char* begin = text.text.data();
    const char* end = begin + text.text.size();
    const float lineHeight = size * 1.15f;
    const Vector2 f = AlignmentFactors(text.alignment);
    // A first pass only counts the lines, as the height of the block must be known before it can
    // be aligned. The drawing pass must use the same size and width to break in the same places.
    const int lines = ForLines(font, size, begin, end, r.width, [](const char*, const char*, float, int) {});
    // The spare height is shared out by f.y: in a box 100 high, two lines at size 20 take 46, so a
    // factor of 0.5 starts them 27 below the top.
    const float top = m_flip - r.yMax() + (r.height - lineHeight * static_cast<float>(lines)) * f.y;
    const ImU32 col = Pack(text.color, alpha);
    ForLines(font, size, begin, end, r.width, [&](const char* s, const char* e, float w, int i) {
        const float x = r.x + (r.width - w) * f.x;
        // Whole-pixel positions keep the glyphs sharp.
        m_list->AddText(font, size,
                        ImVec2(std::floor(x), std::floor(top + lineHeight * static_cast<float>(i))), col, s,
                        e);
    });
}

void WidgetPainter::PaintCaret(const SceneObject& object) {
    const InputField* field = object.Get<InputField>();
    if (!field || !field->enabled() || !field->isFocused()) return;
    if (std::fmod(m_time, 1.0) > 0.5) return;  // blinks twice a second
    const Text* text = field->textComponent.Get();
    // A field without a text component measures by its own rectangle: left-aligned, vertically
    // centred and sized at 0.6 of its height.
    const RectTransform* rect = text ? text->Get<RectTransform>() : object.Get<RectTransform>();
    if (!rect) return;
    const Rect r = RectOf(*rect);
    const float size =
        text ? static_cast<float>(text->fontSize) * PaintScale(*text->sceneObject()) : r.height * 0.6f;
    const Vector2 f = text ? AlignmentFactors(text->alignment) : Vector2(0.0f, 0.5f);
    const std::string& shown = field->text();
    const float w =
        shown.empty()
            ? 0.0f
            : m_fonts.regular->CalcTextSizeA(size, FLT_MAX, 0.0f, shown.data(), shown.data() + shown.size())
                  .x;
    // The caret stands one pixel after the end of the aligned text: in a box 200 wide, centred
    // text 60 wide starts at 70 and puts the caret at 131.
    const float x = r.x + (r.width - w) * f.x + w + 1.0f;
    const float top = m_flip - r.yMax() + (r.height - size * 1.15f) * f.y;
    const Color c = text ? text->color : Color(0.1f, 0.1f, 0.1f, 1.0f);
    m_list->AddLine(ImVec2(x, top), ImVec2(x, top + size * 1.1f), Pack(c, 1.0f),
                    std::max(1.5f, size * 0.08f));
}

// Works directly in screen pixels, so it suits only drop-downs on screen-space canvases, the only
// ones PaintTree queues.
void WidgetPainter::PaintOpenList(const Dropdown& dropdown) {
    const RectTransform* rect = dropdown.Get<RectTransform>();
    if (!rect || dropdown.options.empty()) return;
    const Rect r = rect->screenRect();
    const int count = static_cast<int>(dropdown.options.size());
    const float row = std::max(r.height, 24.0f);
    // The rows hang below the closed control: with its lower edge at y 500 and four rows of 30,
    // they span 380 to 500.
    const Rect rows(r.x, r.y - row * static_cast<float>(count), r.width, row * static_cast<float>(count));
    // Remembers the very rectangle drawn, so that a click lands on the row the user sees. The cast
    // is needed because the list holds a mutable reference, through which Choose is later called.
    m_openLists.push_back({Ref<Dropdown>(const_cast<Dropdown*>(&dropdown)), rows, count});
    const Vector2 mouse = Input::mousePosition();
    const float size = row * 0.5f;
    m_list->AddRectFilled(ImVec2(rows.x, m_height - rows.yMax()), ImVec2(rows.xMax(), m_height - rows.y),
                          IM_COL32(250, 247, 240, 250), 6.0f);
    for (int i = 0; i < count; ++i) {
        const float yTop = m_height - r.y + row * static_cast<float>(i);
        // The lower bound is included and the upper one is not, so a mouse on the line between two
        // rows lights just one of them.
        const bool hot = mouse.x >= rows.x && mouse.x <= rows.xMax() && m_height - mouse.y >= yTop &&
                         m_height - mouse.y < yTop + row;
        // The hover colour takes precedence over the one marking the current value.
        if (hot || i == dropdown.value())
            m_list->AddRectFilled(ImVec2(rows.x + 3, yTop + 2), ImVec2(rows.xMax() - 3, yTop + row - 2),
                                  hot ? IM_COL32(255, 214, 120, 255) : IM_COL32(232, 226, 212, 255), 4.0f);
        const std::string& label = dropdown.options[static_cast<std::size_t>(i)].text;
        m_list->AddText(m_fonts.regular, size, ImVec2(rows.x + 12.0f, yTop + (row - size * 1.15f) * 0.5f),
                        IM_COL32(52, 44, 38, 255), label.data(), label.data() + label.size());
    }
}

bool WidgetPainter::PickFromOpenList(const Vector2& p) {
    for (const OpenList& open : m_openLists) {
        Dropdown* d = open.dropdown.Get();
        // The drop-down may have been destroyed or closed since the list was painted.
        if (!d || !d->isExpanded()) continue;
        if (!open.rows.Contains(p)) continue;
        const float row = open.rows.height / static_cast<float>(open.count);
        // Rows count from the top: with rows from 380 to 500 and 30 high, y 455 gives 1.5 and so
        // row 1. The clamp keeps a point on the lower edge, which would give 4, within the last
        // row.
        const int index = std::clamp(static_cast<int>((open.rows.yMax() - p.y) / row), 0, open.count - 1);
        d->Choose(index);
        return true;
    }
    return false;
}

void WidgetPainter::PaintLabels(const FrameScene& scene, const RenderView& view) {
    for (const PlacedItem& item : scene.labels) {
        // The cast is unchecked, so scene.labels must hold nothing but TextLabel components.
        const auto& label = *static_cast<const TextLabel*>(item.component);
        if (label.text.empty()) continue;
        const Vector4 clip = view.viewProjection * item.model[3];
        // Under a perspective projection clip.w is the depth, so this drops labels too near or
        // behind the eye before the division.
        if (clip.w <= view.nearPlane) continue;
        const Vector2 ndc = Vector2(clip) / clip.w;
        // Only the anchor point is tested, so the margin beyond the screen edge at 1 lets a label
        // reach into view from outside.
        if (std::fabs(ndc.x) > 1.5f || std::fabs(ndc.y) > 1.5f) continue;
        const float sx = static_cast<float>(view.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(view.width);
        const float sy = static_cast<float>(view.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(view.height);
        // One line is a tenth of a metre per point of font size, times the character size.
        const float metres = label.characterSize *
                             static_cast<float>(label.fontSize > 0 ? label.fontSize : 10) * 0.1f *
                             glm::length(Vector3(item.model[1]));
        // Turns a height in metres into pixels. With a 90 degree field of view projection[1][1] is
        // 1, so one metre at depth 10 in a view 1000 pixels high takes 50. An orthographic size
        // does not depend on depth.
        const float pixels =
            view.orthographic
                ? metres * view.projection[1][1] * static_cast<float>(view.height) * 0.5f
                : metres * view.projection[1][1] * static_cast<float>(view.height) * 0.5f / clip.w;
        // Text this small would be unreadable, so its layout is skipped.
        if (pixels < 3.0f) continue;
        ImFont* font = WantsBold(label.text, 0) ? m_fonts.bold : m_fonts.regular;
        const char* begin = label.text.data();
        const char* end = begin + label.text.size();
        const float lineHeight = pixels * 1.15f;
        float widest = 0.0f;
        // The first pass yields both the line count and the widest line, which together give the
        // block that the anchor is applied to.
        const int lines =
            ForLines(font, pixels, begin, end, 0.0f,
                     [&](const char*, const char*, float w, int) { widest = std::max(widest, w); });
        const Vector2 f = AlignmentFactors(label.anchor);
        // The anchor says which point of the block sits on the label's position: a factor of 0
        // puts the left edge there, 1 the right edge.
        const float left = sx - widest * f.x;
        const float top = (m_height - sy) - lineHeight * static_cast<float>(lines) * f.y;
        const ImU32 col = Pack(label.color, 1.0f);
        const ImU32 shadow = IM_COL32(20, 24, 32, static_cast<int>(label.color.a * 110.0f));
        ForLines(font, pixels, begin, end, 0.0f, [&](const char* s, const char* e, float w, int i) {
            // Shorter lines shift within the widest one by the same factor, so a centred anchor
            // also centres the lines against each other.
            const ImVec2 at(left + (widest - w) * f.x, top + lineHeight * static_cast<float>(i));
            // The shadow is added first so that the text covers it, and its offset grows with the
            // text size.
            m_list->AddText(font, pixels, ImVec2(at.x + pixels * 0.05f, at.y + pixels * 0.06f), shadow, s, e);
            m_list->AddText(font, pixels, at, col, s, e);
        });
    }
}

}  // namespace Platform

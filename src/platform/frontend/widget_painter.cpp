#include "platform/frontend/widget_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/frontend/frame_scene.h"
#include "platform/frontend/render_view.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_registry.h"

namespace Platform {

namespace {

ImU32 Pack(const Color& c, float alpha) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

// Numbers and headings are bold; running text is regular.
bool WantsBold(const std::string& text, int fontSize) {
    if (fontSize >= 36) return true;
    bool digit = false;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (!std::strchr(" :/.,+-x%", ch))
            return false;
    }
    return digit;
}

// Lays out `text` wrapped to `width` (no wrapping when width <= 0) and calls `line` for each
// line with its start, end and width.
template <class F>
int ForLines(ImFont* font, float size, const char* begin, const char* end, float width, F&& line) {
    const float scale = size / font->FontSize;
    int count = 0;
    const char* s = begin;
    while (s < end) {
        const char* e = width > 0.0f ? font->CalcWordWrapPositionA(scale, s, end, width) : end;
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
        if (nl && nl < e) e = nl;
        if (e == s && e < end && *e != '\n') ++e;  // one character wider than the box: take it anyway
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, e).x;
        line(s, e, w, count);
        ++count;
        s = e;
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

WidgetPainter::Tint WidgetPainter::TintOf(const Graphic* graphic) const {
    for (const Tint& t : m_tints)
        if (t.graphic == graphic) return t;
    return {graphic, 1.0f, 1.0f};
}

void WidgetPainter::Paint(ImDrawList& list, const Fonts& fonts, int screenHeight, double time,
                          const FrameScene* scene, const RenderView* view) {
    m_list = &list;
    m_fonts = fonts;
    m_height = static_cast<float>(screenHeight);
    m_time = time;
    m_openLists.clear();
    if (!fonts.regular || !fonts.bold) return;
    if (scene && view) PaintLabels(*scene, *view);

    // The transition states of the widgets: a tint on each one's target graphic.
    m_tints.clear();
    const Vector2 mouse = Input::mousePosition();
    const bool mousePresent = Input::mousePresent();
    for (const Selectable* s : UiRegistry::Selectables()) {
        const Graphic* g = s->targetGraphic.Get();
        if (!g) continue;
        Tint t{g, 1.0f, 1.0f};
        const RectTransform* rect = s->Get<RectTransform>();
        if (!s->IsInteractable()) {
            t.brightness = 0.78f;
            t.alpha = 0.5f;
        } else if (s->isPressed()) {
            t.brightness = 0.78f;
        } else if ((mousePresent && rect && rect->ContainsScreenPoint(mouse)) || s->isSelected()) {
            t.brightness = 1.08f;
        }
        m_tints.push_back(t);
    }

    m_canvases.clear();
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
        m_pendingLists.clear();
        list.PushClipRectFullScreen();
        PaintTree(*c->sceneObject());
        list.PopClipRect();
        for (const Dropdown* d : m_pendingLists)
            PaintOpenList(*d);
    }
}

void WidgetPainter::PaintTree(const SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    const Canvas* nested = object.Get<Canvas>();
    if (nested && !nested->enabled()) return;
    bool clipped = false;
    if (const RectMask* mask = object.Get<RectMask>(); mask && mask->enabled()) {
        if (const RectTransform* rect = object.Get<RectTransform>()) {
            const Rect r = rect->screenRect();
            m_list->PushClipRect(ImVec2(r.x, m_height - r.yMax()), ImVec2(r.xMax(), m_height - r.y), true);
            clipped = true;
        }
    }
    for (const auto& holder : object.components()) {
        const Component& c = *holder;
        if (!c.enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(&c))
            PaintImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(&c))
            PaintText(*text);
        else if (const auto* dropdown = dynamic_cast<const Dropdown*>(&c); dropdown && dropdown->isExpanded())
            m_pendingLists.push_back(dropdown);
    }
    for (const auto& child : object.children())
        PaintTree(*child);
    PaintCaret(object);
    if (clipped) m_list->PopClipRect();
}

void WidgetPainter::PaintImage(const Image& image) {
    const RectTransform* rect = image.Get<RectTransform>();
    if (!rect) return;
    const Tint tint = TintOf(&image);
    Color c = image.color;
    if (const Sprite* sprite = image.sprite.Get())
        c = {c.r * sprite->color.r, c.g * sprite->color.g, c.b * sprite->color.b, c.a * sprite->color.a};
    c.r *= tint.brightness;
    c.g *= tint.brightness;
    c.b *= tint.brightness;
    const float alpha = image.EffectiveAlpha() / std::max(image.color.a, 1e-6f) * tint.alpha;
    if (c.a * alpha <= 0.0f) return;
    const ImU32 col = Pack(c, alpha);
    const auto corners = rect->worldCorners();
    auto at = [&](int i) { return ImVec2(corners[i].x, m_height - corners[i].y); };
    const Rect r = rect->screenRect();
    if (image.imageType == ImageType::Filled) {
        const float fill = image.fillAmount();
        if (fill <= 0.0f) return;
        m_list->AddRectFilled(ImVec2(r.x, m_height - r.yMax()), ImVec2(r.x + r.width * fill, m_height - r.y),
                              col);
    } else if (image.imageType == ImageType::Sliced) {
        const float rounding = std::min(r.width, r.height) * 0.22f;
        m_list->AddRectFilled(ImVec2(r.x, m_height - r.yMax()), ImVec2(r.xMax(), m_height - r.y), col,
                              rounding);
    } else {
        m_list->AddQuadFilled(at(0), at(1), at(2), at(3), col);
    }
}

void WidgetPainter::PaintText(const Text& text) {
    if (text.text.empty()) return;
    const RectTransform* rect = text.Get<RectTransform>();
    if (!rect) return;
    const float alpha = text.EffectiveAlpha() / std::max(text.color.a, 1e-6f) * TintOf(&text).alpha;
    const Rect r = rect->screenRect();
    const float scale = std::fabs(text.transform()->lossyScale().y);
    const float size = std::max(1.0f, static_cast<float>(text.fontSize) * (scale > 0.0f ? scale : 1.0f));
    ImFont* font = WantsBold(text.text, text.fontSize) ? m_fonts.bold : m_fonts.regular;
    const char* begin = text.text.data();
    const char* end = begin + text.text.size();
    const float lineHeight = size * 1.15f;
    const Vector2 f = AlignmentFactors(text.alignment);
    const int lines = ForLines(font, size, begin, end, r.width, [](const char*, const char*, float, int) {});
    const float top = m_height - r.yMax() + (r.height - lineHeight * static_cast<float>(lines)) * f.y;
    const ImU32 col = Pack(text.color, alpha);
    ForLines(font, size, begin, end, r.width, [&](const char* s, const char* e, float w, int i) {
        const float x = r.x + (r.width - w) * f.x;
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
    const RectTransform* rect = text ? text->Get<RectTransform>() : object.Get<RectTransform>();
    if (!rect) return;
    const Rect r = rect->screenRect();
    const float size = text
                           ? static_cast<float>(text->fontSize) * std::fabs(text->transform()->lossyScale().y)
                           : r.height * 0.6f;
    const Vector2 f = text ? AlignmentFactors(text->alignment) : Vector2(0.0f, 0.5f);
    const std::string& shown = field->text();
    const float w =
        shown.empty()
            ? 0.0f
            : m_fonts.regular->CalcTextSizeA(size, FLT_MAX, 0.0f, shown.data(), shown.data() + shown.size())
                  .x;
    const float x = r.x + (r.width - w) * f.x + w + 1.0f;
    const float top = m_height - r.yMax() + (r.height - size * 1.15f) * f.y;
    const Color c = text ? text->color : Color(0.1f, 0.1f, 0.1f, 1.0f);
    m_list->AddLine(ImVec2(x, top), ImVec2(x, top + size * 1.1f), Pack(c, 1.0f),
                    std::max(1.5f, size * 0.08f));
}

void WidgetPainter::PaintOpenList(const Dropdown& dropdown) {
    const RectTransform* rect = dropdown.Get<RectTransform>();
    if (!rect || dropdown.options.empty()) return;
    const Rect r = rect->screenRect();
    const int count = static_cast<int>(dropdown.options.size());
    const float row = std::max(r.height, 24.0f);
    const Rect rows(r.x, r.y - row * static_cast<float>(count), r.width, row * static_cast<float>(count));
    m_openLists.push_back({Ref<Dropdown>(const_cast<Dropdown*>(&dropdown)), rows, count});
    const Vector2 mouse = Input::mousePosition();
    const float size = row * 0.5f;
    m_list->AddRectFilled(ImVec2(rows.x, m_height - rows.yMax()), ImVec2(rows.xMax(), m_height - rows.y),
                          IM_COL32(250, 247, 240, 250), 6.0f);
    for (int i = 0; i < count; ++i) {
        const float yTop = m_height - r.y + row * static_cast<float>(i);
        const bool hot = mouse.x >= rows.x && mouse.x <= rows.xMax() && m_height - mouse.y >= yTop &&
                         m_height - mouse.y < yTop + row;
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
        if (!d || !d->isExpanded()) continue;
        if (!open.rows.Contains(p)) continue;
        const float row = open.rows.height / static_cast<float>(open.count);
        const int index = std::clamp(static_cast<int>((open.rows.yMax() - p.y) / row), 0, open.count - 1);
        d->Choose(index);
        return true;
    }
    return false;
}

void WidgetPainter::PaintLabels(const FrameScene& scene, const RenderView& view) {
    for (const PlacedItem& item : scene.labels) {
        const auto& label = *static_cast<const TextLabel*>(item.component);
        if (label.text.empty()) continue;
        const Vector4 clip = view.viewProjection * item.model[3];
        if (clip.w <= view.nearPlane) continue;
        const Vector2 ndc = Vector2(clip) / clip.w;
        if (std::fabs(ndc.x) > 1.5f || std::fabs(ndc.y) > 1.5f) continue;
        const float sx = static_cast<float>(view.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(view.width);
        const float sy = static_cast<float>(view.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(view.height);
        // One line is a tenth of a metre per point of font size, times the character size.
        const float metres = label.characterSize *
                             static_cast<float>(label.fontSize > 0 ? label.fontSize : 10) * 0.1f *
                             glm::length(Vector3(item.model[1]));
        const float pixels =
            view.orthographic
                ? metres * view.projection[1][1] * static_cast<float>(view.height) * 0.5f
                : metres * view.projection[1][1] * static_cast<float>(view.height) * 0.5f / clip.w;
        if (pixels < 3.0f) continue;
        ImFont* font = WantsBold(label.text, 0) ? m_fonts.bold : m_fonts.regular;
        const char* begin = label.text.data();
        const char* end = begin + label.text.size();
        const float lineHeight = pixels * 1.15f;
        float widest = 0.0f;
        const int lines =
            ForLines(font, pixels, begin, end, 0.0f,
                     [&](const char*, const char*, float w, int) { widest = std::max(widest, w); });
        const Vector2 f = AlignmentFactors(label.anchor);
        const float left = sx - widest * f.x;
        const float top = (m_height - sy) - lineHeight * static_cast<float>(lines) * f.y;
        const ImU32 col = Pack(label.color, 1.0f);
        const ImU32 shadow = IM_COL32(20, 24, 32, static_cast<int>(label.color.a * 110.0f));
        ForLines(font, pixels, begin, end, 0.0f, [&](const char* s, const char* e, float w, int i) {
            const ImVec2 at(left + (widest - w) * f.x, top + lineHeight * static_cast<float>(i));
            m_list->AddText(font, pixels, ImVec2(at.x + pixels * 0.05f, at.y + pixels * 0.06f), shadow, s, e);
            m_list->AddText(font, pixels, at, col, s, e);
        });
    }
}

}  // namespace Platform

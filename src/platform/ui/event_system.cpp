/*
 * Turns touches, mouse buttons, scrolling and keys into calls on interface components. SampleInput
 * drives this: it updates the layouts, passes pointers through ProcessPointer, releases those no
 * longer reported, and then gives the keys to the selected widget. Press looks up the handlers
 * under the pointer and stores them in it as Refs, so moves and the release go to the same objects
 * wherever the pointer is by then. Raycast picks the front object from the registered canvases.
 * Handlers may destroy objects, so Execute checks its target after each component.
 */
#include "platform/ui/event_system.h"

#include <typeinfo>

#include "platform/input/input_system.h"
#include "platform/input/key_code.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_ray.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_registry.h"

namespace Platform {

namespace {

// What the hit test needs of an object, found in one pass over its components (the interface's
// own component types are final, so their exact type identifies them).
struct ElementView {
    // The first component of each kind counts; null when the object has none.
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    const CanvasGroup* group = nullptr;
    bool mask = false;    // an enabled RectMask
    bool target = false;  // an enabled component that takes pointers
};

ElementView Inspect(const SceneObject* o) {
    ElementView p;
    for (const auto& c : o->components()) {
        const Component* k = c.get();
        // Dereferencing gives the dynamic type, and an exact match is what makes the static casts
        // below valid.
        const std::type_info& type = typeid(*k);
        if (type == typeid(Transform)) continue;
        if (type == typeid(RectTransform)) {
            if (!p.rect) p.rect = static_cast<const RectTransform*>(k);
        } else if (type == typeid(Canvas)) {
            if (!p.canvas) p.canvas = static_cast<const Canvas*>(k);
        } else if (type == typeid(CanvasGroup)) {
            if (!p.group) p.group = static_cast<const CanvasGroup*>(k);
        } else if (type == typeid(RectMask)) {
            p.mask = p.mask || k->enabled();
        } else if (!p.target && k->enabled()) {
            // Tried until one enabled component accepts pointers; one is enough to make the object
            // a target.
            const auto* t = dynamic_cast<const IPointerTarget*>(k);
            p.target = t && t->takesPointers();
        }
    }
    return p;
}

// What a pointer is tested with: its screen point on screen-space canvases, the ray from the
// viewing camera through it on world-space ones.
struct Probe {
    Vector2 point;
    // Null selects the screen-point test. The ray is not owned and must outlive the probe.
    const Ray* ray = nullptr;

    bool Inside(const RectTransform& r) const {
        return ray ? RayHitsRect(r, *ray) : r.ContainsScreenPoint(point);
    }
};

// Whether a RectMask on the object hides the point from everything under it.
bool ClipsOut(const ElementView& p, const Probe& probe) {
    // A mask on an object without a RectTransform clips nothing.
    return p.mask && p.rect && !probe.Inside(*p.rect);
}

struct Hit {
    SceneObject* object = nullptr;
    int order = 0;
};

// Depth first in hierarchy order: a later element is in front of an earlier one, and canvases
// are visited in the order that puts later ones in front among equal sorting orders.
void Visit(SceneObject* o, const SceneObject* root, const Probe& point, bool blocks, int order, Hit& best) {
    if (!o->activeInHierarchy()) return;
    const ElementView view = Inspect(o);
    // A disabled nested canvas hides its whole subtree. One that sorts itself is skipped because
    // Raycast visits it separately with its own order.
    if (o != root && view.canvas && (!view.canvas->enabled() || view.canvas->overrideSorting)) return;
    // A group that ignores its parents replaces the inherited verdict, so it can take pointers
    // again under a group that lets them through; otherwise both must agree.
    if (const CanvasGroup* g = view.group; g && g->enabled())
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    const RectTransform* r = view.rect;
    // The comparison accepts equal orders, so an element visited later replaces an earlier one. An
    // element that is not hit does not stop the search among its children, which may reach outside
    // it.
    if (blocks && r && view.target && (!best.object || order >= best.order) && point.Inside(*r)) {
        best.object = o;
        best.order = order;
    }
    // Cuts off the children only; the object itself was tested above against the same rectangle.
    if (ClipsOut(view, point)) return;
    for (const auto& child : o->children())
        Visit(child.get(), root, point, blocks, order, best);
}

// For a canvas that sorts itself inside another: every canvas above shown, no mask above clipping.
bool ShownFromAbove(const SceneObject* parent, const Probe& point) {
    for (const SceneObject* o = parent; o; o = o->parent()) {
        if (const Canvas* c = o->Get<Canvas>(); c && !c->enabled()) return false;
        if (ClipsOut(Inspect(o), point)) return false;
    }
    return true;
}

// Gives the nearest object, from the starting one upwards, with an active component that handles
// I. It returns the object, not the component, since Execute then calls every such handler on it.
// A null start gives null.
template <class I>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
    return nullptr;
}

// Every enabled component of the target that handles I, until one of them destroys the target.
template <class I, class F>
void Execute(const Ref<SceneObject>& target, F&& call) {
    SceneObject* o = target.Get();
    if (!o) return;
    // Goes by index and reads the list again each time, because a handler may add or remove
    // components during the loop.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        // Checked at each step, so a component disabled by an earlier handler is passed over.
        if (!c->isActiveAndEnabled()) continue;
        if (I* h = dynamic_cast<I*>(c)) call(*h);
        if (!target.Get()) return;
    }
}

Selectable* SelectableAbove(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent())
        if (Selectable* s = o->Get<Selectable>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : m_input(world.System<InputSystem>()) {
    // Growing the list moves its entries and ends references to them; NewPointer is where entries
    // are added.
    m_pointers.reserve(12);
}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Current() {
    return World::Current().System<EventSystem>();
}

EventSystem* EventSystem::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<EventSystem>() : nullptr;
}

SceneObject* EventSystem::Raycast(const Vector2& point) const {
    // Screen-space canvases are in front of the scene and so of every world-space canvas.
    const auto& canvases = UiRegistry::Canvases();
    auto visitCanvas = [&](const Canvas* c, const Probe& probe, Hit& best) {
        const bool root = c->isRootCanvas();
        if (!root && !c->overrideSorting) return;  // visited with the canvas above it
        SceneObject* o = c->sceneObject();
        const SceneObject* parent = o->parent();
        if (!root && !ShownFromAbove(parent, probe)) return;
        // Visit starts at the canvas's own object, so the groups above it are combined here and
        // passed in.
        const bool blocks = parent ? CanvasGroup::AllowsPointers(parent) : true;
        // Only roots and self-sorting canvases get this far, so the canvas's own sortingOrder is
        // the one in force.
        Visit(o, o, probe, blocks, c->sortingOrder, best);
    };
    // Shared by all screen-space canvases, so their sorting orders compete with each other.
    Hit best;
    const Probe screen{point, nullptr};
    bool anyWorld = false;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        if (canvases[i]->rootCanvas()->isScreenSpace())
            visitCanvas(canvases[i], screen, best);
        else
            anyWorld = true;
    }
    if (best.object || !anyWorld) return best.object;

    Ray ray;
    if (!PointerRay(point, ray)) return nullptr;
    const Probe world{point, &ray};
    SceneObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        if (canvases[i]->rootCanvas()->isScreenSpace()) continue;
        // A new hit for each canvas: sorting orders decide within this visit, and distance decides
        // between visits.
        Hit hit;
        visitCanvas(canvases[i], world, hit);
        float distance = 0.0f;
        // Visit only picks objects with a RectTransform, so the dereference holds. The distance is
        // that of the element hit, not of the canvas plane.
        if (!hit.object || !RayHitsRect(*hit.object->Get<RectTransform>(), ray, &distance)) continue;
        if (!nearest || distance < nearestDistance) {
            nearest = hit.object;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    // Negative ids stand for the mouse, whose buttons are tracked as -1, -2 and -3; other ids are
    // looked up as touches.
    if (pointerId < 0) {
        const bool simulated = m_input.simulateMouseWithTouches() && !m_input.touches().empty();
        if (!m_input.mousePresent() && !simulated) return false;
        return Raycast(m_input.mousePosition()) != nullptr;
    }
    const Touch* t = m_input.FindTouch(pointerId);
    return t && Raycast(t->position) != nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = m_selected.Get();
    if (old == selectable) return;
    // Stored before the callbacks, so that OnDeselect already sees the new selection and may
    // change it again.
    m_selected = selectable;
    if (old) old->OnDeselect();
    // Skipped when OnDeselect selected something else or destroyed the new widget.
    if (selectable && m_selected.Get() == selectable) selectable->OnSelect();
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (Pointer& p : m_pointers)
        if (p.id == id) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
    for (const Pointer& p : m_pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// Reuses the slot of a released pointer, cleared of its old data, before adding one.
// ProcessPointer calls it only when no slot has the id, so ids stay unique.
EventSystem::Pointer& EventSystem::NewPointer(int id) {
    for (Pointer& p : m_pointers)
        if (!p.down) {
            p = Pointer{};
            p.id = id;
            return p;
        }
    m_pointers.push_back(Pointer{});
    m_pointers.back().id = id;
    return m_pointers.back();
}

bool EventSystem::IsPointerDown(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p && p->down;
}

SceneObject* EventSystem::PressedObject(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    // Null also for a pointer that is down where nothing handles the press, or whose press was
    // ended by a drag.
    return p && p->down ? p->press.Get() : nullptr;
}

void EventSystem::Press(Pointer& p, const Vector2& position) {
    SceneObject* hit = Raycast(position);
    PointerEventData& e = p.data;
    e.pointerId = p.id;
    e.position = e.pressPosition = position;
    e.delta = e.scrollDelta = Vector2(0.0f);
    e.dragging = false;
    e.eligibleForClick = true;
    e.hit = hit;
    // Pressing anywhere but the selected widget drops the selection; the widget pressed selects
    // itself if it takes the press.
    if (e.isPrimary() && m_selected.Get() != SelectableAbove(hit)) SetSelected(nullptr);
    // The three handlers are looked up separately and may be different objects: a press on a click
    // handler inside a draggable area stores the inner object for the click and the outer one for
    // the drag.
    p.press = FindHandler<IPointerDownHandler>(hit);
    p.click = FindHandler<IPointerClickHandler>(hit);
    p.drag = FindHandler<IDragHandler>(hit);
    // Without a press handler the click handler is reported as the pressed object.
    e.pointerPress = p.press ? p.press : p.click;
    e.pointerDrag = p.drag;
    p.useThreshold = true;
    // One handler that does not want the threshold turns it off for the whole gesture.
    Execute<IDragHandler>(p.drag,
                          [&](IDragHandler& h) { p.useThreshold = p.useThreshold && h.usesDragThreshold(); });
    // Set before the handlers run, so IsPointerDown is already true inside OnPointerDown.
    p.down = true;
    Execute<IPointerDownHandler>(p.press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

// Ends a gesture in a fixed order: pointer up, click, end of drag. A cancelled one skips the click
// but still sends the other two, so that handlers can undo what the press or drag began.
void EventSystem::Release(Pointer& p, bool canceled) {
    PointerEventData& e = p.data;
    p.down = false;
    Execute<IPointerUpHandler>(p.press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (!canceled && e.eligibleForClick && p.click) {
        // The click needs the release to find the same click handler as the press. The ray is cast
        // again after OnPointerUp, which may have changed what lies there.
        e.hit = Raycast(e.position);
        if (p.click == FindHandler<IPointerClickHandler>(e.hit.Get()))
            Execute<IPointerClickHandler>(p.click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) Execute<IEndDragHandler>(p.drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.eligibleForClick = false;
    // Dropping the handlers keeps a later move of this pointer from reaching them.
    p.press.Reset();
    p.click.Reset();
    p.drag.Reset();
}

void EventSystem::ProcessPointer(int id, PointerButton button, const Vector2& position, bool wentDown,
                                 bool wentUp, bool canceled) {
    Pointer* p = FindPointer(id);
    if (wentDown) {
        // A second press without a release in between first ends the old gesture as cancelled.
        if (p && p->down) Release(*p, true);
        if (!p) p = &NewPointer(id);
        p->data.button = button;
        Press(*p, position);
    }
    // A pointer that is not held sends nothing, so plain mouse movement ends here.
    if (!p || !p->down) return;
    p->seen = true;
    PointerEventData& e = p->data;
    // Taken before the position is overwritten. In the call that presses, both are equal and the
    // delta is zero.
    e.delta = position - e.position;
    e.position = position;
    if (p->drag && !e.dragging) {
        const float threshold = pixelDragThreshold;
        const bool moved = p->useThreshold
                               ? Math::SqrMagnitude(position - e.pressPosition) >= threshold * threshold
                               : e.delta != Vector2(0.0f);
        if (moved) {
            e.dragging = true;
            Execute<IBeginDragHandler>(p->drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // A drag taken by another object than the pressed one ends the press and the click.
            if (p->press != p->drag) {
                Execute<IPointerUpHandler>(p->press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                e.eligibleForClick = false;
                p->press.Reset();
                e.pointerPress.Reset();
            }
        }
    }
    // Runs in the same call as OnBeginDrag too, but the delta covers only the latest step, not the
    // way since the press.
    if (e.dragging && e.delta != Vector2(0.0f))
        Execute<IDragHandler>(p->drag, [&](IDragHandler& h) { h.OnDrag(e); });
    // Comes last, so a press and release reported together still make a complete click.
    if (wentUp) Release(*p, canceled);
}

void EventSystem::SampleInput() {
    // Done first so that the hit tests below use current rectangles.
    Canvas::UpdateLayouts();
    for (Pointer& p : m_pointers)
        p.seen = false;
    const auto touches = m_input.touches();
    // While there are touches the mouse is not read, so a held mouse button is released as
    // cancelled further down.
    if (!touches.empty()) {
        for (const Touch& t : touches)
            ProcessPointer(t.fingerId, PointerButton::Left, t.position, t.phase == TouchPhase::Began,
                           !t.isActive(), t.phase == TouchPhase::Cancelled);
    } else if (m_input.mousePresent()) {
        const Vector2 mouse = m_input.mousePosition();
        for (int b = 0; b < 3; ++b) {
            const KeyCode key = MouseButtonKey(b);
            // Each button is a pointer of its own: b = 0, 1, 2 becomes -1, -2, -3, apart from the
            // touch ids.
            ProcessPointer(-1 - b, static_cast<PointerButton>(b), mouse, m_input.GetKeyDown(key),
                           m_input.GetKeyUp(key), false);
        }
        if (m_input.mouseScrollDelta() != Vector2(0.0f)) {
            // Scrolling uses event data of its own and leaves the held pointers' data alone.
            PointerEventData e;
            e.position = mouse;
            e.scrollDelta = m_input.mouseScrollDelta();
            e.hit = Raycast(mouse);
            const Ref<SceneObject> target(FindHandler<IScrollHandler>(e.hit.Get()));
            Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
        }
    }
    // A pointer that stopped being reported (the mouse gone, touches taking over) is let go.
    for (Pointer& p : m_pointers)
        if (p.down && !p.seen) Release(p, true);
    // After the pointers, so that a widget selected by a press already receives this frame's keys.
    ProcessKeys();
}

void EventSystem::ProcessKeys() {
    Selectable* s = m_selected.Get();
    if (!s || !s->isActiveAndEnabled()) return;
    const bool submit = m_input.GetKeyDown(KeyCode::Return) || m_input.GetKeyDown(KeyCode::KeypadEnter);
    // A focused field takes the typing and ends the method here, so arrow keys do not move the
    // selection away from it.
    if (auto* field = dynamic_cast<InputField*>(s); field && field->isFocused()) {
        field->ProcessTyping(m_input.inputString(), m_input.GetKeyDown(KeyCode::Backspace), submit);
        return;
    }
    if (!sendNavigationEvents) return;
    Selectable* next = nullptr;
    // One step at most: with several arrows pressed at once, left goes before right, up and down.
    if (m_input.GetKeyDown(KeyCode::LeftArrow))
        next = s->FindSelectableOnLeft();
    else if (m_input.GetKeyDown(KeyCode::RightArrow))
        next = s->FindSelectableOnRight();
    else if (m_input.GetKeyDown(KeyCode::UpArrow))
        next = s->FindSelectableOnUp();
    else if (m_input.GetKeyDown(KeyCode::DownArrow))
        next = s->FindSelectableOnDown();
    // Moving the selection uses up the frame: a submit pressed together with an arrow is not sent.
    if (next) {
        SetSelected(next);
        return;
    }
    if (submit) s->OnSubmit();
}

void EventSystem::LateFrame() {
    // Catches layout changes made since SampleInput.
    Canvas::UpdateLayouts();
}

}  // namespace Platform

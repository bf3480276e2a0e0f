/*
 * Turns one raw device sample per frame into the key, mouse, touch and axis state that the query
 * methods read. SampleInput saves last frame's held keys, takes a new frame from the source, then
 * works out touches, mouse and axes in that order, because the mouse may follow a touch and the
 * axes read both keys and mouse movement. Edges come from comparing this frame's stored state with
 * the last one's. Named queries go through Entries, which finds the settings entries sharing a
 * name, and combine their states.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

const Touch* FindIn(const std::vector<Touch>& list, int fingerId) {
    for (const Touch& t : list)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

}  // namespace

InputSystem::InputSystem(World& world) : m_world(world) {
    SetSettings(InputSettings::Defaults());
    m_touches.reserve(10);
    m_previousTouches.reserve(10);
    m_frame.touches.reserve(10);
}

InputSystem::~InputSystem() = default;

// The old source is destroyed. Held state is left alone until the next sample, where keys the new
// source does not report give their up edges.
void InputSystem::SetSource(std::unique_ptr<IInputSource> source) {
    m_source = std::move(source);
}

// Resets the axis states: ramps restart from 0, and a button whose key stays down gives a new down
// edge at the next sample. Unknown names may be logged again, as they are checked against
// different settings.
void InputSystem::SetSettings(InputSettings settings) {
    m_settings = std::move(settings);
    m_axes.assign(m_settings.axes.size(), AxisState{});
    m_byName.resize(m_settings.axes.size());
    for (std::size_t i = 0; i < m_byName.size(); ++i)
        m_byName[i] = static_cast<int>(i);
    // Entries sharing a name become neighbours, as the binary search in Entries needs, and the
    // stable sort keeps them in settings order.
    std::stable_sort(m_byName.begin(), m_byName.end(),
                     [&](int a, int b) { return m_settings.axes[a].name < m_settings.axes[b].name; });
    m_reportedUnknown.clear();
}

void InputSystem::SampleInput() {
    ++m_samples;
    const float dt = m_world.clock().unscaledDeltaTime;
    m_frame.Clear();
    // Clear leaves the position alone, so it is set here: a source that writes none then reports
    // no movement.
    m_frame.mousePosition = m_mousePosition;
    if (m_source) m_source->Sample(m_frame);

    // Must run before m_held is overwritten. The saved set includes a mouse button held by a
    // touch, so that button gets its up edge too.
    m_previousHeld = m_held;
    // A press released again before this sample still counts as held for this one frame.
    m_held = m_frame.held | m_frame.pressed;
    // None is not a key; left set, it would make anyKey true.
    m_held.reset(static_cast<std::size_t>(KeyCode::None));
    SampleTouches(dt);

    m_mousePresent = m_frame.mousePresent;
    Vector2 mouse = m_mousePosition;
    if (Finite(m_frame.mousePosition))
        mouse = m_frame.mousePosition;
    else
        Log::Error("Input: the mouse position must be finite; keeping the previous one");
    if (m_simulateMouse && !m_touches.empty()) {
        // A touch that is no longer active still places the mouse but does not hold the button, so
        // the button goes up at the touch's last position.
        const Touch& first = m_touches.front();
        mouse = first.position;
        if (first.isActive()) m_held.set(static_cast<std::size_t>(KeyCode::Mouse0));
    }
    // The first sample has nothing to compare with: a mouse at (400, 300) would otherwise report a
    // jump of that size from the initial (0, 0).
    m_mouseDelta = m_samples > 1 ? mouse - m_mousePosition : Vector2(0.0f);
    m_mousePosition = mouse;
    m_scrollDelta = Finite(m_frame.scrollDelta) ? m_frame.scrollDelta : Vector2(0.0f);
    m_text = m_frame.text;
    for (std::size_t i = 0; i < m_joystick.size(); ++i) {
        const float v = m_frame.joystickAxes[i];
        // The finite test is needed because std::clamp lets NaN through.
        m_joystick[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    UpdateAxes(dt);
}

// Builds the list in three steps: ends held over from last frame, fingers the source reports, then
// fingers that vanished. Each finger gets one entry, so an earlier step wins over a later one.
void InputSystem::SampleTouches(float dt) {
    std::swap(m_previousTouches, m_touches);
    m_touches.clear();
    // Fingers that went down and up between two samples began last frame and end now.
    for (Touch t : m_pendingEnds) {
        t.deltaPosition = Vector2(0.0f);
        t.deltaTime = dt;
        m_touches.push_back(t);
    }
    m_pendingEnds.clear();
    for (const RawTouch& r : m_frame.touches) {
        if (!Finite(r.position)) {
            Log::Error("Input: touch " + std::to_string(r.fingerId) + " has no finite position; ignored");
            continue;
        }
        // This also skips a finger whose held-over end was just added; if it is still down at the
        // next sample, it begins a new touch then.
        if (FindIn(m_touches, r.fingerId)) continue;  // one entry per finger and frame
        const Touch* before = FindIn(m_previousTouches, r.fingerId);
        // A finished touch is not continued: the same id coming back starts again with Began.
        if (before && !before->isActive()) before = nullptr;
        Touch t;
        t.fingerId = r.fingerId;
        t.position = r.position;
        t.deltaTime = dt;
        if (before) {
            t.deltaPosition = r.position - before->position;
            if (r.state == RawTouch::State::Down)
                t.phase = t.deltaPosition == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
            else
                t.phase = r.state == RawTouch::State::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
        } else {
            t.phase = TouchPhase::Began;
            // Began and the end must fall in separate frames. A new finger 3 reported as Up gets
            // Began now and Ended, at the same position, in the next frame.
            if (r.state != RawTouch::State::Down) {
                Touch end = t;
                end.phase = r.state == RawTouch::State::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
                m_pendingEnds.push_back(end);
            }
        }
        m_touches.push_back(t);
    }
    // A finger the source stopped reporting without lifting it is lost.
    for (const Touch& p : m_previousTouches)
        if (p.isActive() && !FindIn(m_touches, p.fingerId)) {
            // The last known position is kept. A finger whose report was dropped above for a
            // position that is not finite ends here as well.
            Touch t = p;
            t.phase = TouchPhase::Cancelled;
            t.deltaPosition = Vector2(0.0f);
            t.deltaTime = dt;
            m_touches.push_back(t);
        }
}

// Joystick and mouse entries take their value directly and never count as held; key entries ramp.
// With sensitivity 3 and a dt of 0.1, a held positive key gives 0.3, 0.6, 0.9, then 1, while raw
// is 1 at once.
void InputSystem::UpdateAxes(float dt) {
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        const InputAxis& a = m_settings.axes[i];
        AxisState& s = m_axes[i];
        s.wasHeld = s.held;
        if (a.type == InputAxisType::Joystick) {
            // The left stick: axis x or y, with the axis's dead zone.
            float v = m_joystick[a.axis == MouseAxis::Y ? 1 : 0];
            if (std::fabs(v) < a.dead) v = 0.0f;
            s.value = s.raw = a.invert ? -v : v;
            s.held = false;
            continue;
        }
        if (a.type == InputAxisType::MouseMovement) {
            float v = a.axis == MouseAxis::X   ? m_mouseDelta.x
                      : a.axis == MouseAxis::Y ? m_mouseDelta.y
                                               : m_scrollDelta.y;
            // There is no dt factor, since the delta is already the movement of one whole frame.
            v *= a.sensitivity;
            s.value = s.raw = a.invert ? -v : v;
            s.held = false;
            continue;
        }
        const bool positive = GetKey(a.positiveButton) || GetKey(a.altPositiveButton);
        const bool negative = GetKey(a.negativeButton) || GetKey(a.altNegativeButton);
        s.held = positive || negative;
        // Opposite keys cancel out: 1 - 1 gives 0, so the value falls back by gravity although the
        // entry still counts as held.
        float target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        if (a.invert) target = -target;
        s.raw = target;
        if (target != 0.0f) {
            // With snap, reversing from 0.8 starts at 0 rather than ramping down first, so at
            // sensitivity 3 and a dt of 0.1 this frame already gives -0.3.
            if (a.snap && s.value != 0.0f && Math::Sign(s.value) != Math::Sign(target)) s.value = 0.0f;
            s.value = Math::MoveTowards(s.value, target, a.sensitivity * dt);
        } else {
            s.value = Math::MoveTowards(s.value, 0.0f, a.gravity * dt);
        }
    }
}

// The span points into m_byName and so holds only until SetSettings is called again.
std::span<const int> InputSystem::Entries(std::string_view name) const {
    const auto less = [&](int i, std::string_view n) {
        return std::string_view(m_settings.axes[i].name) < n;
    };
    const auto first = std::lower_bound(m_byName.begin(), m_byName.end(), name, less);
    auto last = first;
    while (last != m_byName.end() && m_settings.axes[*last].name == name)
        ++last;
    // Remembering the reported names keeps a query made every frame from filling the log.
    if (first == last &&
        std::find(m_reportedUnknown.begin(), m_reportedUnknown.end(), name) == m_reportedUnknown.end()) {
        m_reportedUnknown.emplace_back(name);
        Log::Error("Input: no axis or button named '" + std::string(name) +
                   "' in the project's input settings");
    }
    return {m_byName.data() + (first - m_byName.begin()), static_cast<std::size_t>(last - first)};
}

// Searches the settings directly instead of calling Entries, so that asking about a missing name
// logs nothing.
bool InputSystem::HasInput(std::string_view name) const {
    return std::any_of(m_settings.axes.begin(), m_settings.axes.end(),
                       [&](const InputAxis& a) { return a.name == name; });
}

// The entry furthest from 0 wins, not the sum: 0.3 from keys and -0.8 from a stick give -0.8. On a
// tie the entry earlier in the settings is kept.
float InputSystem::GetAxis(std::string_view name) const {
    float best = 0.0f;
    for (int i : Entries(name)) {
        float v = m_axes[i].value;
        if (std::fabs(v) < m_settings.axes[i].dead) v = 0.0f;
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// No dead zone is applied here, though joystick entries already had theirs applied in UpdateAxes.
float InputSystem::GetAxisRaw(std::string_view name) const {
    float best = 0.0f;
    for (int i : Entries(name))
        if (std::fabs(m_axes[i].raw) > std::fabs(best)) best = m_axes[i].raw;
    return best;
}

bool InputSystem::GetButton(std::string_view name) const {
    for (int i : Entries(name))
        if (m_axes[i].held) return true;
    return false;
}

// Edges belong to entries, not names: a second key of the same entry gives no new edge while the
// first is held, but another entry with the same name does.
bool InputSystem::GetButtonDown(std::string_view name) const {
    for (int i : Entries(name))
        if (m_axes[i].held && !m_axes[i].wasHeld) return true;
    return false;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    for (int i : Entries(name))
        if (!m_axes[i].held && m_axes[i].wasHeld) return true;
    return false;
}

// The pointer is into this frame's list, so it must not be kept past the next sample.
const Touch* InputSystem::FindTouch(int fingerId) const {
    return FindIn(m_touches, fingerId);
}

}  // namespace Platform

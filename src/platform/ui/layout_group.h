#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/alignment.h"

namespace Platform {

class RectTransform;

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Places the active children (with a RectTransform) of its object inside its own rectangle less
// the padding, in sibling order. Placed children are anchored to the group's upper-left corner.
// The event system applies layouts before handling pointers and at the end of every frame, outer
// groups before inner ones, skipping a group when nothing it depends on has changed (its
// settings, its children and their order, any element's geometry, the screen);
// Canvas::ForceUpdateCanvases applies every layout at once.
class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    virtual void ApplyLayout() = 0;
    // Applies the layout if something it depends on changed since it last did, or if forced.
    void Refresh(bool force);

    // Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // A digest of the settings; subclasses mix in their own.
    virtual uint64_t SettingsDigest() const;
    static uint64_t Mix(uint64_t digest, float value);
    static uint64_t Mix(uint64_t digest, uint64_t value);

    int ChildCount() const;
    template <class F>
    void ForEachChild(F&& f) const;
    // Puts the child's upper-left corner at `topLeft` (from the group's upper-left corner, y
    // downwards) with the given size.
    static void Place(RectTransform& child, const Vector2& topLeft, const Vector2& size);

private:
    uint64_t ChildrenDigest() const;
    bool m_registered = false;
    bool m_applied = false;
    uint64_t m_appliedEpoch = 0;
    uint32_t m_appliedScreen = 0;
    uint64_t m_appliedChildren = 0;
    uint64_t m_appliedSettings = 0;
};

// A row (horizontal) or a column (vertical) of children, `spacing` apart. Controlling a size makes
// the group set it: along the line the children share the room equally, across it they fill it.
// Children that keep their size along the line are aligned as a block by childAlignment, or, with
// childForceExpand on that axis, spread out, each aligned within an equal share of the room.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    void Arrange(int axis);
    uint64_t SettingsDigest() const override;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    void ApplyLayout() override { Arrange(0); }
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    void ApplyLayout() override { Arrange(1); }
};

}  // namespace Platform

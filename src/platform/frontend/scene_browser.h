#pragma once

#include <string>

#include "platform/scene/object.h"

namespace Platform {

class SceneObject;
class World;
struct FieldInfo;
struct ValueType;
struct RenderStats;

// The debug inspector over the running game (F1): the scene tree, the selected object's
// components with their fields as the reflection registry describes them, and the frame's time,
// draw calls and heap use. Plain fields (numbers, text, switches, enums, vectors, colours) are
// editable while the game runs and go through the field's own setter; references, records and
// lists are shown. Drawn with Dear ImGui's own widgets, in the frame the window has begun.
class Inspector {
public:
    bool open = false;

    void Draw(World& world, const RenderStats& stats, float frameSeconds);
    SceneObject* selected() const { return m_selected.Get(); }
    void Select(SceneObject* object) { m_selected = Ref<SceneObject>(object); }

private:
    void DrawTree(const SceneObject& object);
    void DrawSelected();
    // One field of an object: editable when it is a plain value.
    void DrawField(const FieldInfo& field, void* owner);
    // A value read-only (records, lists and references inside them).
    void ShowValue(const char* label, const ValueType& type, const void* value, int depth);

    Ref<SceneObject> m_selected;
};

}  // namespace Platform

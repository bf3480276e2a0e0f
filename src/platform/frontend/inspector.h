#pragma once

#include "platform/scene/object.h"

namespace Platform {

class SceneObject;
class World;
struct RenderStats;

// The debug inspector over the running game (F1): the scene tree, the selected object's
// components with their fields as the reflection registry describes them, editable while the
// game runs, and the frame's time, draw calls and heap counters. Drawn with Dear ImGui's own
// widgets, in the ImGui frame the window has begun.
class Inspector {
public:
    bool open = false;

    void Draw(World& world, const RenderStats& stats, float frameSeconds);

private:
    void DrawTree(const SceneObject& object);
    void DrawSelected();
    Ref<SceneObject> m_selected;
};

}  // namespace Platform

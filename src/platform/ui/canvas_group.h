#pragma once

#include "platform/scene/component.h"

namespace Platform {

class SceneObject;

// Settings shared by every element under an object: how opaque they are drawn, whether their
// widgets can be used, and whether they take pointers at all (a group that does not lets
// pointers through to whatever lies behind). A group that ignores parent groups starts afresh.
// Non-interactable widgets still take pointers: they block what lies behind them.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined verdict of the enabled groups on the object and above it.
    static bool AllowsInteraction(const SceneObject* object);
    static bool AllowsPointers(const SceneObject* object);
    static float CombinedAlpha(const SceneObject* object);
};

}  // namespace Platform

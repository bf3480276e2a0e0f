/*
 * Combines the enabled groups from an object upwards into one answer. The walk ends at the first
 * refusal or at a group that ignores its parents.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"

namespace Platform {

namespace {

template <class F>
void ForEachGroup(const SceneObject* object, F&& f) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        const CanvasGroup* g = o->Get<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // That group still counts itself: alpha 0.5 on it and 0.2 above give 0.5.
        if (!f(*g) || g->ignoreParentGroups) return;
    }
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    bool allowed = true;
    // The assigned value is also returned, so false stops the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsPointers(const SceneObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const SceneObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= Math::Clamp01(g.alpha);
        return true;
    });
    return alpha;
}

}  // namespace Platform

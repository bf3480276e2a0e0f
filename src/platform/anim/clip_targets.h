#pragma once

#include <vector>

#include "platform/scene/object.h"

namespace Platform {

class AnimationClip;
class Transform;

// The transforms a clip drives below a root, kept as references: looked up when first needed (a
// model built when its object was created is there by then) and again when one of them has gone
// (the model was built again), or when asked for another clip. Nothing is allocated once warm.
class ClipTargets {
public:
    // Forgets the lookup; the next Resolve looks up again.
    void Reset() {
        m_targets.clear();
        m_found = -1;
        m_clip = nullptr;
    }
    // The targets of `clip` below `root`, in its curves-then-tracks order, null where a path
    // names nothing; valid until the next call.
    const std::vector<Transform*>& Resolve(const AnimationClip& clip, Transform& root);

private:
    Ref<AnimationClip> m_clip;  // the clip looked up for
    std::vector<Ref<Transform>> m_targets;
    std::vector<Transform*> m_scratch;
    int m_found = -1;  // targets there when looked up; -1: not looked up yet
};

}  // namespace Platform

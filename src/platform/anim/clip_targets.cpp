/*
 * Caches the transforms a clip drives and looks them up again when the cache no longer fits.
 */
#include "platform/anim/clip_targets.h"

#include "platform/anim/animation_clip.h"
#include "platform/scene/transform.h"

namespace Platform {

const std::vector<Transform*>& ClipTargets::Resolve(const AnimationClip& clip, Transform& root) {
    m_scratch.clear();
    int alive = 0;
    for (const Ref<Transform>& t : m_targets) {
        m_scratch.push_back(t.Get());
        alive += m_scratch.back() ? 1 : 0;
    }
    // Paths that named nothing are not counted in m_found: with two of three found, two alive
    // still make a full set.
    if (m_found >= 0 && alive == m_found && m_clip == &clip) return m_scratch;
    clip.ResolveTargets(root, m_scratch);
    m_clip = const_cast<AnimationClip*>(&clip);
    m_targets.clear();
    m_found = 0;
    for (Transform* t : m_scratch) {
        m_targets.emplace_back(t);
        m_found += t ? 1 : 0;
    }
    return m_scratch;
}

}  // namespace Platform

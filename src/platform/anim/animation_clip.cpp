#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace Platform {

void AnimationClip::AddEvent(AnimationEvent e) {
    auto at = std::upper_bound(m_events.begin(), m_events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    m_events.insert(at, std::move(e));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    m_events = std::move(events);
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimationClip::AddCurve(std::string path, AnimatedProperty property, Curve curve) {
    curves.push_back(ClipCurve{std::move(path), property, std::move(curve)});
}

void AnimationClip::ResolveTargets(Transform& root, std::vector<Transform*>& out) const {
    out.clear();
    for (const ClipCurve& c : curves)
        out.push_back(c.path.empty() ? &root : root.Find(c.path));
}

void AnimationClip::Sample(Transform& root, float time, float weight) const {
    std::vector<Transform*> targets;
    ResolveTargets(root, targets);
    Sample(targets, time, weight);
}

void AnimationClip::Sample(const std::vector<Transform*>& targets, float time, float weight) const {
    const std::size_t n = std::min(targets.size(), curves.size());
    for (std::size_t i = 0; i < n; ++i) {
        Transform* t = targets[i];
        if (!t || !t->IsAlive()) continue;
        const ClipCurve& c = curves[i];
        const float v = c.curve.Evaluate(time);
        const int axis = static_cast<int>(c.property) % 3;
        switch (static_cast<int>(c.property) / 3) {
            case 0: {
                Vector3 p = t->localPosition();
                p[axis] = Math::LerpUnclamped(p[axis], v, weight);
                t->SetLocalPosition(p);
                break;
            }
            case 1: {
                Vector3 e = t->localEulerAngles();
                e[axis] = Math::LerpAngle(e[axis], v, weight);
                t->SetLocalEulerAngles(e);
                break;
            }
            default: {
                Vector3 s = t->localScale();
                s[axis] = Math::LerpUnclamped(s[axis], v, weight);
                t->SetLocalScale(s);
                break;
            }
        }
    }
}

}  // namespace Platform

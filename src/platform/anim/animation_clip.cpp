/*
 * Stores a clip's events, curves and tracks, and applies the curves and tracks to a hierarchy at a
 * given time. ResolveTargets turns paths into transforms, one slot per curve and then one per
 * track, and Sample relies on exactly that order to pair slots with their data. For a track,
 * Locate finds the keys around the time and SampleVector or SampleRotation blends them. The result
 * is then mixed by weight into what the transform holds.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"

namespace Platform {

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound finds the place after all events of equal time, so events sharing a time keep
    // the order in which they were added. Adding 0.5 to 0.2, 0.5, 0.9 inserts at index 2.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    m_events.insert(at, std::move(e));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    m_events = std::move(events);
    // Stable, so that events with equal times keep their given order, as in AddEvent.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimationClip::AddCurve(std::string path, AnimatedProperty property, Curve curve) {
    curves.push_back(ClipCurve{std::move(path), property, std::move(curve)});
}

namespace {

// The key span holding `time`: keys i and i + 1 with the share of the way between them (0 at or
// before the first key, 1 at or after the last).
struct Span {
    std::size_t i = 0;
    float share = 0.0f;
};

// Finds the key at or before the time and how far the time lies towards the next. For times 0, 1,
// 3 and time 2, upper_bound gives index 2, so i is 1 and the share (2 - 1) / 2 = 0.5. Before the
// first key and from the last key on the share is 0, so callers do not read past the last key.
Span Locate(const std::vector<float>& times, float time, TrackInterpolation interpolation) {
    if (times.size() < 2 || time <= times.front()) return {};
    if (time >= times.back()) return {times.size() - 1, 0.0f};
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    // Clamped, so that times out of order (content not checked yet) still read inside the keys.
    const std::size_t i =
        std::clamp<std::size_t>(static_cast<std::size_t>(after - times.begin()), 1, times.size() - 1) - 1;
    if (interpolation == TrackInterpolation::Step) return {i, 0.0f};
    const float gap = times[i + 1] - times[i];
    // Two keys at the same time give a gap of 0, which must not be divided by.
    return {i, gap > 0.0f ? (time - times[i]) / gap : 0.0f};
}

}  // namespace

bool TransformTrack::HasEveryValue() const {
    return !times.empty() && values.size() == times.size() * static_cast<std::size_t>(components());
}

bool TransformTrack::IsWellFormed() const {
    if (!HasEveryValue()) return false;
    // Equal neighbouring times are allowed, falling ones are not. NaN needs the isfinite test, as
    // comparisons with it are false.
    for (std::size_t i = 0; i < times.size(); ++i)
        if (!std::isfinite(times[i]) || (i > 0 && times[i] < times[i - 1])) return false;
    return true;
}

Vector3 TransformTrack::SampleVector(float time) const {
    const Span s = Locate(times, time, interpolation);
    // Needs HasEveryValue to hold, since the index is not checked here. The next key, a[3] to
    // a[5], is read only when the share is above 0.
    const float* a = &values[s.i * 3];
    const Vector3 from(a[0], a[1], a[2]);
    if (s.share <= 0.0f) return from;
    return Math::LerpUnclamped(from, Vector3(a[3], a[4], a[5]), s.share);
}

Quaternion TransformTrack::SampleRotation(float time) const {
    const Span s = Locate(times, time, interpolation);
    const float* a = &values[s.i * 4];
    // Each key stores its fourth component last, but the constructor takes it first.
    const Quaternion from(a[3], a[0], a[1], a[2]);
    if (s.share <= 0.0f) return from;
    return Math::Slerp(from, Quaternion(a[7], a[4], a[5], a[6]), s.share);
}

void AnimationClip::ResolveTargets(Transform& root, std::vector<Transform*>& out) const {
    out.clear();
    // A path that finds nothing still takes a slot; skipping it would shift every later target
    // onto the wrong curve or track.
    for (const ClipCurve& c : curves)
        out.push_back(c.path.empty() ? &root : root.Find(c.path));
    for (const TransformTrack& t : tracks)
        out.push_back(t.path.empty() ? &root : root.Find(t.path));
}

void AnimationClip::Sample(Transform& root, float time, float weight) const {
    std::vector<Transform*> targets;
    ResolveTargets(root, targets);
    Sample(targets, time, weight);
}

void AnimationClip::Sample(const std::vector<Transform*>& targets, float time, float weight) const {
    // Tracks come first, so a curve on the same property is mixed over the track's result. With 2
    // curves and 3 tracks, targets 2 to 4 belong to tracks 0 to 2; the two bounds cope with a
    // target list of another length.
    for (std::size_t i = curves.size(); i < targets.size() && i - curves.size() < tracks.size(); ++i) {
        Transform* t = targets[i];
        const TransformTrack& track = tracks[i - curves.size()];
        if (!t || !t->IsAlive() || !track.HasEveryValue()) continue;
        switch (track.target) {
            case TrackTarget::Translation:
                // The weight blends from the current value: 0.25 takes 10 towards 20 as far as
                // 12.5, and 1 replaces it.
                t->SetLocalPosition(
                    Math::LerpUnclamped(t->localPosition(), track.SampleVector(time), weight));
                break;
            case TrackTarget::Rotation:
                t->SetLocalRotation(
                    weight >= 1.0f ? track.SampleRotation(time)
                                   : Math::Slerp(t->localRotation(), track.SampleRotation(time), weight));
                break;
            case TrackTarget::Scale:
                t->SetLocalScale(Math::LerpUnclamped(t->localScale(), track.SampleVector(time), weight));
                break;
        }
    }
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
                // Only one axis changes and the other two are written back as read, so separate
                // curves for X, Y and Z add up.
                p[axis] = Math::LerpUnclamped(p[axis], v, weight);
                t->SetLocalPosition(p);
                break;
            }
            case 1: {
                Vector3 e = t->localEulerAngles();
                // Angles wrap at 360, so they go through LerpAngle instead of the straight blend
                // used for positions and scales.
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

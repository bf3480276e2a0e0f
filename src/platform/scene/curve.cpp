/*
 * Stores keys in time order and interpolates between neighbouring pairs from their values and
 * tangents. Evaluate finds its segment by binary search, so SetKeys and AddKey both keep the order
 * it depends on. Tangents are stored, not derived on the fly: after adding or removing keys, the
 * tangent setters must be called again if the slopes should follow the new neighbours.
 */
#include "platform/scene/curve.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Curve::Curve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void Curve::SetKeys(std::vector<Keyframe> keys) {
    m_keys = std::move(keys);
    // Stable, so keys sharing a time keep the order they were given in.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Constant(float t0, float t1, float value) {
    return Curve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Both inner tangents get the slope of the line, which makes the cubic straight: from (0, 0)
    // to (2, 4) the slope is 2, and Evaluate(1) gives 0.5 + 2 - 0.5 = 2.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return Curve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // NaN fails both range tests below and would make the search return end(), which must not be
    // dereferenced.
    if (std::isnan(time)) return m_keys.front().value;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // Time now lies strictly between the first and last keys, so the search finds a key that has a
    // predecessor.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // stepped
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time, while t runs from 0 to 1 across the segment; dt
    // converts between the two.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int Curve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0, 0});
}

int Curve::AddKey(const Keyframe& key) {
    // A key with an equal time goes after those already there: adding time 1 to times 0, 1, 1, 2
    // returns index 3.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

void Curve::RemoveKey(int index) {
    if (index >= 0 && index < length()) m_keys.erase(m_keys.begin() + index);
}

namespace {
float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt == 0.0f ? 0.0f : (b.value - a.value) / dt;
}
}  // namespace

void Curve::SetLinearTangents(int i) {
    if (i < 0 || i >= length()) return;
    Keyframe& k = m_keys[i];
    k.inTangent = i > 0 ? Slope(m_keys[i - 1], k) : 0.0f;
    k.outTangent = i + 1 < length() ? Slope(k, m_keys[i + 1]) : 0.0f;
}

void Curve::SetSmoothTangents(int i) {
    if (i < 0 || i >= length()) return;
    Keyframe& k = m_keys[i];
    float slope;
    // An inner key takes the slope between its neighbours, ignoring its own value: for (0, 0), (1,
    // 5), (2, 4) the middle tangents are 2. An end key uses its single segment.
    if (i > 0 && i + 1 < length())
        slope = Slope(m_keys[i - 1], m_keys[i + 1]);
    else if (i > 0)
        slope = Slope(m_keys[i - 1], k);
    else if (i + 1 < length())
        slope = Slope(k, m_keys[i + 1]);
    else
        slope = 0.0f;
    k.inTangent = k.outTangent = slope;
}

void Curve::SetAllLinear() {
    for (int i = 0; i < length(); ++i)
        SetLinearTangents(i);
}

void Curve::SetAllSmooth() {
    for (int i = 0; i < length(); ++i)
        SetSmoothTangents(i);
}

}  // namespace Platform

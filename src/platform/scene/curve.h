#pragma once

#include <vector>

namespace Platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A keyframed curve evaluated with cubic Hermite segments; before the first and after the last
// key it holds the end values.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float t0, float t1, float value);
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    // Adds a key keeping the keys sorted by time; returns its index.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    // Tangents of one key set to the straight lines to its neighbours, or to their smooth average.
    void SetLinearTangents(int index);
    void SetSmoothTangents(int index);
    void SetAllLinear();
    void SetAllSmooth();

    const std::vector<Keyframe>& keys() const { return m_keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(m_keys.size()); }
    friend bool operator==(const Curve&, const Curve&) = default;

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace Platform

#pragma once

#include <cstdint>

#include "platform/scene/math.h"

namespace Platform {

// A small, fast generator (xoshiro128**) whose sequence is the same on every machine.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0x5eed1234u) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextUInt();
    // Uniform in [0, 1).
    float NextFloat01();
    // [min, max) for integers; returns min when max <= min.
    int Range(int min, int max);
    // [min, max] for floats.
    float Range(float min, float max);

private:
    uint32_t m_s[4];
};

// The engine's global random source. Seedable so that a run repeats exactly.
class Random {
public:
    static void InitState(uint32_t seed);
    // Integers: max exclusive (min when max <= min). Floats: both inclusive.
    static int Range(int min, int max);
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static RandomGenerator& Generator();
};

}  // namespace Platform

/*
 * Produces repeatable pseudo-random numbers and shapes them into ranges, points and rotations.
 * Each draw goes through NextUInt, which advances four words of state. The static Random functions
 * share one generator, so a draw by one caller shifts the sequence for the next.
 */
#include "platform/scene/random.h"

namespace Platform {

namespace {
uint32_t SplitMix(uint32_t& x) {
    uint32_t z = (x += 0x9e3779b9u);
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    return z ^ (z >> 16);
}
// k must lie between 1 and 31, as a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
    uint32_t x = seed;
    for (uint32_t& s : m_s)
        s = SplitMix(x);
    // An all-zero state would yield zeros forever.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

float RandomGenerator::NextFloat01() {
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216, just below 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales by the high half of the product: for Range(0, 10), a draw of 0x80000000 gives 5.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float RandomGenerator::Range(float min, float max) {
    // 24 bits over [0, 1] inclusive of both ends.
    float t = static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

RandomGenerator& Random::Generator() {
    static RandomGenerator g;
    return g;
}

void Random::InitState(uint32_t seed) {
    Generator().Seed(seed);
}
int Random::Range(int min, int max) {
    return Generator().Range(min, max);
}
float Random::Range(float min, float max) {
    return Generator().Range(min, max);
}
float Random::value() {
    return Generator().Range(0.0f, 1.0f);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting the cube's corners keeps the points evenly spread.
        if (Math::SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (Math::SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float sq = Math::SqrMagnitude(p);
        // Points near the centre are redrawn to avoid dividing by almost zero.
        if (sq > 1e-6f) return p / std::sqrt(sq);
    }
}

Quaternion Random::rotation() {
    return Math::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace Platform

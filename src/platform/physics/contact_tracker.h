#pragma once

#include <cstdint>
#include <vector>

class btPersistentManifold;

namespace Platform::PhysicsInternal {

// A pair of colliders found touching in this step.
struct TouchingPair {
    uint64_t key = 0;  // PairKey of the two serials
    int first = -1;    // record slot with the lower serial
    int second = -1;
    uint32_t firstLife = 0;  // live generations of the two records when found
    uint32_t secondLife = 0;
    float distance = 0.0f;                           // smallest separation of the pair's contact points
    const btPersistentManifold* manifold = nullptr;  // valid until the world changes
    bool trigger = false;
};

// Receives what changed between two steps, in key order.
class ContactSink {
public:
    virtual ~ContactSink() = default;
    // Whether the record still holds the same live collider.
    virtual bool IsLive(int slot, uint32_t life) const = 0;
    virtual void PairEntered(const TouchingPair& pair) = 0;
    virtual void PairExited(const TouchingPair& pair) = 0;
};

// Remembers which pairs touched in the previous step and works out entries and exits. A pair
// whose collider left the physics (disabled, deactivated, destroyed) is forgotten without an
// exit; when the collider returns, its pairs enter again. Solid pairs enter within enterDistance
// and stay while Bullet keeps contact points for them; trigger pairs touch while they overlap.
class ContactTracker {
public:
    void Begin() { m_current.clear(); }
    void Add(const TouchingPair& pair) { m_current.push_back(pair); }
    void Finish(ContactSink& sink, float enterDistance);

    // Pairs touching after the last step.
    const std::vector<TouchingPair>& touching() const { return m_previous; }
    void Clear();

private:
    std::vector<TouchingPair> m_previous;  // sorted by key
    std::vector<TouchingPair> m_current;
    std::vector<TouchingPair> m_next;
};

}  // namespace Platform::PhysicsInternal

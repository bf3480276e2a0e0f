#pragma once

#include <cstdint>
#include <span>
#include <vector>

class btPersistentManifold;

namespace Platform::PhysicsInternal {

// A pair of colliders found touching in this step.
struct TouchingPair {
    uint64_t key = 0;  // PairKey of the two serials
    int first = -1;    // record slot with the lower serial
    int second = -1;
    uint32_t firstLife = 0;  // the lives of the two colliders (see Record::life)
    uint32_t secondLife = 0;
    float distance = 0.0f;                           // smallest separation of the pair's contact points
    const btPersistentManifold* manifold = nullptr;  // valid until the world changes
    bool trigger = false;
};

// Receives what changed between two steps: exits, then entries, each in key order.
class ContactSink {
public:
    virtual ~ContactSink() = default;
    virtual void PairEntered(const TouchingPair& pair) = 0;
    virtual void PairExited(const TouchingPair& pair) = 0;
};

// Remembers which pairs touched in the previous step and works out entries and exits. A pair
// whose collider left the physics (disabled, deactivated, destroyed) ends without an exit; when
// the collider returns, its pairs enter again. Such pairs are told apart by the colliders' lives
// (lives[slot]: the life of a collider in the physics, 0 for one out of it), so that leaving costs
// the tracker nothing. Solid pairs enter within enterDistance and stay while Bullet keeps contact
// points for them; trigger pairs touch while they overlap. Nothing allocates once the buffers have
// grown to the largest step.
class ContactTracker {
public:
    void Begin() { m_current.clear(); }
    void Add(const TouchingPair& pair) { m_current.push_back(pair); }
    void Finish(ContactSink& sink, float enterDistance, std::span<const uint32_t> lives);

    // Pairs touching after the last step whose colliders are still in the physics.
    int TouchingCount(std::span<const uint32_t> lives) const;
    void Clear();

private:
    // Open addressing from pair key to index + 1 into the previous step's pairs (0: empty), the
    // key kept beside it so that a probe reads the table alone.
    struct Entry {
        uint64_t key = 0;
        uint32_t at = 0;
    };
    void Index(const std::vector<TouchingPair>& pairs);
    int Find(uint64_t key) const;
    static bool Current(const TouchingPair& p, std::span<const uint32_t> lives) {
        return p.first < static_cast<int>(lives.size()) && p.second < static_cast<int>(lives.size()) &&
               lives[static_cast<std::size_t>(p.first)] == p.firstLife &&
               lives[static_cast<std::size_t>(p.second)] == p.secondLife;
    }

    std::vector<TouchingPair> m_previous;
    std::vector<TouchingPair> m_current;
    std::vector<TouchingPair> m_next;
    std::vector<TouchingPair> m_entered;
    std::vector<TouchingPair> m_exited;
    std::vector<Entry> m_table;
    std::vector<uint8_t> m_seen;
    uint32_t m_mask = 0;
};

}  // namespace Platform::PhysicsInternal

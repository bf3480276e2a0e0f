#pragma once

#include <btBulletCollisionCommon.h>

#include <span>
#include <vector>

namespace Platform::PhysicsInternal {

// The broadphase pairs of each collider, told by Bullet's pair cache as it adds and removes them,
// so that a collider leaving the physics or changing its rules visits its own pairs only (the
// cache itself can only search all of them). Colliders are known by their record slot, which
// their Bullet objects hold as user index. Lists keep their room when they shrink: once warm,
// following the pairs allocates nothing.
class PairLinks final : public btOverlappingPairCallback {
public:
    struct Link {
        int other = -1;                      // slot of the other collider
        int back = -1;                       // where this link's twin sits in the other's list
        btBroadphaseProxy* proxy = nullptr;  // the other collider's proxy
    };

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher* dispatcher) override;
    // The hashed pair cache reports each pair it removes on its own.
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* /*proxy*/,
                                               btDispatcher* /*dispatcher*/) override {}

    std::span<const Link> Of(int slot) const {
        return slot >= 0 && slot < static_cast<int>(m_links.size())
                   ? std::span<const Link>(m_links[static_cast<std::size_t>(slot)])
                   : std::span<const Link>();
    }
    // Makes a collider's list with room for its usual pairs when the collider joins, so that its
    // first pairs in play do not allocate.
    // Triggers (ranges, volumes) overlap crowds and get more room.
    void Prepare(int slot, bool trigger) {
        std::vector<Link>& list = ListOf(slot);
        if (trigger && list.capacity() < kTriggerRoom) list.reserve(kTriggerRoom);
    }
    // Forgets one pair (when the cache did not have it, so that the lists stay true).
    void Unlink(int a, int b);

private:
    static constexpr std::size_t kInitialRoom = 16;
    static constexpr std::size_t kTriggerRoom = 128;
    static int SlotOf(const btBroadphaseProxy* proxy) {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
    }
    std::vector<Link>& ListOf(int slot);
    void RemoveAt(int slot, int index);

    std::vector<std::vector<Link>> m_links;
};

}  // namespace Platform::PhysicsInternal

/*
 * Builds btRigidBody objects in place inside chunk slots. Acquire prefers a released slot to a
 * fresh one, Release destroys the body and lists its slot as free, and the pool's destructor ends
 * the bodies still out.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <new>
#include <vector>

namespace Platform::PhysicsInternal {

// Bullet rigid bodies kept side by side in chunks: the step walks every collider's object, and
// scattered objects cost it cache misses. Addresses stay put; released objects are reused.
class BulletObjectPool {
public:
    BulletObjectPool() = default;
    BulletObjectPool(const BulletObjectPool&) = delete;
    BulletObjectPool& operator=(const BulletObjectPool&) = delete;
    // Slots are raw bytes, so freeing the chunks runs no body destructors; the live bodies must be
    // destroyed here, before the members go.
    ~BulletObjectPool() {
        for (btRigidBody* b : m_live)
            b->~btRigidBody();
    }

    btRigidBody* Acquire(const btRigidBody::btRigidBodyConstructionInfo& info) {
        void* place;
        if (!m_free.empty()) {
            place = m_free.back();
            m_free.pop_back();
        } else {
            // m_used counts the slots taken from the last chunk only, so it restarts at 0 with
            // each new chunk.
            if (m_used == kChunk || m_chunks.empty()) {
                m_chunks.push_back(std::make_unique<Chunk>());
                m_used = 0;
            }
            place = &m_chunks.back()->slots[m_used++];
        }
        auto* body = new (place) btRigidBody(info);
        m_live.push_back(body);
        return body;
    }

    void Release(btRigidBody* body) {
        // The last pointer fills the gap, so m_live keeps no order. The body must come from this
        // pool and be released once, since its address becomes a free slot.
        for (std::size_t i = 0; i < m_live.size(); ++i)
            if (m_live[i] == body) {
                m_live[i] = m_live.back();
                m_live.pop_back();
                break;
            }
        body->~btRigidBody();
        m_free.push_back(body);
    }

private:
    static constexpr std::size_t kChunk = 64;
    struct Slot {
        alignas(btRigidBody) unsigned char bytes[sizeof(btRigidBody)];
    };
    struct Chunk {
        Slot slots[kChunk];
    };
    // Held by pointer, so that growing this vector moves no body.
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::vector<void*> m_free;
    std::vector<btRigidBody*> m_live;
    std::size_t m_used = 0;
};

}  // namespace Platform::PhysicsInternal

#pragma once

#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace Platform {

class World;

// The world's running routines, kept in start order.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : m_world(world) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine::Handle coroutine, uint32_t parentSlot = 0);
    void Stop(RoutineHandle handle);
    void StopAllFor(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Time, frame and predicate waits due this frame.
    void ResumeDue();
    void ResumeEndOfFrame();
    std::size_t count() const;
    // False only when no routine can be running (cheap).
    bool mayHaveAny() const { return !m_order.empty(); }
    RoutineHandle HandleOf(uint32_t slot) const;

private:
    struct Entry {
        Routine::Handle coroutine;
        ObjectId owner;
        uint32_t generation = 1;
        uint32_t parent = 0;  // slot of the routine that awaits this one as its child
        uint32_t child = 0;   // slot of this routine's running child
        bool running = false;
        bool stopRequested = false;
        bool live = false;
    };

    void Resume(uint32_t slot);
    void Finish(uint32_t slot, bool completed);
    void Kill(uint32_t slot);
    void WakeWaiters(RoutineHandle ended);
    bool Due(const Entry& e, uint64_t frame) const;
    void Compact();

    World& m_world;
    std::vector<Entry> m_entries{1};  // slot 0 is never used
    std::vector<uint32_t> m_free;
    std::vector<RoutineHandle> m_order;  // routines in start order; ended ones are dropped lazily
    bool m_orderDirty = false;
};

}  // namespace Platform

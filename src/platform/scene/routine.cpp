/*
 * Runs coroutines in step with the frames of a World. An awaiter notes in the coroutine's promise
 * what it waits for and in which frame it stopped; ResumeDue and ResumeEndOfFrame read those notes
 * and resume what is due. Start places a coroutine in an entry and runs it to its first wait, and
 * Finish frees the entry, then deals with the parent and other waiters. A handle pairs a slot with
 * a generation, so it stops matching once its routine ends. Resumed code can start or stop other
 * routines, so the scheduler's loops go by index and recheck handles.
 */
#include "platform/scene/routine.h"

#include <array>

#include "platform/scene/component.h"
#include "platform/scene/log.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

// Coroutine frames by size class (64-byte steps up to 4 KiB); larger frames use the heap.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 64;

struct FrameFreeList {
    std::array<std::vector<void*>, kClasses> lists;
    ~FrameFreeList() {
        for (auto& l : lists)
            for (void* p : l)
                ::operator delete(p);
    }
};

FrameFreeList& FreeLists() {
    static FrameFreeList f;
    return f;
}

// Rounds up to whole steps: 1 to 64 bytes give class 1, and 100 bytes give (100 + 63) / 64 = 2.
std::size_t ClassOf(std::size_t size) {
    return (size + kClassSize - 1) / kClassSize;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    // Class 64 would index past the array, so the largest pooled size is 63 * 64 = 4032 bytes.
    if (c >= kClasses) return ::operator new(size);
    auto& list = FreeLists().lists[c];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    // Allocates the full class size rather than the requested one, because the block may later
    // serve another frame of its class: 100 bytes get 128.
    return ::operator new(c* kClassSize);
}

// The size is the one operator new received, so it yields the same class and the block goes back
// to the list it fits.
void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    FreeLists().lists[c].push_back(p);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Self-assignment would otherwise destroy the very frame that is to be kept.
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

// The frame number recorded here is what makes Due hold the routine back until a later frame.
void SuspendRoutine(Routine::Handle h, RoutineWait wait, double until) {
    auto& p = h.promise();
    p.wait = wait;
    p.until = until;
    World* w = World::CurrentOrNull();
    p.suspendedFrame = w ? w->clock().frameCount : 0;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    World* w = World::CurrentOrNull();
    // The stored time is absolute: at time 10.0, a wait of 0.5 seconds stores 10.5.
    SuspendRoutine(h, RoutineWait::ScaledTime, (w ? w->clock().time : 0.0) + seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    World* w = World::CurrentOrNull();
    SuspendRoutine(h, RoutineWait::RealTime, (w ? w->clock().realtime : 0.0) + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    SuspendRoutine(h, RoutineWait::NextFrame, 0.0);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    SuspendRoutine(h, RoutineWait::EndOfFrame, 0.0);
}

// An ended target or an empty handle does not count as running, so the awaiting routine goes on
// without suspending.
bool RoutineAwaiter::await_ready() const noexcept {
    World* w = World::CurrentOrNull();
    return !w || !w->routines().IsRunning(target);
}

void RoutineAwaiter::await_suspend(Routine::Handle h) const {
    // WakeWaiters compares this handle with the one that ended; Due returns false for this kind of
    // wait.
    h.promise().waitingOn = target;
    SuspendRoutine(h, RoutineWait::Routine, 0.0);
}

// Returns whether the parent stays suspended. Without a world the child is destroyed before it has
// run and the parent goes on.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    World* w = World::CurrentOrNull();
    if (!w || !child) {
        if (child) child.destroy();
        return false;
    }
    RoutineScheduler& s = w->routines();
    // The child belongs to the parent's owner and starts at once.
    parent.promise().wait = RoutineWait::Routine;
    parent.promise().suspendedFrame = w->clock().frameCount;
    // The parent still counts as running during this call, so a child that ends inside it does not
    // resume the parent from Finish; the return value below lets the parent go on instead.
    started = s.Start(nullptr, child, parent.promise().slot);
    child = nullptr;
    parent.promise().waitingOn = started;
    // Continue at once when the child finished without waiting.
    return s.IsRunning(started);
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    // On refusal `routine` still owns the coroutine, and its destructor frees the frame.
    if (!owner || !owner->IsAlive() || !owner->sceneObject() || !owner->sceneObject()->activeInHierarchy()) {
        Log::Error("Cannot start a routine on a component that is not active", owner);
        return {};
    }
    return owner->world()->routines().Start(owner, routine.Release());
}

void StopRoutine(RoutineHandle handle) {
    if (World* w = World::CurrentOrNull()) w->routines().Stop(handle);
}

void StopAllRoutines(Component* owner) {
    if (World* w = World::CurrentOrNull()) w->routines().StopAllFor(owner);
}

bool IsRunning(RoutineHandle handle) {
    World* w = World::CurrentOrNull();
    return w && w->routines().IsRunning(handle);
}

// --- scheduler ---

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed directly rather than through Finish, so no parent or waiter is resumed
    // while the scheduler goes away.
    for (auto& e : m_entries)
        if (e.live && e.coroutine) e.coroutine.destroy();
}

RoutineHandle RoutineScheduler::HandleOf(uint32_t slot) const {
    if (slot == 0 || slot >= m_entries.size() || !m_entries[slot].live) return {};
    return {slot, m_entries[slot].generation};
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine::Handle coroutine, uint32_t parentSlot) {
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& e = m_entries[slot];
    e.coroutine = coroutine;
    // A child is started without an owner and inherits its parent's, so StopAllFor on that
    // component reaches it as well.
    e.owner = owner ? owner->id() : (parentSlot ? m_entries[parentSlot].owner : ObjectId{});
    e.parent = parentSlot;
    e.child = 0;
    e.running = false;
    e.stopRequested = false;
    e.live = true;
    coroutine.promise().wait = RoutineWait::None;
    // Linked before Resume, since the child may end in its first run and Finish then has to clear
    // this link.
    if (parentSlot) m_entries[parentSlot].child = slot;
    coroutine.promise().slot = slot;
    RoutineHandle handle{slot, e.generation};
    m_order.push_back(handle);
    Resume(slot);
    // If the routine ended in its first run, Finish has raised the generation, so the handle no
    // longer matches and an empty one is returned.
    return IsRunning(handle) ? handle : RoutineHandle{};
}

// When slot 5 ends with generation 1, its entry moves on to 2, so the handle {5, 1} is refused
// even after the slot is live again.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.slot != 0 && h.slot < m_entries.size() && m_entries[h.slot].live &&
           m_entries[h.slot].generation == h.generation;
}

void RoutineScheduler::Resume(uint32_t slot) {
    Entry* e = &m_entries[slot];
    if (e->stopRequested) {
        Kill(slot);
        return;
    }
    Routine::Handle co = e->coroutine;
    co.promise().wait = RoutineWait::None;
    e->running = true;
    co.resume();
    e = &m_entries[slot];  // the list may have grown while it ran
    e->running = false;
    // final_suspend keeps the finished frame in existence, so its promise and stored exception can
    // still be read; Finish then destroys it. An exception also counts as completion, so a waiting
    // parent goes on.
    if (co.done()) {
        if (co.promise().error) {
            try {
                std::rethrow_exception(co.promise().error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Routine ended by an exception: ") + ex.what());
            } catch (...) {
                Log::Error("Routine ended by an exception");
            }
        }
        Finish(slot, true);
    } else if (e->stopRequested) {
        // A stop requested while the routine ran was just marked; now that it is suspended, its
        // frame can be destroyed.
        Kill(slot);
    }
}

void RoutineScheduler::Finish(uint32_t slot, bool completed) {
    Entry& e = m_entries[slot];
    // Taken before the generation is raised, because waiters hold the old value.
    RoutineHandle ended{slot, e.generation};
    uint32_t parent = e.parent;
    if (e.coroutine) e.coroutine.destroy();
    e.coroutine = nullptr;
    e.live = false;
    e.parent = e.child = 0;
    if (++e.generation == 0) e.generation = 1;
    m_free.push_back(slot);
    m_orderDirty = true;
    // The link is checked from the parent's side too, because a killed parent's slot may be free
    // or hold another routine by now.
    if (parent && m_entries[parent].live && m_entries[parent].child == slot) {
        m_entries[parent].child = 0;
        // After a stop the parent is not resumed here but by WakeWaiters, which finds it through
        // waitingOn. A running parent is still inside ChildAwaiter::await_suspend and must not be
        // resumed again.
        if (completed && !m_entries[parent].running) Resume(parent);
    }
    WakeWaiters(ended);
}

void RoutineScheduler::WakeWaiters(RoutineHandle ended) {
    // Goes by index and copies the handle, because a resumed routine may start others and make
    // m_order reallocate.
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        RoutineHandle h = m_order[i];
        if (!IsRunning(h)) continue;
        Entry& w = m_entries[h.slot];
        if (w.running || w.stopRequested || w.child != 0) continue;
        auto& p = w.coroutine.promise();
        if (p.wait == RoutineWait::Routine && p.waitingOn == ended) Resume(h.slot);
    }
}

void RoutineScheduler::Kill(uint32_t slot) {
    if (!m_entries[slot].live) return;
    // Marked before the child is killed, so that WakeWaiters passes over this routine instead of
    // resuming it when the child ends.
    m_entries[slot].stopRequested = true;
    if (m_entries[slot].running) return;  // ends when it next suspends
    uint32_t child = m_entries[slot].child;
    m_entries[slot].child = 0;
    if (child && m_entries[child].live) Kill(child);
    if (m_entries[slot].live) Finish(slot, false);
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (IsRunning(h)) Kill(h.slot);
}

void RoutineScheduler::StopAllFor(const Component* owner) {
    if (!owner) return;
    ObjectId id = owner->id();
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        RoutineHandle h = m_order[i];
        if (IsRunning(h) && m_entries[h.slot].owner == id) Kill(h.slot);
    }
}

bool RoutineScheduler::Due(const Entry& e, uint64_t frame) const {
    const auto& p = e.coroutine.promise();
    // A routine that suspended in frame 100 is due in frame 101 at the earliest, even after a wait
    // of zero seconds.
    if (p.suspendedFrame >= frame) return false;
    const Clock& c = m_world.clock();
    switch (p.wait) {
        case RoutineWait::ScaledTime:
            return c.time >= p.until - kTimeTolerance;
        case RoutineWait::RealTime:
            return c.realtime >= p.until - kTimeTolerance;
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Until:
            return p.predicate && p.predicate(p.predicateContext);
        default:
            // EndOfFrame and Routine waits land here: the first is served by ResumeEndOfFrame, the
            // second by Finish and WakeWaiters.
            return false;
    }
}

void RoutineScheduler::ResumeDue() {
    uint64_t frame = m_world.clock().frameCount;
    // The count is fixed beforehand, so routines started during the pass are not visited by it.
    std::size_t n = m_order.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineHandle h = m_order[i];
        if (!IsRunning(h)) continue;
        Entry& e = m_entries[h.slot];
        if (e.running || e.stopRequested || e.child) continue;
        if (Due(e, frame)) Resume(h.slot);
    }
    Compact();
}

// Does not go through Due and its frame check, so a routine that began this wait earlier in the
// frame resumes in that same frame.
void RoutineScheduler::ResumeEndOfFrame() {
    std::size_t n = m_order.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineHandle h = m_order[i];
        if (!IsRunning(h)) continue;
        Entry& e = m_entries[h.slot];
        if (e.running || e.stopRequested || e.child) continue;
        if (e.coroutine.promise().wait == RoutineWait::EndOfFrame) Resume(h.slot);
    }
    Compact();
}

// Keeps start order: of A, B and C with B ended, C moves to index 1 and the size becomes 2. It
// runs after a pass, because shifting handles during one would make the loop's index skip
// routines.
void RoutineScheduler::Compact() {
    if (!m_orderDirty) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < m_order.size(); ++r)
        if (IsRunning(m_order[r])) m_order[w++] = m_order[r];
    m_order.resize(w);
    m_orderDirty = false;
}

// Ended routines may still be in m_order until Compact runs, so its size alone could be too high.
std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const RoutineHandle& h : m_order)
        n += IsRunning(h) ? 1 : 0;
    return n;
}

}  // namespace Platform

/*
 * Schedules calls to run later on a world's clock and runs those that have come due. The free
 * functions reach an InvokeQueue through the owner's world when scheduling and through the current
 * world when cancelling or asking. The queue keeps its calls in reusable slots, beside a list of
 * handles in scheduling order. A handle counts only while its slot is live and has the same
 * generation, so cancelling just retires the slot, and the stale handle stays in the list until
 * RunDue sweeps it out.
 */
#include "platform/scene/invoke.h"

#include "platform/scene/component.h"
#include "platform/scene/invoke_queue.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace Platform {

// Takes a freed slot if there is one, otherwise grows the table. A negative delay counts as zero,
// and a null owner gives a call that is tied to no object.
InvokeHandle InvokeQueue::Add(Component* owner, std::function<void()> call, float delay, float repeatRate,
                              std::string name) {
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& e = m_entries[slot];
    e.owner = owner ? owner->id() : ObjectId{};
    e.call = std::move(call);
    e.name = std::move(name);
    e.due = m_world.clock().time + std::max(0.0f, delay);
    e.repeatRate = repeatRate;
    e.live = true;
    InvokeHandle h{slot, e.generation};
    m_order.push_back(h);
    return h;
}

// An empty handle, a second cancel or a handle from an earlier use of the slot does nothing.
void InvokeQueue::Cancel(InvokeHandle h) {
    if (h.slot == 0 || h.slot >= m_entries.size()) return;
    Entry& e = m_entries[h.slot];
    if (!e.live || e.generation != h.generation) return;
    e.live = false;
    e.call = nullptr;
    // The new generation makes every handle given out for this use stale before the slot is
    // reused; on wrap-around 0 is skipped.
    if (++e.generation == 0) e.generation = 1;
    m_free.push_back(h.slot);
}

// Cancel leaves m_order as it is, so walking it by index while cancelling is sound.
void InvokeQueue::CancelAllFor(const Component* owner) {
    if (!owner) return;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        InvokeHandle h = m_order[i];
        const Entry& e = m_entries[h.slot];
        if (e.live && e.generation == h.generation && e.owner == owner->id()) Cancel(h);
    }
}

void InvokeQueue::CancelAllFor(const Component* owner, const std::string& name) {
    if (!owner) return;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        InvokeHandle h = m_order[i];
        const Entry& e = m_entries[h.slot];
        if (e.live && e.generation == h.generation && e.owner == owner->id() && e.name == name) Cancel(h);
    }
}

bool InvokeQueue::Has(const Component* owner, const std::string* name) const {
    if (!owner) return false;
    for (const InvokeHandle& h : m_order) {
        const Entry& e = m_entries[h.slot];
        if (e.live && e.generation == h.generation && e.owner == owner->id() && (!name || e.name == *name))
            return true;
    }
    return false;
}

namespace {
void Run(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + " (in an invoked call)");
    }
}
}  // namespace

void InvokeQueue::RunDue() {
    const double now = m_world.clock().time;
    // Calls may schedule others, which are appended past this count and wait for the next RunDue
    // even with no delay.
    const std::size_t n = m_order.size();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeHandle h = m_order[i];
        // The entry is looked up by index each time, because a call that schedules another can
        // reallocate m_entries and leave a reference dangling.
        if (m_entries[h.slot].generation != h.generation || !m_entries[h.slot].live) continue;
        if (m_entries[h.slot].due > now + kTimeTolerance) continue;
        if (m_entries[h.slot].owner && !ObjectTable::Resolve(m_entries[h.slot].owner)) {
            Cancel(h);
            continue;
        }
        if (m_entries[h.slot].repeatRate < 0.0f) {
            // The slot is retired before the call runs, so the call can schedule itself again and
            // IsInvoking no longer counts this run.
            std::function<void()> call = std::move(m_entries[h.slot].call);
            Cancel(h);
            Run(call);
        } else {
            // The next time counts from the last due time, not from now, so repeats don't drift. A
            // late call runs once per RunDue: due at 1.0 with rate 0.5 and now 2.2, it runs once
            // and becomes due at 1.5. The minimum step keeps a zero rate moving forward.
            m_entries[h.slot].due += std::max(m_entries[h.slot].repeatRate, 1e-4f);
            std::function<void()> call = m_entries[h.slot].call;  // the entry may be cancelled inside
            Run(call);
        }
    }
    // Closes the gaps left by cancelled and finished calls, keeping the scheduling order.
    std::size_t w = 0;
    for (std::size_t r = 0; r < m_order.size(); ++r) {
        const InvokeHandle& h = m_order[r];
        if (m_entries[h.slot].live && m_entries[h.slot].generation == h.generation) m_order[w++] = h;
    }
    m_order.resize(w);
}

namespace {
InvokeQueue* QueueFor(Component* owner) {
    if (!owner || !owner->world()) {
        Log::Error("Invoke needs a component of a scene object in the world", owner);
        return nullptr;
    }
    return &owner->world()->invokes();
}
}  // namespace

InvokeHandle Invoke(Component* owner, std::function<void()> call, float delay, std::string name) {
    InvokeQueue* q = QueueFor(owner);
    return q ? q->Add(owner, std::move(call), delay, -1.0f, std::move(name)) : InvokeHandle{};
}

InvokeHandle InvokeRepeating(Component* owner, std::function<void()> call, float delay, float repeatRate,
                             std::string name) {
    InvokeQueue* q = QueueFor(owner);
    // Clamped because the queue would take a negative rate as a single call.
    return q ? q->Add(owner, std::move(call), delay, std::max(repeatRate, 0.0f), std::move(name))
             : InvokeHandle{};
}

void CancelInvoke(InvokeHandle handle) {
    if (World* w = World::CurrentOrNull()) w->invokes().Cancel(handle);
}
void CancelInvoke(Component* owner) {
    if (World* w = World::CurrentOrNull()) w->invokes().CancelAllFor(owner);
}
void CancelInvoke(Component* owner, const std::string& name) {
    if (World* w = World::CurrentOrNull()) w->invokes().CancelAllFor(owner, name);
}
bool IsInvoking(Component* owner) {
    World* w = World::CurrentOrNull();
    return w && w->invokes().Has(owner, nullptr);
}
bool IsInvoking(Component* owner, const std::string& name) {
    World* w = World::CurrentOrNull();
    return w && w->invokes().Has(owner, &name);
}

}  // namespace Platform

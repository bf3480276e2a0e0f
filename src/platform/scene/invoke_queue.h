/*
 * Keeps a world's pending calls in slots that are reused, with a generation in each slot to tell
 * current handles from stale ones.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/invoke.h"
#include "platform/scene/object.h"

namespace Platform {

class World;

// The world's invoke-later calls, run in the order they were scheduled once due (scaled time).
class InvokeQueue {
public:
    explicit InvokeQueue(World& world) : m_world(world) {}

    InvokeHandle Add(Component* owner, std::function<void()> call, float delay, float repeatRate,
                     std::string name);
    void Cancel(InvokeHandle handle);
    void CancelAllFor(const Component* owner);
    void CancelAllFor(const Component* owner, const std::string& name);
    bool Has(const Component* owner, const std::string* name) const;
    void RunDue();

private:
    struct Entry {
        ObjectId owner;
        std::function<void()> call;
        std::string name;
        double due = 0.0;
        float repeatRate = -1.0f;
        uint32_t generation = 1;
        bool live = false;
    };

    World& m_world;
    // Begins with one dead entry, so that slot 0 is taken and can mean no call in a handle.
    std::vector<Entry> m_entries{1};
    std::vector<uint32_t> m_free;
    // May hold handles of cancelled calls until RunDue removes them.
    std::vector<InvokeHandle> m_order;
};

}  // namespace Platform

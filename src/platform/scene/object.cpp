#include "platform/scene/object.h"

namespace Platform {

// The table outlives every static object (assets cached in statics are destroyed at exit in no
// particular order relative to it), so it is never freed.
std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static auto* slots = new std::vector<Slot>(1);  // slot 0 is never handed out
    s_slots = slots;
    return *slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}

ObjectId ObjectTable::Acquire(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectTable::Release(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& s = slots[id.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    FreeList().push_back(id.index);
}

std::size_t ObjectTable::LiveCount() {
    return Slots().size() - 1 - FreeList().size();
}

}  // namespace Platform

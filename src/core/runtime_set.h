#pragma once

#include <algorithm>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/object.h"

namespace Rampart {

// A shared list of live objects. Members add themselves when enabled and remove themselves when
// disabled, so a monitor can count them without searching the scene. The asset outlives scenes:
// every component that refers to the same set sees the same list.
template <class T>
class RuntimeSet : public Platform::Asset {
public:
    // The live members in order of addition. Callers read it directly.
    std::vector<Platform::Ref<T>> Items;

    // Appends thing unless it is already a member (identity, not equality).
    void Add(T* thing) {
        if (!thing || Find(thing) != Items.end()) return;
        Items.emplace_back(thing);
    }

    // Removes thing if it is a member; otherwise does nothing.
    void Remove(T* thing) {
        if (!thing) return;
        auto it = Find(thing);
        if (it != Items.end()) Items.erase(it);
    }

private:
    typename std::vector<Platform::Ref<T>>::iterator Find(T* thing) {
        const Platform::ObjectId id = Platform::Ref<T>(thing).id();
        return std::find_if(Items.begin(), Items.end(),
                            [&](const Platform::Ref<T>& member) { return member.id() == id; });
    }
};

}  // namespace Rampart

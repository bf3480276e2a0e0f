/*
 * Keeps a list of item names and the index of the one in use, checking that index on use, creation
 * and reading, and adjusting it on removal.
 */
#include "platform/services/demo_inventory.h"

#include <algorithm>

#include "platform/scene/log.h"

namespace Platform {

void DemoInventory::UseItem(int index) {
    // The cast matters: against the unsigned size, -1 would compare as a huge number and be
    // refused.
    if (index < -1 || index >= static_cast<int>(items.size())) {
        Log::Error("[QUESTS] " + name() + " has no item " + std::to_string(index) + " to use.", this);
        return;
    }
    currentItemIndex = index;
}

void DemoInventory::UseItemNamed(const std::string& item) {
    const int index = IndexOf(item);
    if (index < 0) {
        Log::Warning("[QUESTS] " + name() + " does not carry " + item + ".", this);
        return;
    }
    currentItemIndex = index;
}

void DemoInventory::AddItem(const std::string& item) {
    items.push_back(item);
}

void DemoInventory::RemoveItem(const std::string& item) {
    const int index = IndexOf(item);
    if (index < 0) return;
    // With duplicates the first copy goes. In key, map, key with index 2 in use, removing key
    // erases index 0 and the index becomes 1, still the second key.
    items.erase(items.begin() + index);
    if (currentItemIndex == index)
        currentItemIndex = -1;
    else if (currentItemIndex > index)
        --currentItemIndex;
}

const std::string* DemoInventory::currentItem() const {
    // Checked on each read because items and currentItemIndex are public and can change without
    // these methods.
    if (currentItemIndex < 0 || currentItemIndex >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(currentItemIndex)];
}

int DemoInventory::IndexOf(std::string_view item) const {
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void DemoInventory::OnCreate() {
    if (currentItemIndex < -1 || currentItemIndex >= static_cast<int>(items.size())) {
        Log::Error("[QUESTS] The item in use of " + name() + " is " + std::to_string(currentItemIndex) +
                       ", outside its items; none is in use.",
                   this);
        currentItemIndex = -1;
    }
}

}  // namespace Platform

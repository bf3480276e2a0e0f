#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace Platform {

// The items a character carries and the one in use: currentItemIndex is -1 while none is.
class DemoInventory : public Component {
public:
    std::vector<std::string> items;
    int currentItemIndex = -1;

    // -1 puts the item away; an index outside the items is refused with a logged error.
    void UseItem(int index);
    // The item of that name; an unknown name is refused with a logged warning.
    void UseItemNamed(const std::string& item);
    void PutAway() { currentItemIndex = -1; }
    void AddItem(const std::string& item);
    // Drops one item of that name; the item in use keeps being the same item.
    void RemoveItem(const std::string& item);

    // The item in use, or null.
    const std::string* currentItem() const;
    int IndexOf(std::string_view item) const;

    void OnCreate() override;
};

}  // namespace Platform

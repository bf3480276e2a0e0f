#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class DemoInventory;
class Text;
}  // namespace Platform

namespace Fieldkit {

// Shows the player's inventory: one line per item, the item in use marked, refreshed when the
// inventory changes. NextItem cycles through the items and putting them away (bind it to a
// button or a key).
class InventoryPanel : public Platform::Component {
public:
    Platform::Ref<Platform::DemoInventory> inventory;  // the scene's first inventory when empty
    Platform::Ref<Platform::Text> itemsText;
    std::string emptyText = "Your bag is empty";

    void NextItem();
    // The text the panel shows now.
    const std::string& shown() const { return m_Shown; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void Refresh();

    std::string m_Shown;
    std::size_t m_ItemCount = static_cast<std::size_t>(-1);
    int m_Current = -2;
};

}  // namespace Fieldkit

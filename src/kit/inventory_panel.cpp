/*
 * Rebuilds the whole text in Refresh, which OnUpdate calls only when the item count or current
 * index differs from the pair stored by the last refresh.
 */
#include "kit/inventory_panel.h"

#include "platform/scene/world.h"
#include "platform/services/demo_inventory.h"
#include "platform/ui/text.h"

namespace Fieldkit {

void InventoryPanel::OnStart() {
    if (!inventory.Get()) inventory = Platform::World::Current().FindFirst<Platform::DemoInventory>();
    Refresh();
}

void InventoryPanel::OnUpdate() {
    Platform::DemoInventory* inv = inventory.Get();
    if (inv && (inv->items.size() != m_ItemCount || inv->currentItemIndex != m_Current)) Refresh();
}

void InventoryPanel::NextItem() {
    Platform::DemoInventory* inv = inventory.Get();
    if (!inv || inv->items.empty()) return;
    const int next = inv->currentItemIndex + 1;
    // With 3 items, index 2 is followed by -1, which puts the item away, and -1 is followed by 0.
    inv->UseItem(next >= static_cast<int>(inv->items.size()) ? -1 : next);
    Refresh();
}

void InventoryPanel::Refresh() {
    Platform::DemoInventory* inv = inventory.Get();
    m_Shown.clear();
    if (inv) {
        for (std::size_t i = 0; i < inv->items.size(); ++i) {
            if (!m_Shown.empty()) m_Shown += '\n';
            m_Shown += static_cast<int>(i) == inv->currentItemIndex ? "> " : "  ";
            m_Shown += inv->items[i];
        }
        // The members start at values no inventory can match in size, so one assigned late still
        // triggers a refresh.
        m_ItemCount = inv->items.size();
        m_Current = inv->currentItemIndex;
    }
    if (m_Shown.empty()) m_Shown = emptyText;
    if (auto* t = itemsText.Get()) t->text = m_Shown;
}

}  // namespace Fieldkit

#include "race/road_item_pool.h"

#include <algorithm>

#include "platform/scene/instantiate.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"

namespace Runway {

void RoadItemPool::Prewarm(const Platform::SceneObject* original, int count) {
    if (!original) return;
    int have = 0;
    for (const Entry& e : m_Entries)
        have += e.original == original && e.item ? 1 : 0;
    m_Entries.reserve(m_Entries.size() + static_cast<std::size_t>(std::max(0, count - have)));
    for (; have < count; ++have) {
        Platform::SceneObject* item = Platform::Instantiate(original, Platform::Vector3(0.0f),
                                                            Platform::Quaternion(1, 0, 0, 0), ParkingPlace());
        m_Entries.push_back(Entry{original, item, false});
        Return(item);
    }
}

Platform::Transform* RoadItemPool::ParkingPlace() {
    if (!m_Parking) {
        Platform::SceneObject* parking = Platform::SceneObject::Create("Parked Items", transform());
        parking->SetActive(false);
        m_Parking = parking;
    }
    return m_Parking->transform();
}

Platform::SceneObject* RoadItemPool::Take(const Platform::SceneObject* original,
                                          const Platform::Vector3& position, Platform::Transform* parent) {
    if (!original) return nullptr;
    for (Entry& e : m_Entries) {
        Platform::SceneObject* item = e.item.Get();
        if (!e.parked || e.original != original || !item) continue;
        e.parked = false;
        item->transform()->SetParent(parent, false);
        item->transform()->SetPositionAndRotation(position, Platform::Quaternion(1, 0, 0, 0));
        item->transform()->SetLocalScale(original->transform()->localScale());
        item->SetActive(true);
        return item;
    }
    Platform::SceneObject* item =
        Platform::Instantiate(original, position, Platform::Quaternion(1, 0, 0, 0), parent);
    // Reuse the slot of a copy that was destroyed elsewhere.
    for (Entry& e : m_Entries) {
        if (!e.item) {
            e = Entry{original, item, false};
            return item;
        }
    }
    m_Entries.push_back(Entry{original, item, false});
    return item;
}

void RoadItemPool::Return(Platform::SceneObject* item) {
    if (!item) return;
    for (Entry& e : m_Entries) {
        if (e.item.Get() != item) continue;
        if (e.parked) return;
        e.parked = true;
        item->SetActive(false);
        item->transform()->SetParent(ParkingPlace(), false);
        return;
    }
    Platform::Destroy(item);
}

std::size_t RoadItemPool::parkedCount() const {
    std::size_t n = 0;
    for (const Entry& e : m_Entries)
        n += e.parked && e.item ? 1 : 0;
    return n;
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RoadItemPool) {}

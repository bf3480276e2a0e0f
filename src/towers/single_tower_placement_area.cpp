/*
 * Treats the whole area as a single cell, so grid positions and sizes are ignored and one flag
 * decides whether a tower fits. Occupy and Clear change that flag and repaint the marker tile if
 * there is one.
 */
#include "towers/single_tower_placement_area.h"

#include "platform/scene/instantiate.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void SingleTowerPlacementArea::OnCreate() {
    PlacementTile* prefab = placementTilePrefabMobile.Get();
    // Without a prefab the area still works, just with no visible marker.
    if (!prefab) return;
    PlacementTile* tile = Platform::Instantiate(prefab);
    tile->transform()->SetParent(Component::transform(), true);
    // Set after parenting, so the offset is relative to the area: 0.05 up from its origin.
    tile->transform()->SetLocalPosition(Platform::Vector3(0.0f, 0.05f, 0.0f));
    m_SpawnedTile = tile;
}

IntVector2 SingleTowerPlacementArea::WorldToGrid(const Platform::Vector3&, IntVector2) {
    // The only cell is (0, 0), whatever the world position.
    return IntVector2::zero();
}

Platform::Vector3 SingleTowerPlacementArea::GridToWorld(IntVector2, IntVector2) {
    return Component::transform()->position();
}

TowerFitStatus SingleTowerPlacementArea::Fits(IntVector2, IntVector2) {
    // With a single slot, the only possible refusal is an overlap.
    return m_IsOccupied ? TowerFitStatus::Overlaps : TowerFitStatus::Fits;
}

void SingleTowerPlacementArea::Occupy(IntVector2, IntVector2) {
    m_IsOccupied = true;
    if (PlacementTile* tile = m_SpawnedTile.Get()) tile->SetState(PlacementTileState::Filled);
}

void SingleTowerPlacementArea::Clear(IntVector2, IntVector2) {
    m_IsOccupied = false;
    if (PlacementTile* tile = m_SpawnedTile.Get()) tile->SetState(PlacementTileState::Empty);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SingleTowerPlacementArea) {
    type.Field("placementTilePrefab", &Self::placementTilePrefab)
        .Field("placementTilePrefabMobile", &Self::placementTilePrefabMobile);
}

/*
 * Declares a placement area that holds its occupancy in one flag and mirrors it on a spawned tile.
 * Fits only reads the flag, so callers have to call Occupy themselves after a successful test.
 */
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "towers/placement_area.h"
#include "towers/placement_tile.h"

namespace Rampart {

// One slot for one tower of any size, at the object's position.
class SingleTowerPlacementArea : public Platform::Component, public IPlacementArea {
public:
    Platform::Ref<PlacementTile> placementTilePrefab;
    Platform::Ref<PlacementTile> placementTilePrefabMobile;

    // Both bases offer transform(), so this override settles the name and answers with the
    // component's own.
    Platform::Transform* transform() const override { return Component::transform(); }
    IntVector2 WorldToGrid(const Platform::Vector3& worldPosition, IntVector2 sizeOffset) override;
    Platform::Vector3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) override;
    TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) override;
    void Occupy(IntVector2 gridPos, IntVector2 size) override;
    void Clear(IntVector2 gridPos, IntVector2 size) override;

    void OnCreate() override;

    bool isOccupied() const { return m_IsOccupied; }
    PlacementTile* spawnedTile() const { return m_SpawnedTile.Get(); }

private:
    // Filled in by OnCreate, and empty when no tile was spawned.
    Platform::Ref<PlacementTile> m_SpawnedTile;
    // The flag, not the tile's state, decides what Fits returns.
    bool m_IsOccupied = false;
};

}  // namespace Rampart

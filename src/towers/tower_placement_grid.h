#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "towers/placement_area.h"
#include "towers/placement_tile.h"

namespace Rampart {

// A rectangular grid of cells along the object's local x and z, its corner at the object.
class TowerPlacementGrid : public Platform::Component, public IPlacementArea {
public:
    Platform::Ref<PlacementTile> placementTilePrefab;        // desktop builds
    Platform::Ref<PlacementTile> placementTilePrefabMobile;  // phones; no tiles when empty
    IntVector2 dimensions{1, 1};
    float gridSize = 1.0f;

    Platform::Transform* transform() const override { return Component::transform(); }
    IntVector2 WorldToGrid(const Platform::Vector3& worldPosition, IntVector2 sizeOffset) override;
    Platform::Vector3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) override;
    TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) override;
    void Occupy(IntVector2 gridPos, IntVector2 size) override;
    void Clear(IntVector2 gridPos, IntVector2 size) override;

    void OnCreate() override;

    bool IsOccupied(IntVector2 cell) const;
    PlacementTile* TileAt(IntVector2 cell) const;

private:
    void SetFootprint(IntVector2 gridPos, IntVector2 size, bool occupied);
    int IndexOf(IntVector2 cell) const { return cell.x * dimensions.y + cell.y; }

    float m_InvGridSize = 1.0f;
    // True where a cell is taken.
    std::vector<bool> m_AvailableCells;
    std::vector<Platform::Ref<PlacementTile>> m_Tiles;
};

}  // namespace Rampart

/*
 * Divides a rectangle in the object's local x and z into square cells and records which are taken.
 * OnCreate must run first: it sizes the arrays and computes the inverse cell size that WorldToGrid
 * multiplies by. A footprint is given by its lowest cell and its size; WorldToGrid finds that
 * cell, Fits tests it, and Occupy and Clear mark it through SetFootprint. Occupancy and tiles
 * share one index per cell, so a cell's flag and its visible tile change together.
 */
#include "towers/tower_placement_grid.h"

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/scene/errors.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

using Platform::Vector3;

// Converts to a cell and back, which lands on the centre of the nearest footprint. On an unrotated
// grid at the origin with cells of 1 and a 1 by 1 footprint, x = 2.3 becomes cell 2 and returns as
// 2.5. The result is not limited to the grid's bounds.
Vector3 Snap(IPlacementArea& area, const Vector3& worldPosition, IntVector2 sizeOffset) {
    return area.GridToWorld(area.WorldToGrid(worldPosition, sizeOffset), sizeOffset);
}

void TowerPlacementGrid::OnCreate() {
    const Vector3 size(static_cast<float>(dimensions.x) * gridSize, 0.0f,
                       static_cast<float>(dimensions.y) * gridSize);
    if (auto* box = sceneObject()->Get<Platform::BoxCollider>()) {
        // The centre is half the size because the object sits at the grid's corner. With 10 by 4
        // cells of size 2 the box is 20 by 8, centred at (10, 0, 4).
        box->SetSize(size);
        box->SetCenter(size * 0.5f);
    }
    // Both dimensions are tested separately because two negative ones would multiply to a positive
    // count.
    const int cells = dimensions.x > 0 && dimensions.y > 0 ? dimensions.x * dimensions.y : 0;
    m_AvailableCells.assign(static_cast<size_t>(cells), false);
    m_Tiles.assign(static_cast<size_t>(cells), nullptr);
    // Computed once, so gridSize has to be set, and not zero, before creation.
    m_InvGridSize = 1.0f / gridSize;

    PlacementTile* prefab = placementTilePrefabMobile.Get();
    // Without a prefab the grid still works: the arrays are already sized, and the tile references
    // simply stay null.
    if (!prefab) return;
    Platform::SceneObject* container = Platform::SceneObject::Create("Container", Component::transform());
    container->transform()->SetLocalPosition(Vector3(0.0f));
    container->transform()->SetLocalRotation(Platform::Math::Identity());
    for (int y = 0; y < dimensions.y; ++y) {
        for (int x = 0; x < dimensions.x; ++x) {
            // The small lift is added after the conversion to world space, so it goes along world
            // y however the object is tilted.
            const Vector3 position = GridToWorld({x, y}, IntVector2::one()) + Vector3(0.0f, 0.01f, 0.0f);
            PlacementTile* tile = Platform::Instantiate(prefab, container->transform());
            tile->transform()->SetPosition(position);
            tile->transform()->SetLocalRotation(Platform::Math::Identity());
            m_Tiles[static_cast<size_t>(IndexOf({x, y}))] = tile;
            tile->SetState(PlacementTileState::Empty);
        }
    }
}

// Takes the wanted middle of the footprint and subtracts half its size to get the lowest cell.
// With cells of 1 and a width of 2, local x = 5.2 gives 4.2 and so cell 4, covering cells 4 and 5.
// The answer can lie outside the grid; Fits is what rejects it.
IntVector2 TowerPlacementGrid::WorldToGrid(const Vector3& worldPosition, IntVector2 sizeOffset) {
    const Vector3 p = Component::transform()->InverseTransformPoint(worldPosition);
    // Exact halves go to the even neighbour (the default rounding mode).
    const float x = p.x * m_InvGridSize - static_cast<float>(sizeOffset.x) * 0.5f;
    const float y = p.z * m_InvGridSize - static_cast<float>(sizeOffset.y) * 0.5f;
    return {static_cast<int32_t>(std::nearbyint(x)), static_cast<int32_t>(std::nearbyint(y))};
}

// The reverse step, from lowest cell to middle: cell 4 with width 2 and cells of 1 gives local x =
// 5. Local height is zero, so the point lies on the grid's plane.
Vector3 TowerPlacementGrid::GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) {
    const Vector3 local(
        (static_cast<float>(gridPosition.x) + static_cast<float>(sizeOffset.x) * 0.5f) * gridSize, 0.0f,
        (static_cast<float>(gridPosition.y) + static_cast<float>(sizeOffset.y) * 0.5f) * gridSize);
    return Component::transform()->TransformPoint(local);
}

// Bounds have to be settled before occupancy, because IsOccupied answers false for cells outside
// and an overhanging footprint would otherwise count as free. Touching the far edge is fine: in 10
// cells, position 8 with size 2 ends at exactly 10.
TowerFitStatus TowerPlacementGrid::Fits(IntVector2 gridPos, IntVector2 size) {
    if (size.x > dimensions.x || size.y > dimensions.y) return TowerFitStatus::OutOfBounds;
    if (gridPos.x < 0 || gridPos.y < 0) return TowerFitStatus::OutOfBounds;
    if (gridPos.x + size.x > dimensions.x || gridPos.y + size.y > dimensions.y)
        return TowerFitStatus::OutOfBounds;
    for (int x = gridPos.x; x < gridPos.x + size.x; ++x)
        for (int y = gridPos.y; y < gridPos.y + size.y; ++y)
            if (IsOccupied({x, y})) return TowerFitStatus::Overlaps;
    return TowerFitStatus::Fits;
}

void TowerPlacementGrid::Occupy(IntVector2 gridPos, IntVector2 size) {
    SetFootprint(gridPos, size, true);
}

void TowerPlacementGrid::Clear(IntVector2 gridPos, IntVector2 size) {
    SetFootprint(gridPos, size, false);
}

// Both range checks come before the first write, so a rejected footprint changes nothing. Overlap
// is not checked here; marking a taken cell again is accepted, which leaves that question to Fits.
void TowerPlacementGrid::SetFootprint(IntVector2 gridPos, IntVector2 size, bool occupied) {
    if (size.x > dimensions.x || size.y > dimensions.y)
        throw Platform::ArgumentOutOfRangeError("Given dimensions do not fit in our grid", "size");
    if (gridPos.x < 0 || gridPos.y < 0 || gridPos.x + size.x > dimensions.x ||
        gridPos.y + size.y > dimensions.y)
        throw Platform::ArgumentOutOfRangeError("Given footprint is out of range of our grid", "gridPos");
    for (int x = gridPos.x; x < gridPos.x + size.x; ++x) {
        for (int y = gridPos.y; y < gridPos.y + size.y; ++y) {
            const auto index = static_cast<size_t>(IndexOf({x, y}));
            if (index >= m_AvailableCells.size()) continue;  // before creation
            m_AvailableCells[index] = occupied;
            if (PlacementTile* tile = m_Tiles[index].Get())
                tile->SetState(occupied ? PlacementTileState::Filled : PlacementTileState::Empty);
        }
    }
}

bool TowerPlacementGrid::IsOccupied(IntVector2 cell) const {
    // The index alone cannot tell that a cell is outside: with dimensions 3 by 4, cell (0, 5)
    // would yield index 5, which belongs to (1, 1).
    if (cell.x < 0 || cell.y < 0 || cell.x >= dimensions.x || cell.y >= dimensions.y) return false;
    const auto index = static_cast<size_t>(IndexOf(cell));
    return index < m_AvailableCells.size() && m_AvailableCells[index];
}

// Null can mean a cell outside the grid, a grid not yet created, or one built without a tile
// prefab.
PlacementTile* TowerPlacementGrid::TileAt(IntVector2 cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= dimensions.x || cell.y >= dimensions.y) return nullptr;
    const auto index = static_cast<size_t>(IndexOf(cell));
    return index < m_Tiles.size() ? m_Tiles[index].Get() : nullptr;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::IntVector2) {
    type.Field("x", &Self::x).Field("y", &Self::y);
}

PLATFORM_REFLECT(Rampart::TowerFitStatus) {
    type.Value("Fits", Self::Fits).Value("Overlaps", Self::Overlaps).Value("OutOfBounds", Self::OutOfBounds);
}

// Occupancy, tiles and the inverse cell size are not registered, since OnCreate derives them from
// these fields.
PLATFORM_REFLECT(Rampart::TowerPlacementGrid) {
    type.Field("placementTilePrefab", &Self::placementTilePrefab)
        .Field("placementTilePrefabMobile", &Self::placementTilePrefabMobile)
        .Field("dimensions", &Self::dimensions)
        .Field("gridSize", &Self::gridSize);
}

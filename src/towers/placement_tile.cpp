/*
 * Keeps a tile's state and shows it by swapping the renderer's material.
 */
#include "towers/placement_tile.h"

#include "platform/scene/reflection.h"

namespace Rampart {

void PlacementTile::SetState(PlacementTileState newState) {
    // Stored before the early returns, so state() is right even when the tile has no renderer or
    // material to show it with.
    m_State = newState;
    Platform::Renderer* renderer = tileRenderer.Get();
    if (!renderer) return;
    Platform::Material* material =
        newState == PlacementTileState::Empty ? emptyMaterial.Get() : filledMaterial.Get();
    if (!material) return;
    renderer->SetSharedMaterial(material);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PlacementTileState) {
    type.Value("Filled", Self::Filled).Value("Empty", Self::Empty);
}

// m_State is not listed here; a new tile starts as Empty.
PLATFORM_REFLECT(Rampart::PlacementTile) {
    type.Field("emptyMaterial", &Self::emptyMaterial)
        .Field("filledMaterial", &Self::filledMaterial)
        .Field("tileRenderer", &Self::tileRenderer);
}

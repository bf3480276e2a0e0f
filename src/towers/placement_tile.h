#pragma once

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

enum class PlacementTileState { Filled = 0, Empty = 1 };

// One cell's marker on a placement area, showing whether the cell is taken.
class PlacementTile : public Platform::Component {
public:
    Platform::Ref<Platform::Material> emptyMaterial;
    Platform::Ref<Platform::Material> filledMaterial;
    Platform::Ref<Platform::Renderer> tileRenderer;

    void SetState(PlacementTileState newState);
    PlacementTileState state() const { return m_State; }

private:
    PlacementTileState m_State = PlacementTileState::Empty;
};

}  // namespace Rampart

#pragma once

#include "platform/scene/math.h"
#include "platform/scene/transform.h"
#include "towers/int_vector2.h"
#include "towers/tower_fit_status.h"

namespace Rampart {

// Where towers stand: converts between world and cell positions, tests footprints and marks
// cells as taken.
class IPlacementArea {
public:
    virtual ~IPlacementArea() = default;
    virtual Platform::Transform* transform() const = 0;
    virtual IntVector2 WorldToGrid(const Platform::Vector3& worldPosition, IntVector2 sizeOffset) = 0;
    virtual Platform::Vector3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) = 0;
    virtual TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) = 0;
    virtual void Occupy(IntVector2 gridPos, IntVector2 size) = 0;
    virtual void Clear(IntVector2 gridPos, IntVector2 size) = 0;
};

// The world position of the footprint nearest to `worldPosition`.
Platform::Vector3 Snap(IPlacementArea& area, const Platform::Vector3& worldPosition, IntVector2 sizeOffset);

}  // namespace Rampart

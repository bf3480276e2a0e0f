#pragma once

#include "platform/ui/layout_group.h"

namespace Platform {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size in rows and columns, filled from startCorner along startAxis. A flexible grid
// fits as many cells along the start axis as the room allows; the fixed constraints give the
// number of columns or rows. The block of cells is aligned by childAlignment.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;

protected:
    uint64_t SettingsDigest() const override;
};

}  // namespace Platform

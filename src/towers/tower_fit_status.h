#pragma once

namespace Rampart {

// Whether a footprint can go at a position of a placement area.
enum class TowerFitStatus { Fits = 0, Overlaps = 1, OutOfBounds = 2 };

}  // namespace Rampart

#pragma once

namespace Rampart {

// Which of the two gravity arcs reaching a point a shell takes.
enum class BallisticArcHeight { UseHigh = 0, UseLow = 1, PreferHigh = 2, PreferLow = 3 };

}  // namespace Rampart

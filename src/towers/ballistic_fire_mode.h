#pragma once

namespace Rampart {

// Whether a shell keeps its launch speed and solves for the angle, or the other way round.
enum class BallisticFireMode { UseLaunchSpeed = 0, UseLaunchAngle = 1 };

}  // namespace Rampart

#pragma once

namespace Runway {

// The race's own state machine; only Prepare, Playing and GameOver are entered.
enum class GameState { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

enum class ScoreMode { Distance = 0, Obstacle = 1 };

enum class AccelerationMode { Distance = 0, Obstacle = 1 };

// A swipe direction; the race steers by deflection and keeps this at None.
enum class Direction { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

const char* ToString(GameState state);

}  // namespace Runway

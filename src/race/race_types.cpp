#include "race/race_types.h"

#include "platform/scene/reflection.h"

namespace Runway {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
        case GameState::PreGameOver:
            return "PreGameOver";
        case GameState::GameOver:
            return "GameOver";
    }
    return "?";
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::GameState) {
    type.Value("Prepare", Self::Prepare)
        .Value("Playing", Self::Playing)
        .Value("Paused", Self::Paused)
        .Value("PreGameOver", Self::PreGameOver)
        .Value("GameOver", Self::GameOver);
}

PLATFORM_REFLECT(Runway::ScoreMode) {
    type.Value("Distance", Self::Distance).Value("Obstacle", Self::Obstacle);
}

PLATFORM_REFLECT(Runway::AccelerationMode) {
    type.Value("Distance", Self::Distance).Value("Obstacle", Self::Obstacle);
}

PLATFORM_REFLECT(Runway::Direction) {
    type.Value("None", Self::None)
        .Value("Left", Self::Left)
        .Value("Right", Self::Right)
        .Value("Up", Self::Up)
        .Value("Down", Self::Down);
}

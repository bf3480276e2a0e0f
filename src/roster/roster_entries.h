#pragma once

#include <string>

#include "platform/scene/object.h"

namespace Platform {
class FloatVariable;
class SceneObject;
}  // namespace Platform

namespace Rampart {

// One rider of the rider page: the model shown and its built-in name.
struct PlayerObjects {
    Platform::Ref<Platform::SceneObject> PlayerObj;
    std::string PlayerName;
};

// One horse of the horse page: the model shown, its built-in name and the shared variables its
// controller reads in play.
struct PlayerCharacters {
    Platform::Ref<Platform::SceneObject> PlayerCharacter;
    std::string PlayerNames;
    Platform::Ref<Platform::FloatVariable> HealthVar;
    Platform::Ref<Platform::FloatVariable> StaminaVar;
};

// A horse's shared variables in a play scene.
struct PlayerScriptableData {
    Platform::Ref<Platform::FloatVariable> StaminaVar;
    Platform::Ref<Platform::FloatVariable> HealthVar;
};

}  // namespace Rampart

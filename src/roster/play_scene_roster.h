#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "roster/roster_entries.h"

namespace Platform {
class Text;
class TextLabel;
}  // namespace Platform

namespace Rampart {

class GameManager;

// Shows the chosen rider ("SelectedCharacter") in a play scene when created.
class LoadCharacter : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> Characters;
    void OnCreate() override;
};

// A label with the chosen rider's and the chosen horse's given names, "rider/horse".
class HorseAndPlayerData : public Platform::Component {
public:
    Platform::Ref<Platform::Text> HorseAndPlayerName;
    void OnStart() override;
};

// Sets the play scene's horses' health and stamina variables from their per-horse values.
class SetUpgradeValues : public Platform::Component {
public:
    std::vector<PlayerScriptableData> Horses;
    void OnStart() override;
};

// Shows horses 0 and 1 in a play scene only when they are unlocked.
class SpawnPlayer : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> Characters;
    void OnCreate() override;
};

// Adds health through the game manager (for bindings in a scene).
class UpgradeSystem : public Platform::Component {
public:
    Platform::Ref<GameManager> gm;
    void addHealth(int value);
    void OnStart() override;
};

// The accumulated race score on the menu.
class MenuStatsUI : public Platform::Component {
public:
    Platform::Ref<Platform::TextLabel> scoreText;
    std::string scoreString = "{0}";
    void OnStart() override;
};

}  // namespace Rampart

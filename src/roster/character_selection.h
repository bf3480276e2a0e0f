/*
 * Declares the rider page, whose button handlers all act on the rider at index i. NextCharacter
 * and PreviousCharacter move it, and the others unlock, name or select whichever rider it points
 * at.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "roster/roster_entries.h"

namespace Platform {
class InputField;
class Text;
class TextLabel;
}  // namespace Platform

namespace Rampart {

class RampartMainMenu;

// The rider page: step through the riders, buy a locked one with coins, name it and choose it.
class CharacterSelection : public Platform::Component {
public:
    static constexpr int k_PricedRiders = 6;
    // Price difference between neighbouring riders: rider n costs n times this, so rider 3 costs
    // 30000.
    static constexpr int k_PriceStep = 10000;

    std::vector<::Rampart::PlayerObjects> PlayerObjects;
    Platform::Ref<Platform::TextLabel> CharName;
    Platform::Ref<Platform::SceneObject> UnlockCharacyerBtn;
    Platform::Ref<Platform::Text> UnlockCharacterText;
    Platform::Ref<Platform::SceneObject> PlayBtn;
    Platform::Ref<RampartMainMenu> MainMenu;
    Platform::Ref<Platform::InputField> NameField;
    std::string NameString;
    // The label that shows the saved name; NameField, with a capital N, is the input the player
    // types into.
    Platform::Ref<Platform::Text> nameField;
    int i = 0;
    // Refreshed from the game manager at each unlock attempt, so it may be out of date in between.
    int currency = 0;

    void NextCharacter();
    void PreviousCharacter();
    void UnlockCharacter();
    void NotEnoughCoins();
    void SelectCharacter();
    void NameYourPlayer();
    void EnterHorseNameOK();
    void SkipPlayerName();
    void Initialize();

    void OnStart() override;

private:
    void Show(int index, bool active);
};

}  // namespace Rampart

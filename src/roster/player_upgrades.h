/*
 * Holds the list of horse records and the references to the widgets that one menu page works with.
 * The five upgrade methods take no arguments and funnel into UpgradeThisAbility, differing only in
 * the two strings they pass. The fields are registered by name in roster_types.cpp, so a renamed
 * member has to be changed there too.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "roster/roster_entries.h"

namespace Platform {
// Declarations are enough here because the header holds these types only through Ref and raw
// pointers; code that calls into them includes the full headers.
class InputField;
class Slider;
class Text;
class TextLabel;
}  // namespace Platform

namespace Rampart {

class RampartMainMenu;

// The horse page: step through the horses, buy a locked one, name and choose it, and buy upgrades
// of its five abilities, eleven levels each, at a price that doubles with every purchase.
class PlayerUpgrades : public Platform::Component {
public:
    static constexpr int k_DefaultedHorses = 12;
    static constexpr int k_PriceStep = 10000;

    std::vector<PlayerCharacters> Character;
    int i = 0;
    Platform::Ref<Platform::SceneObject> NotEnoughCoinsMsg;
    Platform::Ref<Platform::SceneObject> UnlockPlayerBtn;
    Platform::Ref<Platform::SceneObject> PlayBtn;
    Platform::Ref<Platform::InputField> NameField;
    std::string NameString;
    Platform::Ref<Platform::Text> UnlockPlayerText;
    Platform::Ref<Platform::TextLabel> ShopHealthPriceText;
    Platform::Ref<Platform::TextLabel> ShopStaminaPriceText;
    // Differs from NameField only in the case of its first letter: this is a text label, the other
    // an input field.
    Platform::Ref<Platform::TextLabel> nameField;
    Platform::Ref<Platform::Slider> HealthSlider;
    Platform::Ref<Platform::Slider> StaminaSlider;
    Platform::Ref<RampartMainMenu> MainMenu;
    int currency = 0;

    // The first price of each ability.
    static int FirstPrice(std::string_view ability);

    void NextPlayer();
    void PreviousPlayer();
    // The strings follow the level and price prefixes in RosterKeys: for horse 3 the matching keys
    // are "Strength3" and "StrengthPrice3". A different spelling here would no longer match that
    // scheme.
    void StrengthUpgrade() { UpgradeThisAbility("Strength", "StrengthPrice"); }
    void SpeedUpgrade() { UpgradeThisAbility("Speed", "SpeedPrice"); }
    void StaminaUpgrade() { UpgradeThisAbility("Stamina", "StaminaPrice"); }
    void AttackUpgrade() { UpgradeThisAbility("Attack", "AttackPrice"); }
    void HealthUpgrade() { UpgradeThisAbility("Health", "HealthPrice"); }
    void UpgradeThisAbility(const std::string& ability, const std::string& abilityprice);
    void UnlockPlayer();
    void SelectPlayerToPlay();
    void NameYourHorse();
    void EnterHorseNameOK();
    void SkipHorseName();
    void NotEnoughCoins();
    void FullyUpgraded();
    void FullyUpgradeFalse();
    void NotEnoughCoinsFalse();
    void CheckMax(const std::string& abilityprice, const std::string& ability, Platform::TextLabel* label);
    void Initialize();

    void OnStart() override;

private:
    void Show(int index, bool active);
    void Step(int by);
};

}  // namespace Rampart

/*
 * Runs the horse page: stepping through horses, unlocking, naming, choosing and upgrading them.
 * The index i picks the horse, and levels, prices, names and unlock flags live in the preference
 * store under keys that end in that index. Handlers write to the store and then call Initialize to
 * redraw from it. Coins belong to the game manager, so each purchase reads the balance afresh,
 * compares it with the stored price and only then subtracts.
 */
#include "roster/player_upgrades.h"

#include <climits>

#include "menus/rampart_main_menu.h"
#include "persistence/game_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/services/analytics.h"
#include "platform/services/float_variable.h"
#include "platform/storage/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_label.h"
#include "roster/roster_keys.h"

namespace Rampart {

namespace K = RosterKeys;

// Gives the starting price written on first open. Afterwards the stored price counts, since each
// upgrade raises it. An unknown ability gives 0.
int PlayerUpgrades::FirstPrice(std::string_view ability) {
    if (ability == K::Strength) return 280;
    if (ability == K::Speed) return 210;
    if (ability == K::Stamina) return 270;
    if (ability == K::Attack) return 250;
    if (ability == K::Health) return 300;
    return 0;
}

void PlayerUpgrades::Show(int index, bool active) {
    if (index < 0 || index >= static_cast<int>(Character.size())) return;
    if (auto* o = Character[static_cast<std::size_t>(index)].PlayerCharacter.Get()) o->SetActive(active);
}

void PlayerUpgrades::OnStart() {
    Show(0, true);
    if (!Character.empty())
        if (auto* label = nameField.Get()) label->text = Character[0].PlayerNames;
    // Keeps horse 0 unlocked at every start, so there is always one to play. The flag is non-zero
    // for unlocked, whatever its name suggests.
    Platform::Prefs::SetInt(K::Key(K::LockedPlayer, 0), 1);
    // Defaults are written only while the first-open flag is 0. Running this block again would put
    // raised upgrade prices back to their starting values.
    if (K::ReadInt(K::FirstOpen, 0, INT_MIN, INT_MAX) == 0) {
        Platform::Prefs::SetFloat("SpeedVar", 1.0f);
        Platform::Prefs::SetFloat(K::SpeedVarAnim, 1.0f);
        Platform::Prefs::SetFloat("HealthVar", 100.0f);
        Platform::Prefs::SetFloat("StaminaVar", 100.0f);
        for (int n = 0; n < k_DefaultedHorses; ++n) {
            for (std::string_view ability : {K::Attack, K::Speed, K::Stamina, K::Strength, K::Health})
                Platform::Prefs::SetInt(K::Key(std::string(ability) + std::string(K::PriceSuffix), n),
                                        FirstPrice(ability));
            // The unlock price grows with the index: horse 0 costs nothing, horse 1 one
            // k_PriceStep, horse 2 two.
            Platform::Prefs::SetInt(K::Key(K::UnlockPrice, n), n * k_PriceStep);
        }
        Platform::Analytics::FirstInteraction("FirstOpen");
        Platform::Prefs::SetInt(K::FirstOpen, 1);
        for (int n = 0; n < 2 && n < static_cast<int>(Character.size()); ++n) {
            const PlayerCharacters& horse = Character[static_cast<std::size_t>(n)];
            if (auto* v = horse.StaminaVar.Get()) v->SetValue(K::ReadFloat(K::Key(K::StaminaVar, n), 0.0f));
            if (auto* v = horse.HealthVar.Get()) v->SetValue(K::ReadFloat(K::Key(K::HealthVar, n), 0.0f));
        }
    }
    Initialize();
}

void PlayerUpgrades::CheckMax(const std::string& abilityprice, const std::string& ability,
                              Platform::TextLabel* label) {
    if (!label) return;
    // Uses the same limit as UpgradeThisAbility, and the two must change together: level 10 still
    // shows a price and can be upgraded, while 11 shows "FULL".
    label->text = K::ReadLevel(ability, i) > 10 ? std::string("FULL")
                                                : std::to_string(K::ReadPrice(K::Key(abilityprice, i)));
}

// Redraws everything for horse i from the store and writes nothing back, so it can be called after
// any change. Each widget is checked on its own, so a scene may leave some out.
void PlayerUpgrades::Initialize() {
    CheckMax("StaminaPrice", "Stamina", ShopStaminaPriceText.Get());
    CheckMax("HealthPrice", "Health", ShopHealthPriceText.Get());
    const bool unlocked = K::ReadInt(K::Key(K::LockedPlayer, i), 0, INT_MIN, INT_MAX) != 0;
    if (auto* t = UnlockPlayerText.Get()) t->text = std::to_string(K::ReadPrice(K::Key(K::UnlockPrice, i)));
    const int stamina = K::ReadLevel(K::Stamina, i), health = K::ReadLevel(K::Health, i);
    if (auto* s = StaminaSlider.Get()) s->SetValue(static_cast<float>(stamina));
    if (auto* s = HealthSlider.Get()) s->SetValue(static_cast<float>(health));
    Platform::Log::Info("[ROSTER] Horse " + std::to_string(i) + ": stamina " + std::to_string(stamina) +
                            ", health " + std::to_string(health),
                        this);
    if (auto* label = nameField.Get())
        label->text = K::DisplayName(Platform::Prefs::GetString(K::Key(K::HorseName, i)));
    if (auto* b = PlayBtn.Get()) b->SetActive(unlocked);
    if (auto* b = UnlockPlayerBtn.Get()) b->SetActive(!unlocked);
    if (auto* t = UnlockPlayerText.Get()) t->sceneObject()->SetActive(!unlocked);
}

// Takes the ability's key and its price key as separate strings, and the caller must pass a
// matching pair such as "Stamina" and "StaminaPrice". The level limit is tested before the coins,
// so a full ability shows the fully upgraded page even to a player who has no coins.
void PlayerUpgrades::UpgradeThisAbility(const std::string& ability, const std::string& abilityprice) {
    GameManager* gm = GameManager::instance();
    currency = gm ? gm->GetCurrency() : 0;
    const std::string levelKey = K::Key(ability, i), priceKey = K::Key(abilityprice, i);
    if (K::ReadLevel(ability, i) > 10) {
        FullyUpgraded();
    } else if (const int price = K::ReadPrice(priceKey); currency < price) {
        NotEnoughCoins();
    } else {
        // Reached only with a level of 10 or less and enough coins; exactly the price is enough.
        Platform::Prefs::SetInt(levelKey, K::ReadLevel(ability, i) + 1);
        // This key has no horse index, so upgrades of different horses add to the same value, one
        // point each.
        const std::string shared = ability + std::string(K::VarSuffix);
        Platform::Prefs::SetFloat(shared, K::ReadFloat(shared, 0.0f) + 1.0f);
        Platform::Log::Info(
            "[ROSTER] " + levelKey + " is now " + std::to_string(Platform::Prefs::GetInt(levelKey)), this);
        Platform::Log::Info(
            "[ROSTER] " + shared + " is now " + std::to_string(Platform::Prefs::GetFloat(shared)), this);
        // Speed also has an animation value, which rises by 0.1 for each upgrade while the shared
        // one rises by 1.
        if (ability == K::Speed)
            Platform::Prefs::SetFloat(K::SpeedVarAnim, K::ReadFloat(K::SpeedVarAnim, 0.0f) + 0.1f);
        // Charges the price that was tested above, before the stored one doubles: stamina costs
        // 270, then 540, then 1080.
        if (gm) gm->SubCurrency(price);
        // Doubling stops at the largest price a key can hold instead of wrapping round to a free upgrade.
        Platform::Prefs::SetInt(priceKey, price > INT_MAX / 2 ? INT_MAX : price * 2);
        Initialize();
    }
    // Stands after all three branches, so the event counts attempts, refused ones included.
    Platform::Analytics::CustomEvent(ability + "Upgrade");
}

void PlayerUpgrades::UnlockPlayer() {
    GameManager* gm = GameManager::instance();
    currency = gm ? gm->GetCurrency() : 0;
    const std::string priceKey = K::Key(K::UnlockPrice, i);
    if (currency < K::ReadPrice(priceKey)) {
        NotEnoughCoins();
        return;
    }
    // The flag is stored before Initialize runs, because Initialize reads it to choose between the
    // play and unlock buttons.
    Platform::Prefs::SetInt(K::Key(K::LockedPlayer, i), 1);
    if (gm) gm->SubCurrency(K::ReadPrice(priceKey));
    Initialize();
    Platform::Analytics::CustomEvent(
        "character_unlocked", {{"character_id", i}, {"time_elapsed", Platform::Time::timeSinceLevelLoad()}});
    // Only a completed purchase gets here; a refused one has already returned, so the naming page
    // follows a real unlock.
    if (auto* menu = MainMenu.Get()) menu->ShowNamingPage();
}

void PlayerUpgrades::Step(int by) {
    if (Character.empty()) return;
    Show(i, false);
    const int count = static_cast<int>(Character.size());
    // Adding count keeps the left side from going negative, as % would then give a negative index.
    // With three horses, stepping back from 0 gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives
    // 6 % 3 = 0.
    i = (i + by + count) % count;
    Show(i, true);
    Initialize();
}

void PlayerUpgrades::NextPlayer() {
    Step(1);
}
void PlayerUpgrades::PreviousPlayer() {
    Step(-1);
}

// Stores the index alone and does not look at the unlock flag; Initialize hides the play button
// for a locked horse.
void PlayerUpgrades::SelectPlayerToPlay() {
    Platform::Prefs::SetInt(K::SelectedPlayer, i);
}

void PlayerUpgrades::NameYourHorse() {
    if (auto* menu = MainMenu.Get()) menu->ShowNamingPage();
}

void PlayerUpgrades::EnterHorseNameOK() {
    if (auto* field = NameField.Get()) NameString = field->text();
    // Saved before Initialize, which reads the name back for the label. With no input field the
    // previous NameString is written.
    Platform::Prefs::SetString(K::Key(K::HorseName, i), NameString);
    if (auto* menu = MainMenu.Get()) menu->ShowHorseSelection();
    Initialize();
}

void PlayerUpgrades::SkipHorseName() {
    if (auto* menu = MainMenu.Get()) menu->Back();
}

void PlayerUpgrades::NotEnoughCoins() {
    if (auto* menu = MainMenu.Get()) menu->ShowNotEnoughCoinsPage();
}

void PlayerUpgrades::FullyUpgraded() {
    if (auto* menu = MainMenu.Get()) menu->ShowFullyUpgradedPage();
}

void PlayerUpgrades::FullyUpgradeFalse() {
    if (auto* menu = MainMenu.Get()) menu->Back();
}

void PlayerUpgrades::NotEnoughCoinsFalse() {
    // Hides the message object directly, where NotEnoughCoins opens a page through the menu.
    if (auto* o = NotEnoughCoinsMsg.Get()) o->SetActive(false);
}

}  // namespace Rampart

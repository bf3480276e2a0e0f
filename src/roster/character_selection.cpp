/*
 * Runs the rider page on top of the preference store. The index i says which rider is shown, and
 * every per-rider key is built from it. Actions write to the store first and then call Initialize,
 * which reads the keys back and sets buttons, price and names, so the page has no second copy of
 * the unlock state to keep in step.
 */
#include "roster/character_selection.h"

#include <climits>

#include "menus/rampart_main_menu.h"
#include "persistence/game_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/services/analytics.h"
#include "platform/storage/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/text_label.h"
#include "roster/roster_keys.h"

namespace Rampart {

namespace K = RosterKeys;

// Ignores an index outside the list, so OnStart can call it with 0 even when no riders are set up.
void CharacterSelection::Show(int index, bool active) {
    if (index < 0 || index >= static_cast<int>(PlayerObjects.size())) return;
    if (auto* o = PlayerObjects[static_cast<std::size_t>(index)].PlayerObj.Get()) o->SetActive(active);
}

void CharacterSelection::OnStart() {
    Show(0, true);
    if (!PlayerObjects.empty())
        if (auto* label = CharName.Get()) label->text = PlayerObjects[0].PlayerName;
    // Written at each start, so rider 0 is unlocked whatever the store held. Despite the key's
    // name, a non-zero value means unlocked.
    Platform::Prefs::SetInt(K::Key(K::LockedCharacter, 0), 1);
    // Prices are written only while the first-open flag is 0: riders 0 to 5 get 0, 10000, 20000
    // and so on up to 50000.
    if (K::ReadInt(K::FirstOpenChar, 0, INT_MIN, INT_MAX) == 0)
        for (int n = 0; n < k_PricedRiders; ++n)
            Platform::Prefs::SetInt(K::Key(K::LockedCharacterPrice, n), n * k_PriceStep);
    Initialize();
    Platform::Prefs::SetInt(K::FirstOpenChar, 1);
}

void CharacterSelection::Initialize() {
    const bool unlocked = K::ReadInt(K::Key(K::LockedCharacter, i), 0, INT_MIN, INT_MAX) != 0;
    if (auto* b = PlayBtn.Get()) b->SetActive(unlocked);
    if (auto* b = UnlockCharacyerBtn.Get()) b->SetActive(!unlocked);
    if (auto* t = UnlockCharacterText.Get()) {
        t->sceneObject()->SetActive(!unlocked);
        t->text = std::to_string(K::ReadPrice(K::Key(K::LockedCharacterPrice, i)));
    }
    if (i >= 0 && i < static_cast<int>(PlayerObjects.size()))
        if (auto* label = CharName.Get()) label->text = PlayerObjects[static_cast<std::size_t>(i)].PlayerName;
    if (auto* t = nameField.Get())
        t->text = K::DisplayName(Platform::Prefs::GetString(K::Key(K::PlayerName, i)));
}

void CharacterSelection::NextCharacter() {
    if (PlayerObjects.empty()) return;
    Show(i, false);
    // Wraps at the end: with three riders, index 2 goes to 0. The old rider is hidden before i
    // changes, because Show needs the old index.
    i = i + 1 == static_cast<int>(PlayerObjects.size()) ? 0 : i + 1;
    Show(i, true);
    Initialize();
}

void CharacterSelection::PreviousCharacter() {
    if (PlayerObjects.empty()) return;
    Show(i, false);
    i = i - 1 < 0 ? static_cast<int>(PlayerObjects.size()) - 1 : i - 1;
    Show(i, true);
    Initialize();
}

void CharacterSelection::UnlockCharacter() {
    GameManager* gm = GameManager::instance();
    currency = gm ? gm->GetCurrency() : 0;
    const std::string priceKey = K::Key(K::LockedCharacterPrice, i);
    // Having exactly the price is enough. With no game manager the currency counts as 0.
    if (currency < K::ReadPrice(priceKey)) {
        NotEnoughCoins();
        return;
    }
    Platform::Prefs::SetInt(K::Key(K::LockedCharacter, i), 1);
    if (gm) gm->SubCurrency(K::ReadPrice(priceKey));
    // Must follow the write of the unlock flag, since it reads that flag to swap the unlock button
    // for the play button.
    Initialize();
    Platform::Analytics::CustomEvent(
        "PlayerUnlocked", {{"character_id", i}, {"time_elapsed", Platform::Time::timeSinceLevelLoad()}});
}

void CharacterSelection::NotEnoughCoins() {
    if (auto* menu = MainMenu.Get()) menu->ShowNotEnoughCoinsPage();
}

void CharacterSelection::SelectCharacter() {
    Platform::Prefs::SetInt(K::SelectedCharacter, i);
}

void CharacterSelection::NameYourPlayer() {
    if (auto* menu = MainMenu.Get()) menu->ShowNamingPlayerPage();
}

void CharacterSelection::EnterHorseNameOK() {
    // Without an input field the last NameString is saved again.
    if (auto* field = NameField.Get()) NameString = field->text();
    Platform::Prefs::SetString(K::Key(K::PlayerName, i), NameString);
    if (auto* menu = MainMenu.Get()) menu->ShowTitleScreen();
    Initialize();
}

void CharacterSelection::SkipPlayerName() {
    if (auto* menu = MainMenu.Get()) menu->Back();
}

}  // namespace Rampart

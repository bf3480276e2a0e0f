// Registration of the roster's records and components.

#include "menus/rampart_main_menu.h"
#include "menus/simple_main_menu_page.h"
#include "persistence/game_manager.h"
#include "platform/scene/reflection.h"
#include "platform/services/float_variable.h"
#include "platform/services/horse/horse_model.h"
#include "platform/services/horse/rider_model.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_label.h"
#include "roster/character_selection.h"
#include "roster/play_scene_roster.h"
#include "roster/player_upgrades.h"
#include "roster/roster_look.h"
#include "roster/roster_stage.h"

// Each entry pairs a text name with a member pointer. The compiler checks the pointer but not the
// text, so renaming a member in C++ leaves the registered name as it was until the string is
// edited as well.
PLATFORM_REFLECT(Rampart::PlayerObjects) {
    type.Field("PlayerObj", &Self::PlayerObj).Field("PlayerName", &Self::PlayerName);
}

// This is the element type of PlayerUpgrades::Character, so its fields describe one entry of that
// list.
PLATFORM_REFLECT(Rampart::PlayerCharacters) {
    // HealthVar and StaminaVar have the same type, so crossing their names and pointers would
    // still compile and would silently swap the two variables.
    type.Field("PlayerCharacter", &Self::PlayerCharacter)
        .Field("PlayerNames", &Self::PlayerNames)
        .Field("HealthVar", &Self::HealthVar)
        .Field("StaminaVar", &Self::StaminaVar);
}

// The fields follow the struct's own order, StaminaVar first, which is the reverse of
// PlayerCharacters. Take care when copying lines between the two.
PLATFORM_REFLECT(Rampart::PlayerScriptableData) {
    type.Field("StaminaVar", &Self::StaminaVar).Field("HealthVar", &Self::HealthVar);
}

// The names must keep the exact spelling of the strings below, including "UnlockCharacyerBtn", for
// anything that looks them up by text.
PLATFORM_REFLECT(Rampart::CharacterSelection) {
    // Self::PlayerObjects is the member of CharacterSelection, not the record of the same name
    // registered above.
    type.Field("PlayerObjects", &Self::PlayerObjects)
        .Field("CharName", &Self::CharName)
        .Field("UnlockCharacyerBtn", &Self::UnlockCharacyerBtn)
        .Field("UnlockCharacterText", &Self::UnlockCharacterText)
        .Field("PlayBtn", &Self::PlayBtn)
        .Field("MainMenu", &Self::MainMenu)
        .Field("NameField", &Self::NameField)
        .Field("NameString", &Self::NameString)
        .Field("nameField", &Self::nameField)
        .Field("i", &Self::i)
        .Field("currency", &Self::currency)
        .Method("NextCharacter", &Self::NextCharacter)
        .Method("PreviousCharacter", &Self::PreviousCharacter)
        .Method("UnlockCharacter", &Self::UnlockCharacter)
        .Method("NotEnoughCoins", &Self::NotEnoughCoins)
        .Method("SelectCharacter", &Self::SelectCharacter)
        .Method("NameYourPlayer", &Self::NameYourPlayer)
        .Method("EnterHorseNameOK", &Self::EnterHorseNameOK)
        .Method("SkipPlayerName", &Self::SkipPlayerName)
        .Method("Initialize", &Self::Initialize);
}

// The registered methods all take no arguments. UpgradeThisAbility and CheckMax need parameters
// and are left out, so they are reached from C++ only, the former through the five ability
// methods. A new ability needs its own wrapper and a line here.
PLATFORM_REFLECT(Rampart::PlayerUpgrades) {
    // "NameField" and "nameField" are separate entries that differ only in case, so a lookup that
    // ignored case could not tell them apart.
    type.Field("Character", &Self::Character)
        .Field("i", &Self::i)
        .Field("NotEnoughCoinsMsg", &Self::NotEnoughCoinsMsg)
        .Field("UnlockPlayerBtn", &Self::UnlockPlayerBtn)
        .Field("PlayBtn", &Self::PlayBtn)
        .Field("NameField", &Self::NameField)
        .Field("NameString", &Self::NameString)
        .Field("UnlockPlayerText", &Self::UnlockPlayerText)
        .Field("ShopHealthPriceText", &Self::ShopHealthPriceText)
        .Field("ShopStaminaPriceText", &Self::ShopStaminaPriceText)
        .Field("nameField", &Self::nameField)
        .Field("HealthSlider", &Self::HealthSlider)
        .Field("StaminaSlider", &Self::StaminaSlider)
        .Field("MainMenu", &Self::MainMenu)
        .Field("currency", &Self::currency)
        .Method("NextPlayer", &Self::NextPlayer)
        .Method("PreviousPlayer", &Self::PreviousPlayer)
        .Method("StrengthUpgrade", &Self::StrengthUpgrade)
        .Method("SpeedUpgrade", &Self::SpeedUpgrade)
        .Method("StaminaUpgrade", &Self::StaminaUpgrade)
        .Method("AttackUpgrade", &Self::AttackUpgrade)
        .Method("HealthUpgrade", &Self::HealthUpgrade)
        .Method("UnlockPlayer", &Self::UnlockPlayer)
        .Method("SelectPlayerToPlay", &Self::SelectPlayerToPlay)
        .Method("NameYourHorse", &Self::NameYourHorse)
        .Method("EnterHorseNameOK", &Self::EnterHorseNameOK)
        .Method("SkipHorseName", &Self::SkipHorseName)
        .Method("NotEnoughCoins", &Self::NotEnoughCoins)
        .Method("FullyUpgraded", &Self::FullyUpgraded)
        .Method("FullyUpgradeFalse", &Self::FullyUpgradeFalse)
        .Method("NotEnoughCoinsFalse", &Self::NotEnoughCoinsFalse)
        .Method("Initialize", &Self::Initialize);
}

// SpawnPlayer also registers a field called "Characters"; each entry belongs to its own type, so
// changing one leaves the other alone.
PLATFORM_REFLECT(Rampart::LoadCharacter) {
    type.Field("Characters", &Self::Characters);
}

PLATFORM_REFLECT(Rampart::HorseAndPlayerData) {
    type.Field("HorseAndPlayerName", &Self::HorseAndPlayerName);
}

PLATFORM_REFLECT(Rampart::SetUpgradeValues) {
    type.Field("Horses", &Self::Horses);
}

PLATFORM_REFLECT(Rampart::SpawnPlayer) {
    type.Field("Characters", &Self::Characters);
}

PLATFORM_REFLECT(Rampart::UpgradeSystem) {
    type.Field("gm", &Self::gm).Method("addHealth", &Self::addHealth);
}

PLATFORM_REFLECT(Rampart::MenuStatsUI) {
    type.Field("scoreText", &Self::scoreText).Field("scoreString", &Self::scoreString);
}

// Both references have to be set for the component to act, since RosterStage::OnUpdate returns
// early when either is empty.
PLATFORM_REFLECT(Rampart::RosterStage) {
    type.Field("page", &Self::page).Field("models", &Self::models);
}

PLATFORM_REFLECT(Rampart::HorseLook) {
    type.Field("name", &Self::name).Field("coatColor", &Self::coatColor).Field("maneColor", &Self::maneColor);
}

// The three colours share one type, so a crossed pair would compile and, for example, put the
// shirt colour on the helmet.
PLATFORM_REFLECT(Rampart::RiderLook) {
    type.Field("name", &Self::name)
        .Field("shirtColor", &Self::shirtColor)
        .Field("trouserColor", &Self::trouserColor)
        .Field("helmetColor", &Self::helmetColor);
}

// Position in these lists is the identity of an entry: RosterLook picks by the saved index.
// Inserting a horse at the front would make a saved 3 show what used to be entry 2.
PLATFORM_REFLECT(Rampart::RosterLooks) {
    type.Field("horses", &Self::horses).Field("riders", &Self::riders);
}

// An empty "looks" makes OnCreate do nothing, whereas "horse" and "rider" may stay empty because
// it then searches the object itself or its children.
PLATFORM_REFLECT(Rampart::RosterLook) {
    type.Field("looks", &Self::looks).Field("horse", &Self::horse).Field("rider", &Self::rider);
}

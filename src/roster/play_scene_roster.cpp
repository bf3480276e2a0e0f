/*
 * Small components that carry menu choices into a scene by reading the preference store once, when
 * they are created or started. LoadCharacter and SpawnPlayer switch scene objects on,
 * SetUpgradeValues fills the horses' variables, and two others fill labels. None of them watches
 * the store, so a later change there does not show until the component is made again.
 */
#include "roster/play_scene_roster.h"

#include <climits>

#include "persistence/game_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/services/float_variable.h"
#include "platform/storage/prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/text_label.h"
#include "roster/roster_keys.h"

namespace Rampart {

namespace K = RosterKeys;

namespace {

// The index of the chosen entry, checked against the entries a scene has.
int Chosen(std::string_view key, std::size_t count) {
    // Three entries allow 0 to 2. An empty list allows just 0, which is no valid index, so the
    // caller still has to compare the result with the size.
    return K::ReadInt(key, 0, 0, count == 0 ? 0 : static_cast<int>(count) - 1);
}

}  // namespace

void LoadCharacter::OnCreate() {
    const int chosen = Chosen(K::SelectedCharacter, Characters.size());
    if (chosen < static_cast<int>(Characters.size()))
        if (auto* o = Characters[static_cast<std::size_t>(chosen)].Get()) o->SetActive(true);
}

void HorseAndPlayerData::OnStart() {
    // There is no list to check against here, so the range only rules out negative indexes.
    const int rider = K::ReadInt(K::SelectedCharacter, 0, 0, INT_MAX);
    const int horse = K::ReadInt(K::SelectedPlayer, 0, 0, INT_MAX);
    if (auto* t = HorseAndPlayerName.Get())
        t->text = K::DisplayName(Platform::Prefs::GetString(K::Key(K::PlayerName, rider))) + "/" +
                  K::DisplayName(Platform::Prefs::GetString(K::Key(K::HorseName, horse)));
}

void SetUpgradeValues::OnStart() {
    for (std::size_t n = 0; n < Horses.size(); ++n) {
        // A horse with no stored value starts at 100 for stamina and health alike. The position in
        // Horses is also the number in the key, so reordering the list gives horses each other's
        // values.
        const int stamina = K::ReadInt(K::Key(K::StaminaVar, static_cast<int>(n)), 100, 0, INT_MAX);
        const int health = K::ReadInt(K::Key(K::HealthVar, static_cast<int>(n)), 100, 0, INT_MAX);
        if (auto* v = Horses[n].StaminaVar.Get()) v->SetValue(static_cast<float>(stamina));
        if (auto* v = Horses[n].HealthVar.Get()) v->SetValue(static_cast<float>(health));
        Platform::Log::Info("[ROSTER] Horse " + std::to_string(n) + " stamina " + std::to_string(stamina) +
                                ", health " + std::to_string(health),
                            this);
    }
}

void SpawnPlayer::OnCreate() {
    for (int n = 0; n < 2 && n < static_cast<int>(Characters.size()); ++n) {
        const int stored = K::ReadInt(K::Key(K::LockedPlayer, n), 0, INT_MIN, INT_MAX);
        // Only a stored 1 shows the horse, which is what the horse page writes on unlocking. A
        // missing key reads as 0 and hides it.
        if (auto* o = Characters[static_cast<std::size_t>(n)].Get()) o->SetActive(stored == 1);
        Platform::Log::Info(std::to_string(stored) + (stored == 1 ? " is active" : " is inactive"), this);
    }
}

void UpgradeSystem::addHealth(int value) {
    if (GameManager* m = gm.Get()) m->AddHealth(value);
    Platform::Log::Info(std::to_string(value), this);
}

void UpgradeSystem::OnStart() {
    if (GameManager* m = gm.Get()) (void)m->GetHealth();
}

void MenuStatsUI::OnStart() {
    // Works on a copy, so scoreString keeps its placeholder. Only the first "{0}" is replaced:
    // "Score: {0}" with 1200 gives "Score: 1200", and a text without it is shown as it is.
    std::string shown = scoreString;
    const std::string score = std::to_string(K::ReadInt(K::CurrentScore, 0, INT_MIN, INT_MAX));
    if (auto at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, score);
    if (auto* label = scoreText.Get()) label->text = shown;
}

}  // namespace Rampart

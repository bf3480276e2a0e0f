/*
 * Builds a horse's upgrade levels from integer preferences, one key per ability and horse, and
 * bounds them before they are returned.
 */
#include "platform/services/horse/horse_abilities.h"

#include <string>

#include "platform/scene/math.h"
#include "platform/storage/prefs.h"

namespace Platform {

namespace {

int Level(std::string_view ability, int horseIndex) {
    // The index follows the name directly: "Speed" and 2 read the key "Speed2".
    std::string key(ability);
    key += std::to_string(horseIndex);
    return Prefs::GetInt(key, 0);
}

}  // namespace

HorseAbilities HorseAbilities::Clamped() const {
    auto c = [](int v) { return Math::Clamp(v, 0, k_MaxLevel); };
    return {c(strength), c(speed), c(stamina), c(attack), c(health)};
}

HorseAbilities HorseAbilities::FromPrefs(int horseIndex) {
    if (horseIndex < 0) horseIndex = Prefs::GetInt("SelectedPlayer", 0);
    // The stored choice can be negative as well; horse 0 is read then.
    if (horseIndex < 0) horseIndex = 0;
    HorseAbilities a;
    a.strength = Level("Strength", horseIndex);
    a.speed = Level("Speed", horseIndex);
    a.stamina = Level("Stamina", horseIndex);
    a.attack = Level("Attack", horseIndex);
    a.health = Level("Health", horseIndex);
    return a.Clamped();
}

}  // namespace Platform

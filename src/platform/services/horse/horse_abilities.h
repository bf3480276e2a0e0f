#pragma once

#include <string_view>

namespace Platform {

// The upgrade levels of a horse's five roster abilities, each 0 to 11. What a level does is in
// the horse's tuning (HorseTuning::speedPerLevel and the rest).
struct HorseAbilities {
    static constexpr int k_MaxLevel = 11;

    int strength = 0;
    int speed = 0;
    int stamina = 0;
    int attack = 0;
    int health = 0;

    // Every level within 0..11.
    HorseAbilities Clamped() const;
    // The levels of roster horse `horseIndex` from the preference store ("Strength" + index and
    // so on); absent keys read 0. A negative index reads the chosen horse ("SelectedPlayer").
    static HorseAbilities FromPrefs(int horseIndex);
    friend bool operator==(const HorseAbilities&, const HorseAbilities&) = default;
};

}  // namespace Platform

#pragma once

#include <string>
#include <string_view>

namespace Rampart {

// Every key the roster, the race and the settings keep in the preference store, in one place.
// A per-item key is its prefix followed by the item's roster index in plain decimal
// ("LockedCharacter3", "HorseName11").
namespace RosterKeys {

// Riders.
inline constexpr std::string_view LockedCharacter = "LockedCharacter";            // + i, int, 1 = unlocked
inline constexpr std::string_view LockedCharacterPrice = "LockedCharacterPrice";  // + i, int coins
inline constexpr std::string_view FirstOpenChar = "FirstOpenChar";                // int, 1 once prices exist
inline constexpr std::string_view PlayerName = "PlayerName";                      // + i, string
inline constexpr std::string_view SelectedCharacter = "SelectedCharacter";        // int

// Horses.
inline constexpr std::string_view LockedPlayer = "LockedPlayer";      // + i, int, 1 = unlocked
inline constexpr std::string_view UnlockPrice = "UnlockPrice";        // + i, int coins
inline constexpr std::string_view FirstOpen = "FirstOpen";            // int, 1 once defaults exist
inline constexpr std::string_view HorseName = "HorseName";            // + i, string
inline constexpr std::string_view SelectedPlayer = "SelectedPlayer";  // int

// Abilities: level ability + i (int 0..11), price ability + "Price" + i (int), shared value
// ability + "Var" (float), and for Speed the animation factor "SpeedVarAnim" (float).
inline constexpr std::string_view Strength = "Strength";
inline constexpr std::string_view Speed = "Speed";
inline constexpr std::string_view Stamina = "Stamina";
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view Health = "Health";
inline constexpr std::string_view VarSuffix = "Var";
inline constexpr std::string_view PriceSuffix = "Price";
inline constexpr std::string_view SpeedVarAnim = "SpeedVarAnim";
// Per-horse play values: "StaminaVar" + i, "HealthVar" + i.
inline constexpr std::string_view StaminaVar = "StaminaVar";
inline constexpr std::string_view HealthVar = "HealthVar";

// Race score.
inline constexpr std::string_view CurrentScore = "CURRENTSCORE";
inline constexpr std::string_view HighScore = "HIGHSCORE";

// Settings (also named in GlobalDefines).
inline constexpr std::string_view LookSensitivity = "LookSensitivity";
inline constexpr std::string_view PostProcessing = "PostProcessing";
inline constexpr std::string_view Quality = "Quality";

inline constexpr int k_MaxAbilityLevel = 11;

// prefix + i.
std::string Key(std::string_view prefix, int index);

// Readers that treat a value of the wrong type, or outside what the key can hold, as absent: the
// default comes back and the problem is logged once per key.
int ReadInt(std::string_view key, int defaultValue, int minValue, int maxValue);
float ReadFloat(std::string_view key, float defaultValue);
// An ability level of a horse, 0..11.
int ReadLevel(std::string_view ability, int index);
// A price in coins, never negative.
int ReadPrice(std::string_view key);

// A name as it may be shown: stored names are kept exactly as typed, but the interface shows at
// most `maxCharacters` characters (with an ellipsis) and no control characters, so a name never
// breaks a label's layout.
std::string DisplayName(std::string_view name, std::size_t maxCharacters = 20);

}  // namespace RosterKeys

}  // namespace Rampart

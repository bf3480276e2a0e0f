/*
 * Keys under which preferences are stored, kept in one place so that readers and writers agree.
 */
#pragma once

#include <string_view>

namespace Rampart {

// Preference-store keys shared across the game.
struct GlobalDefines {
    // The quoted text is the key, not the constant's name; changing it would orphan values already
    // stored.
    static constexpr std::string_view KEY_PLAYER_GOLD = "KEY_PLAYER_GOLD";
    static constexpr std::string_view KEY_PLAYER_BEST_COUNT = "KEY_PLAYER_BEST_COUNT";
    static constexpr std::string_view KEY_SOUND = "SoundVol";
    static constexpr std::string_view KEY_MUSIC = "MusicVol";
    static constexpr std::string_view KEY_SENSITIVITY = "LookSensitivity";
    static constexpr std::string_view KEY_POSTPROCESSING = "PostProcessing";
    static constexpr std::string_view KEY_QUAILITY = "Quality";
};

}  // namespace Rampart

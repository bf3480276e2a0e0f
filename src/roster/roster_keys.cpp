/*
 * Builds preference keys and reads numbers back through checks, so callers get either a usable
 * value or the default. ReadLevel and ReadPrice go through ReadInt, which tests presence, then
 * type, then range, and reports a bad value through Complain. DisplayName stands apart and only
 * shapes text for the screen.
 */
#include "roster/roster_keys.h"

#include <cmath>
#include <set>

#include "platform/scene/log.h"
#include "platform/storage/prefs.h"

namespace Rampart::RosterKeys {

namespace {

void Complain(std::string_view key, const std::string& why) {
    // The set lasts as long as the process and holds keys alone, so a key that later fails for
    // another reason stays quiet.
    static std::set<std::string, std::less<>> told;
    if (told.count(key)) return;
    told.emplace(key);
    Platform::Log::Warning("[ROSTER] The preference \"" + std::string(key) + "\" " + why +
                           "; using its default.");
}

// Whether the key holds something other than what `probe` reads: a value that reads as both of
// two different defaults is really there.
bool HoldsInt(std::string_view key) {
    // A stored 7 reads as 7 both times and matches; an unreadable value falls back to 0 and then
    // 1, which differ.
    return Platform::Prefs::GetInt(key, 0) == Platform::Prefs::GetInt(key, 1);
}
bool HoldsFloat(std::string_view key) {
    // A NaN would differ even from itself and fail here, while infinity compares equal and is left
    // to the isfinite test in ReadFloat.
    return Platform::Prefs::GetFloat(key, 0.0f) == Platform::Prefs::GetFloat(key, 1.0f);
}

}  // namespace

std::string Key(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

int ReadInt(std::string_view key, int defaultValue, int minValue, int maxValue) {
    // Absence is normal and returns without a warning; without this test a missing key would be
    // reported as having the wrong type.
    if (!Platform::Prefs::HasKey(key)) return defaultValue;
    if (!HoldsInt(key)) {
        Complain(key, "is not a whole number");
        return defaultValue;
    }
    const int v = Platform::Prefs::GetInt(key, defaultValue);
    if (v < minValue || v > maxValue) {
        Complain(key, "holds " + std::to_string(v) + ", outside " + std::to_string(minValue) + ".." +
                          std::to_string(maxValue));
        return defaultValue;
    }
    return v;
}

float ReadFloat(std::string_view key, float defaultValue) {
    if (!Platform::Prefs::HasKey(key)) return defaultValue;
    if (!HoldsFloat(key)) {
        Complain(key, "is not a number");
        return defaultValue;
    }
    const float v = Platform::Prefs::GetFloat(key, defaultValue);
    if (!std::isfinite(v)) {
        Complain(key, "is not a finite number");
        return defaultValue;
    }
    return v;
}

int ReadLevel(std::string_view ability, int index) {
    // Out-of-range levels are not clamped: a stored 12 comes back as 0, not 11.
    return ReadInt(Key(ability, index), 0, 0, k_MaxAbilityLevel);
}

int ReadPrice(std::string_view key) {
    // The upper bound is the largest 32-bit int, so in effect only negative prices are refused.
    return ReadInt(key, 0, 0, 2147483647);
}

std::string DisplayName(std::string_view name, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length of a UTF-8 sequence: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte counts as one.
        const std::size_t length = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xE  ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 1;
        // Tested only while bytes remain, so with a limit of 3 "Bel" stays whole and "Bella"
        // becomes "Bel" plus the ellipsis.
        if (characters == maxCharacters) {
            out += "\xE2\x80\xA6";  // an ellipsis
            break;
        }
        if (c < 0x20 || c == 0x7F)
            out += ' ';
        else
            out.append(name.substr(i, length));
        i += length;
        ++characters;
    }
    return out;
}

}  // namespace Rampart::RosterKeys

/*
 * Keeps a world's list of quality levels, the index in force and the anti-aliasing in force. The
 * last is stored apart from the level because a change of level may leave it behind. The index is
 * checked before it is stored, so current() can read the list without a check. QualitySettings
 * holds nothing itself and passes each call to the levels of the current world.
 */
#include "platform/render/quality_settings.h"

#include <algorithm>

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace Platform {

// The list must be filled before the body runs, since current() reads from it.
QualityLevels::QualityLevels(World& /*world*/) : m_levels(Defaults()) {
    m_current = k_DefaultLevel;
    m_antiAliasing = current().antiAliasing;
}

std::vector<QualityLevel> QualityLevels::Defaults() {
    return {
        {"Very Low", 0, 15.0f, 0, 0.3f}, {"Low", 0, 20.0f, 0, 0.4f},        {"Medium", 0, 40.0f, 1, 0.7f},
        {"High", 2, 70.0f, 2, 1.0f},     {"Very High", 4, 150.0f, 3, 1.5f}, {"Ultra", 8, 150.0f, 4, 2.0f},
    };
}

std::vector<QualityLevel> QualityLevels::FromNames(const std::vector<std::string>& names) {
    const std::vector<QualityLevel> defaults = Defaults();
    std::vector<QualityLevel> out;
    out.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With eight names, the seventh and eighth both take the settings of the sixth built-in
        // level, under their own names.
        out.push_back(defaults[std::min(i, defaults.size() - 1)]);
        out.back().name = names[i];
    }
    return out;
}

std::vector<std::string> QualityLevels::names() const {
    std::vector<std::string> out;
    out.reserve(m_levels.size());
    for (const QualityLevel& l : m_levels)
        out.push_back(l.name);
    return out;
}

bool QualityLevels::SetLevels(std::vector<QualityLevel> levels, int currentLevel) {
    if (levels.empty()) {
        Log::Error("[QUALITY] The quality level list is empty; keeping the current levels");
        return false;
    }
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size())) {
        Log::Error("[QUALITY] Default quality level " + std::to_string(currentLevel) + " is outside the " +
                   std::to_string(levels.size()) + " levels; keeping the current levels");
        return false;
    }
    // Both checks come before this point, so a refused call changes nothing.
    const int previous = m_current;
    m_levels = std::move(levels);
    m_current = currentLevel;
    m_antiAliasing = current().antiAliasing;
    // Raised last, so listeners already read the new list and settings. It compares indexes only:
    // a new list with the same index raises nothing, even if its settings differ.
    if (previous != m_current) levelChanged.Raise(m_current);
    return true;
}

bool QualityLevels::SetLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= static_cast<int>(m_levels.size())) {
        Log::Error("[QUALITY] Quality level " + std::to_string(index) + " is outside 0.." +
                   std::to_string(m_levels.size() - 1) + "; keeping level " + std::to_string(m_current));
        return false;
    }
    const int previous = m_current;
    m_current = index;
    // Going from built-in level 2 to 5 without expensive changes moves the shadow distance from 40
    // to 150 at once, but anti-aliasing stays at 0 instead of 8.
    if (applyExpensiveChanges) m_antiAliasing = current().antiAliasing;
    if (previous != m_current) levelChanged.Raise(m_current);
    return true;
}

// Looks the world up at each call, so the answers follow a change of current world.
QualityLevels& QualitySettings::Levels() {
    return World::Current().System<QualityLevels>();
}
std::vector<std::string> QualitySettings::names() {
    return Levels().names();
}
int QualitySettings::GetQualityLevel() {
    return Levels().level();
}
bool QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    return Levels().SetLevel(index, applyExpensiveChanges);
}
int QualitySettings::antiAliasing() {
    return Levels().antiAliasing();
}
float QualitySettings::shadowDistance() {
    return Levels().current().shadowDistance;
}
int QualitySettings::pixelLightCount() {
    return Levels().current().pixelLightCount;
}
float QualitySettings::lodBias() {
    return Levels().current().lodBias;
}

}  // namespace Platform

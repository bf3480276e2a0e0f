#pragma once

#include <string>
#include <vector>

#include "platform/scene/event.h"
#include "platform/scene/world_system.h"

namespace Platform {

class World;

// One entry of the quality list. Anti-aliasing is the expensive setting: it changes only when
// a level is applied with expensive changes (the window rebuilds its frame buffers then).
struct QualityLevel {
    std::string name;
    int antiAliasing = 0;  // samples: 0, 2, 4 or 8
    float shadowDistance = 40.0f;
    int pixelLightCount = 1;
    float lodBias = 1.0f;
};

// The world's quality levels (from the project settings, else a built-in list of six) and the
// level in force.
class QualityLevels final : public IWorldSystem {
public:
    explicit QualityLevels(World& world);

    static std::vector<QualityLevel> Defaults();
    // Levels with the given names; each takes the settings of the built-in level at its place
    // (the last built-in one past the end).
    static std::vector<QualityLevel> FromNames(const std::vector<std::string>& names);
    static constexpr int k_DefaultLevel = 2;

    const std::vector<QualityLevel>& levels() const { return m_levels; }
    std::vector<std::string> names() const;
    // Replaces the list (the project settings do this when they load) and applies the given
    // level in full. An empty list or a level outside it is refused with a logged error.
    bool SetLevels(std::vector<QualityLevel> levels, int currentLevel = k_DefaultLevel);

    int level() const { return m_current; }
    // An index outside the list is refused with a logged error. Without expensive changes the
    // anti-aliasing of the previous level stays in force.
    bool SetLevel(int index, bool applyExpensiveChanges = true);
    const QualityLevel& current() const { return m_levels[static_cast<std::size_t>(m_current)]; }
    int antiAliasing() const { return m_antiAliasing; }

    // Raised with the new level after every change of level.
    Event<int> levelChanged;

private:
    std::vector<QualityLevel> m_levels;
    int m_current = 0;
    int m_antiAliasing = 0;
};

// The current world's quality levels.
class QualitySettings {
public:
    static std::vector<std::string> names();
    static int GetQualityLevel();
    static bool SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static int antiAliasing();
    static float shadowDistance();
    static int pixelLightCount();
    static float lodBias();
    static QualityLevels& Levels();
};

}  // namespace Platform

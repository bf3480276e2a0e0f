#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/content_error.h"

namespace Platform {

// The scenes of the game in build order (content/build.json: {"scenes": ["MainMenu", ...]});
// a scene's position is its build index. Only scenes in the list can be loaded.
class BuildList {
public:
    // Replaces the list with the file's; entries in error are left out (and reported).
    bool Load(std::string_view text, const std::string& file, std::vector<ContentError>& errors);
    void Set(std::vector<std::string> scenes) { m_scenes = std::move(scenes); }

    const std::vector<std::string>& scenes() const { return m_scenes; }
    int size() const { return static_cast<int>(m_scenes.size()); }
    // -1 when the scene is not in the list.
    int IndexOf(std::string_view scene) const;
    // Null outside the list.
    const std::string* NameAt(int buildIndex) const;

private:
    std::vector<std::string> m_scenes;
};

}  // namespace Platform

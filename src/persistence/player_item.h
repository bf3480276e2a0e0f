#pragma once

#include <string>

namespace Rampart {

// One entry of a level or roster list.
struct PlayerItem {
    // Key of the entry: present and unique within its list; saved progress refers to it.
    std::string id;
    std::string name;
    std::string description;
    // The scene that plays the entry.
    std::string sceneName;
};

// An entry of the same shape; neither list uses it.
struct LevelItem {
    std::string id;
    std::string name;
    std::string description;
    std::string sceneName;
};

}  // namespace Rampart

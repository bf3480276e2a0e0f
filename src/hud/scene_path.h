#pragma once

#include <string>

namespace Platform {
class SceneObject;
class World;
}  // namespace Platform

namespace Rampart {

// The object at a path from a root ("HUD/Safe Area/Sidebar"), inactive ones included; the first
// of same-named siblings. Null when there is none.
Platform::SceneObject* FindByPath(const Platform::World& world, const std::string& path);

}  // namespace Rampart

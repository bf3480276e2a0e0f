/*
 * Walks the scene tree one path segment at a time, first among the world's roots, then among the
 * children of the last match.
 */
#include "hud/scene_path.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Rampart {

Platform::SceneObject* FindByPath(const Platform::World& world, const std::string& path) {
    Platform::SceneObject* found = nullptr;
    std::size_t start = 0;
    // For "HUD/Bar" (size 7) start goes 0, 4, 8 and the loop ends. An empty path still looks up
    // one empty name.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        Platform::SceneObject* next = nullptr;
        if (!found) {
            for (const auto& root : world.roots())
                if (!next && root->name == name) next = root.get();
        } else {
            for (const auto& child : found->children())
                if (!next && child->name == name) next = child.get();
        }
        if (!next) return nullptr;
        found = next;
        start = end + 1;
    }
    return found;
}

}  // namespace Rampart

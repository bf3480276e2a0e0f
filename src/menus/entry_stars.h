#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace Rampart {

// Gives the first `count` star images the achieved sprite; the rest keep theirs.
void ShowAchievedStars(const std::vector<Platform::Ref<Platform::Image>>& stars,
                       const Platform::Ref<Platform::Sprite>& achieved, int count);
// The stars recorded for an entry, or -1 without a game manager.
int RecordedStars(std::string_view id);
// Loads a scene behind the loading page of the menu at the root of `from`'s hierarchy.
void LoadThroughMenu(const Platform::Component& from, const std::string& scene);

}  // namespace Rampart

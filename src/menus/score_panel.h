#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace Rampart {

// The stars of a level's end: the first `score` images show the earned-star sprite.
class ScorePanel : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::Image>> starImages;
    Platform::Ref<Platform::Sprite> achievedStarSprite;

    void SetStars(int score);
};

}  // namespace Rampart

#pragma once

#include "platform/scene/component.h"

namespace Rampart {

// Records the active scene's level as completed with a number of stars and pays 10 coins a star;
// scene events call it.
class Complet_Level : public Platform::Component {
public:
    static constexpr int k_CoinsPerStar = 10;

    void LevelComplete(int stars);
};

}  // namespace Rampart

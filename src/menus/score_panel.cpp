/*
 * Hands a level's score to the shared star display.
 */
#include "menus/score_panel.h"

#include "menus/entry_stars.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void ScorePanel::SetStars(int score) {
    // A score of zero or less leaves the images exactly as they were.
    if (score > 0) ShowAchievedStars(starImages, achievedStarSprite, score);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::ScorePanel) {
    type.Field("starImages", &Self::starImages)
        .Field("achievedStarSprite", &Self::achievedStarSprite)
        .Method("SetStars", &Self::SetStars);
}

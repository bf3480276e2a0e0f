#pragma once

#include "level/level_manager.h"
#include "menus/level_end_screen.h"

namespace Rampart {

// The end screen of a tower level. The scene opens it on the level's end (a LevelEndRelay calls
// Victory and Defeat); it scores the health left in the home bases and stops the level's
// interface, which it hands back to normal when it goes.
class EndGameScreen : public LevelEndScreen {
public:
    int Score() const override;
    // Stars for the share of the home bases' health that is left.
    static int StarsForHealth(float current, float maximum);

    void OnDestroy() override;

protected:
    void LazyLoad() override;
    void SafelyUnsubscribe() override;
    void AfterScreenOpened() override;

private:
    void OnLevelCompleted() { Victory(); }
    void OnLevelFailed() { Defeat(); }

    Platform::Ref<LevelManager> m_LevelManager;
};

}  // namespace Rampart

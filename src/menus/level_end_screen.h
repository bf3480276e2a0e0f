#pragma once

#include <string>

#include "menus/score_panel.h"
#include "persistence/player_item.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace Rampart {

// What the end-of-level screens share: opened once as a win or a loss, it names the level in its
// headline, shows and records the stars, tints its background, offers the next level when there
// is one, and leaves for the menu, the same level or the next one.
class LevelEndScreen : public Platform::Component {
public:
    Platform::Ref<Platform::AudioClip> victorySound;
    Platform::Ref<Platform::AudioClip> defeatSound;
    Platform::Ref<Platform::AudioSource> audioSource;
    Platform::Ref<Platform::Canvas> endGameCanvas;
    // A canvas text or a world-space text label.
    Platform::Ref<Platform::Component> endGameMessageText;
    Platform::Ref<ScorePanel> scorePanel;
    std::string menuSceneName = "MainMenu";
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    Platform::Ref<Platform::Image> background;
    Platform::Color winBackgroundColor = Platform::Color::White();
    Platform::Color loseBackgroundColor = Platform::Color::White();
    Platform::Ref<Platform::Canvas> nextLevelButton;

    virtual void Victory();
    virtual void Defeat();
    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();

    // The stars the level earned, as the screen shows and records them.
    virtual int Score() const = 0;
    bool isOpen() const { return m_Opened; }
    // The format with every {0} replaced by the name in upper case.
    static std::string Headline(const std::string& format, const std::string& name);

    void OnStart() override;
    void OnDestroy() override { SafelyUnsubscribe(); }

protected:
    virtual void LazyLoad() = 0;
    virtual void SafelyUnsubscribe() = 0;
    // After the canvas is on and before the stars are computed.
    virtual void OnScreenOpened() {}
    // After the headline and the record.
    virtual void AfterScreenOpened() {}
    // Last step of a win: whether the level has a successor.
    virtual void AfterVictory(bool /*hasNextLevel*/) {}
    void OpenEndGameScreen(const std::string& format);
    // Shows the next-level button when the active level has a successor; returns whether it has.
    bool OfferNextLevel();
    // The position of the active scene's level in the level list, or -1.
    static int CurrentLevelIndex();

private:
    void Play(const Platform::Ref<Platform::AudioClip>& clip);
    void Tint(const Platform::Color& color);
    void SetNextLevelButton(bool shown);

    bool m_Opened = false;
};

}  // namespace Rampart

/*
 * Runs the sequence shared by wins and losses, with derived screens filling in the score and the
 * hooks. Victory and Defeat both go through OpenEndGameScreen, which shows the canvas, scores,
 * writes the headline and records the result; sound, tint and the next-level button follow. The
 * three leaving methods unsubscribe first and then load a scene. Level lookups go through the game
 * manager and tolerate its absence.
 */
#include "menus/level_end_screen.h"

#include <algorithm>
#include <cctype>

#include "menus/display_text.h"
#include "persistence/game_manager.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

std::string LevelEndScreen::Headline(const std::string& format, const std::string& name) {
    std::string upper = name;
    // The unsigned char parameter matters: toupper is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string out = format;
    // The search resumes behind the inserted name, so a name that itself contains {0} cannot loop
    // forever. With "{0} COMPLETE!" and "Level 1", three characters become "LEVEL 1" and the
    // search goes on from position 7.
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + upper.size()))
        out.replace(at, 3, upper);
    return out;
}

void LevelEndScreen::OnStart() {
    LazyLoad();
    if (Platform::Canvas* c = endGameCanvas.Get()) c->SetEnabled(false);
    SetNextLevelButton(false);
}

void LevelEndScreen::SetNextLevelButton(bool shown) {
    if (Platform::Canvas* button = nextLevelButton.Get()) {
        button->SetEnabled(shown);
        button->sceneObject()->SetActive(shown);
    }
}

void LevelEndScreen::Play(const Platform::Ref<Platform::AudioClip>& clip) {
    Platform::AudioSource* source = audioSource.Get();
    if (clip && source) source->PlayOneShot(clip.Get());
}

void LevelEndScreen::Tint(const Platform::Color& color) {
    if (Platform::Image* image = background.Get()) image->color = color;
}

int LevelEndScreen::CurrentLevelIndex() {
    const GameManager* manager = GameManager::instance();
    const LevelList* list = manager ? manager->levelList.Get() : nullptr;
    if (!list) return -1;
    // Callers treat a negative index as a scene outside the list.
    return list->IndexOf(manager->GetLevelForCurrentScene());
}

void LevelEndScreen::OpenEndGameScreen(const std::string& format) {
    GameManager* manager = GameManager::instance();
    const PlayerItem* level = manager ? manager->GetLevelForCurrentScene() : nullptr;
    if (Platform::Canvas* c = endGameCanvas.Get()) c->SetEnabled(true);
    m_Opened = true;
    // This hook must stay ahead of Score, so that a derived screen can prepare what the score is
    // computed from.
    OnScreenOpened();
    const int score = Score();
    if (ScorePanel* panel = scorePanel.Get()) panel->SetStars(score);
    // A level is only found through a manager, so the manager needs no further check in this
    // branch.
    if (level) {
        SetDisplayText(endGameMessageText.Get(), Headline(format, level->name));
        // A score below zero (more stars left than a level awards) is no result to keep.
        manager->CompleteLevel(level->id, std::max(score, 0));
    } else {
        // A scene outside the level list is headed by its scene name, and nothing is recorded.
        SetDisplayText(endGameMessageText.Get(),
                       Headline(format, Platform::SceneManager::Current().activeScene().name));
    }
    AfterScreenOpened();
}

bool LevelEndScreen::OfferNextLevel() {
    if (!nextLevelButton) return false;
    const GameManager* manager = GameManager::instance();
    if (!manager) return false;
    const LevelList* list = manager->levelList.Get();
    const int index = CurrentLevelIndex();
    // The last entry has no successor: in a list of 5, index 3 passes (4 < 5) and index 4 does
    // not.
    const bool hasNext = list && index >= 0 && index + 1 < list->Count();
    SetNextLevelButton(hasNext);
    return hasNext;
}

void LevelEndScreen::Victory() {
    OpenEndGameScreen(levelCompleteText);
    Play(victorySound);
    Tint(winBackgroundColor);
    // The offer is settled first because its result is what the hook receives.
    AfterVictory(OfferNextLevel());
}

void LevelEndScreen::Defeat() {
    OpenEndGameScreen(levelFailedText);
    // Only a win offers the next level.
    SetNextLevelButton(false);
    Play(defeatSound);
    Tint(loseBackgroundColor);
}

void LevelEndScreen::GoToMainMenu() {
    // OnDestroy unsubscribes again later, so SafelyUnsubscribe must bear being called more than
    // once.
    SafelyUnsubscribe();
    Platform::SceneManager::Current().LoadScene(menuSceneName);
}

void LevelEndScreen::RestartLevel() {
    SafelyUnsubscribe();
    auto& scenes = Platform::SceneManager::Current();
    // Restarting loads the active scene again by its name.
    scenes.LoadScene(scenes.activeScene().name);
}

void LevelEndScreen::GoToNextLevel() {
    SafelyUnsubscribe();
    const GameManager* manager = GameManager::instance();
    if (!manager) return;
    const LevelList* list = manager->levelList.Get();
    const int index = CurrentLevelIndex();
    // Repeats the test of OfferNextLevel, since this method can also be called without the button
    // having been offered. If it fails, the current scene stays.
    if (!list || index < 0 || index + 1 >= list->Count()) return;
    Platform::SceneManager::Current().LoadScene((*list)[index + 1].sceneName);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LevelEndScreen) {
    type.Abstract()
        .Field("victorySound", &Self::victorySound)
        .Field("defeatSound", &Self::defeatSound)
        .Field("audioSource", &Self::audioSource)
        .Field("endGameCanvas", &Self::endGameCanvas)
        .Field("endGameMessageText", &Self::endGameMessageText)
        .Field("scorePanel", &Self::scorePanel)
        .Field("menuSceneName", &Self::menuSceneName)
        .Field("levelCompleteText", &Self::levelCompleteText)
        .Field("levelFailedText", &Self::levelFailedText)
        .Field("background", &Self::background)
        .Field("winBackgroundColor", &Self::winBackgroundColor)
        .Field("loseBackgroundColor", &Self::loseBackgroundColor)
        .Field("nextLevelButton", &Self::nextLevelButton)
        .Method("Victory", &Self::Victory)
        .Method("Defeat", &Self::Defeat)
        .Method("GoToMainMenu", &Self::GoToMainMenu)
        .Method("RestartLevel", &Self::RestartLevel)
        .Method("GoToNextLevel", &Self::GoToNextLevel);
}

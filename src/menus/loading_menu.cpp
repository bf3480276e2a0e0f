/*
 * Starts a scene load and polls it until it is done, passing its progress to the slider. Load
 * shows the page first and then hands the polling to a routine.
 */
#include "menus/loading_menu.h"

#include <string>

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void LoadingMenu::Load(const std::string& levelName) {
    SimpleMainMenuPage::Show();
    Platform::StartRoutine(this, LoadProgress(levelName));
}

// The name is taken by value because the coroutine can outlive the caller's string.
Platform::Routine LoadingMenu::LoadProgress(std::string levelName) {
    m_Progress = Platform::SceneManager::Current().LoadSceneAsync(levelName);
    // Checked after the load has started: without a slider the scene still loads, unpolled.
    if (!loadingSlider) co_return;
    // Keep the operation alive for this routine even if another load replaces m_Progress.
    const std::shared_ptr<const Platform::SceneLoadOperation> operation = m_Progress;
    while (!operation->isDone()) {
        Platform::Log::Info(std::to_string(operation->progress()), this);
        if (Platform::Slider* slider = loadingSlider.Get()) slider->SetValue(operation->progress());
        co_await Platform::WaitSeconds(0.1f);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LoadingMenu) {
    type.Base<Rampart::SimpleMainMenuPage>()
        .Field("loadingSlider", &Self::loadingSlider)
        .Method("Load", &Self::Load);
}

#pragma once

#include <memory>
#include <string>

#include "menus/simple_main_menu_page.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/slider.h"

namespace Rampart {

// The loading page: it shows itself over the current page (outside the menu's page stack) and
// loads a scene asynchronously, moving its slider with the load's progress ten times a second.
class LoadingMenu : public SimpleMainMenuPage {
public:
    Platform::Ref<Platform::Slider> loadingSlider;

    void Load(const std::string& levelName);
    // The load in flight; empty until Load.
    const std::shared_ptr<const Platform::SceneLoadOperation>& progress() const { return m_Progress; }

private:
    Platform::Routine LoadProgress(std::string levelName);

    std::shared_ptr<const Platform::SceneLoadOperation> m_Progress;
};

}  // namespace Rampart

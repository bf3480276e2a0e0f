#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {
class LoadingMenu;
}

namespace Fieldkit {

// A way from one scene to another: a gate the player rides through (a trigger volume on this
// object) or a button bound to Go. The load goes through the loading page when one is set, so the
// player sees its progress; otherwise the scene loads at the end of the frame.
class SceneTransition : public Platform::Component {
public:
    std::string sceneName = "MainMenu";
    Platform::Ref<Rampart::LoadingMenu> loadingMenu;
    bool playerOnly = true;  // a gate opens for the player's character only

    void Go();
    bool started() const { return m_Started; }

    void OnTriggerEnter(Platform::Collider& other) override;

private:
    bool m_Started = false;
};

}  // namespace Fieldkit

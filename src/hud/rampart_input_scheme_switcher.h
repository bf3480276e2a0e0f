#pragma once

#include "hud/game_ui.h"
#include "hud/input_scheme_switcher.h"

namespace Rampart {

// The switcher of the tower levels: the current scheme is off while the interface is paused.
class RampartInputSchemeSwitcher : public InputSchemeSwitcher {
public:
    bool isPaused() const override;

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnUIStateChanged(GameUI::State previous, GameUI::State current);

    Platform::Ref<GameUI> m_GameUI;
};

}  // namespace Rampart

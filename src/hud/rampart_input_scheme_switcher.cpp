/*
 * Switches the current input scheme off when the interface enters its paused state and on at other
 * state changes. It subscribes at start and, on destruction, unsubscribes from the interface it
 * remembered.
 */
#include "hud/rampart_input_scheme_switcher.h"

#include "platform/scene/reflection.h"

namespace Rampart {

bool RampartInputSchemeSwitcher::isPaused() const {
    const GameUI* ui = GameUI::instance();
    return ui && ui->state() == GameUI::State::Paused;
}

void RampartInputSchemeSwitcher::OnStart() {
    if (GameUI* ui = GameUI::instance()) {
        ui->stateChanged.Subscribe(this, &RampartInputSchemeSwitcher::OnUIStateChanged);
        m_GameUI = ui;
    }
}

void RampartInputSchemeSwitcher::OnDestroy() {
    if (GameUI* ui = m_GameUI.Get())
        ui->stateChanged.Unsubscribe(this, &RampartInputSchemeSwitcher::OnUIStateChanged);
}

void RampartInputSchemeSwitcher::OnUIStateChanged(GameUI::State, GameUI::State current) {
    InputScheme* scheme = m_CurrentScheme.Get();
    if (!scheme) return;
    if (current == GameUI::State::Paused)
        scheme->Deactivate(nullptr);
    else
        scheme->Activate(nullptr);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::RampartInputSchemeSwitcher) {
    type.Base<Rampart::InputSchemeSwitcher>();
}

/*
 * Builds the tower buttons when the sidebar starts and turns their events into calls on GameUI.
 * Each button made from the prefab reports taps and drags here. A tap starts or replaces a
 * placement, while a drag starts one only when none is under way. On destruction the handlers are
 * taken off whatever buttons are still below this object.
 */
#include "hud/build_sidebar.h"
#include "hud/ui_refusal.h"

#include <vector>

#include "hud/game_ui.h"
#include "hud/tower_spawn_button.h"
#include "level/level_manager.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "towers/tower_library.h"

namespace Rampart {

void BuildSidebar::OnStart() {
    LevelManager* level = LevelManager::instance();
    if (!level) {
        Platform::Log::Error("[UI] No level manager for tower list", this);
        return;
    }
    TowerLibrary* library = level->towerLibrary.Get();
    TowerSpawnButton* prefab = towerSpawnButton.Get();
    if (!library || !prefab) return;
    for (const auto& entry : *library) {
        // The new button goes under this transform, which is how OnDestroy finds it again to
        // unsubscribe.
        TowerSpawnButton* button = Platform::Instantiate(prefab, transform());
        if (!button) continue;
        button->InitializeButton(entry.Get());
        button->buttonTapped.Subscribe(this, &BuildSidebar::OnButtonTapped);
        button->draggedOff.Subscribe(this, &BuildSidebar::OnButtonDraggedOff);
    }
}

void BuildSidebar::OnButtonTapped(Tower* tower) {
    // SetToBuildMode throws when the state is not Normal, for example while paused, or when the
    // tower has no ghost, so the calls run inside EndHandlerOnRefusal.
    EndHandlerOnRefusal(this, [&] {
        GameUI* ui = GameUI::instance();
        if (!ui) return;
        // Cancelling first puts the state back to Normal, which SetToBuildMode demands.
        if (ui->isBuilding()) ui->CancelGhostPlacement();
        ui->SetToBuildMode(tower);
    });
}

void BuildSidebar::OnButtonDraggedOff(Tower* tower) {
    EndHandlerOnRefusal(this, [&] {
        GameUI* ui = GameUI::instance();
        if (ui && !ui->isBuilding()) ui->SetToDragMode(tower);
    });
}

void BuildSidebar::StartWaveButtonPressed() {
    if (LevelManager* level = LevelManager::instance()) level->BuildingCompleted();
}

void BuildSidebar::AddCurrency(int amount) {
    if (LevelManager* level = LevelManager::instance()) level->currency()->AddCurrency(amount);
}

void BuildSidebar::OnDestroy() {
    std::vector<TowerSpawnButton*> buttons;
    sceneObject()->GetAllInChildren(buttons, true);
    for (TowerSpawnButton* button : buttons) {
        button->buttonTapped.Unsubscribe(this, &BuildSidebar::OnButtonTapped);
        button->draggedOff.Unsubscribe(this, &BuildSidebar::OnButtonDraggedOff);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::BuildSidebar) {
    type.Field("towerSpawnButton", &Self::towerSpawnButton)
        .Method("StartWaveButtonPressed", &Self::StartWaveButtonPressed)
        .Method("AddCurrency", &Self::AddCurrency);
}

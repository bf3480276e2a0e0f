/*
 * Turns finger events into tower placement, on top of the camera control in the base class.
 * Presses, drags and releases come through handlers the base subscribes, taps and drag starts
 * through two more subscribed here, and pointers that are not a TouchInfo are ignored. A press on
 * the ghost sets a flag, which the drag and release handlers read to choose between moving the
 * ghost and moving the camera. Two panels, one for a spot that can be bought and one for a spot
 * that cannot, take turns beside the ghost. OnUpdate does what must go on without new finger
 * events.
 */
#include "hud/rampart_touch_input.h"
#include "hud/ui_refusal.h"

#include "hud/input_controller.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/reflection.h"

namespace Rampart {

namespace {

void SetShown(MovingCanvas* panel, bool shown) {
    if (panel) panel->SetCanvasEnabled(shown);
}

// A missing panel counts as hidden, so a true result also tells the caller that the reference can
// be used.
bool IsShown(MovingCanvas* panel) {
    return panel && panel->canvasEnabled();
}

}  // namespace

void RampartTouchInput::OnCreate() {
    HidePanels();
}

void RampartTouchInput::HidePanels() {
    SetShown(confirmationButtons.Get(), false);
    SetShown(invalidButtons.Get(), false);
}

// The base call subscribes press, release, drag and pinch; those handlers are virtual, so the
// overrides here receive them. The flag is set only when a controller was there, so that OnDisable
// does not remove handlers that were not added.
void RampartTouchInput::OnEnable() {
    TouchInput::OnEnable();
    m_GameUI = Get<GameUI>();
    if (GameUI* ui = m_GameUI.Get()) {
        ui->stateChanged.Subscribe(this, &RampartTouchInput::OnStateChanged);
        ui->ghostBecameValid.Subscribe(this, &RampartTouchInput::OnGhostBecameValid);
    }
    if (InputController* controller = InputController::instance()) {
        controller->tapped.Subscribe(this, &RampartTouchInput::OnTap);
        controller->startedDrag.Subscribe(this, &RampartTouchInput::OnStartDrag);
        m_ControllerSubscribed = true;
    }
    HidePanels();
}

void RampartTouchInput::OnDisable() {
    TouchInput::OnDisable();
    HidePanels();
    InputController* controller = InputController::instance();
    if (controller && m_ControllerSubscribed) {
        controller->tapped.Unsubscribe(this, &RampartTouchInput::OnTap);
        controller->startedDrag.Unsubscribe(this, &RampartTouchInput::OnStartDrag);
    }
    m_ControllerSubscribed = false;
    // Goes through the reference kept by OnEnable, so the handlers come off the same object they
    // were added to.
    if (GameUI* ui = m_GameUI.Get()) {
        ui->stateChanged.Unsubscribe(this, &RampartTouchInput::OnStateChanged);
        ui->ghostBecameValid.Unsubscribe(this, &RampartTouchInput::OnGhostBecameValid);
    }
}

// Prefers the rig's camera and falls back to the game UI's. Without a UI or any camera the result
// is (0, 0).
Platform::Vector2 RampartTouchInput::GhostScreenPosition() const {
    GameUI* ui = m_GameUI.Get();
    const CameraRig* rig = cameraRig.Get();
    Platform::Camera* camera = rig ? rig->cachedCamera() : nullptr;
    if (!camera && ui) camera = ui->gameCamera();
    if (!ui || !camera) return Platform::Vector2(0.0f);
    const Platform::Vector3 s = camera->WorldToScreenPoint(ui->GetGhostPosition());
    return {s.x, s.y};
}

// Switching one panel on and the other off in the same call keeps the two from showing together.
// Either pointer may be null.
void RampartTouchInput::ShowPanel(MovingCanvas* shown, MovingCanvas* hidden, const Platform::Vector2& at) {
    SetShown(shown, true);
    SetShown(hidden, false);
    if (shown) shown->TryMove({at.x, at.y, 0.0f});
}

void RampartTouchInput::OnUpdate() {
    TouchInput::OnUpdate();
    // Runs every frame instead of in OnDrag, so the edge pan does not depend on the finger moving.
    // The band it passes is a share of the screen width: 0.1 of a screen 1920 pixels wide is 192
    // pixels.
    if (m_DragPointer) {
        const InputController* controller = InputController::instance();
        const TouchInfo* drag = controller ? controller->FindTouch(*m_DragPointer) : nullptr;
        if (drag)
            PanWithScreenCoordinates(drag->currentPosition,
                                     panAreaScreenPercentage * static_cast<float>(Platform::Screen::width()),
                                     panSpeed);
        else
            m_DragPointer.reset();  // the finger is gone without a release reaching us
    }
    GameUI* ui = m_GameUI.Get();
    // The camera eases on after each pan, so while it moves a shown panel keeps beside the spot
    // the ghost is heading for (not the gliding ghost: a panel must hold still under a finger).
    const CameraRig* rig = cameraRig.Get();
    if (ui && rig && rig->isMoving() && ui->isBuilding() && ui->currentGhost()) {
        const bool invalid = IsShown(invalidButtons.Get()), confirm = IsShown(confirmationButtons.Get());
        Platform::Camera* camera = rig->cachedCamera();
        if ((invalid || confirm) && camera) {
            const Platform::Vector3 s = camera->WorldToScreenPoint(ui->currentGhost()->targetPosition());
            if (invalid) invalidButtons->TryMove({s.x, s.y, 0.0f});
            if (confirm) confirmationButtons->TryMove({s.x, s.y, 0.0f});
        }
    }
    // Polled here because the key is not a pointer event; it works with no finger down.
    if (ui && Platform::Input::GetKeyDown(Platform::Input::kBackKey)) ui->BackKey(false);
}

void RampartTouchInput::OnPress(PointerActionInfo& pointer) {
    EndHandlerOnRefusal(this, [&] {
        auto* touch = dynamic_cast<TouchInfo*>(&pointer);
        if (!touch) return;
        TouchInput::OnPress(pointer);
        GameUI* ui = m_GameUI.Get();
        // Storing the finger here lets the edge pan in OnUpdate start from the press, before a
        // drag has been recognised.
        if (ui && ui->state() == GameUI::State::Building) {
            m_IsGhostSelected = ui->IsPointerOverGhost(*touch);
            if (m_IsGhostSelected) m_DragPointer = touch->touchId;
        }
    });
}

void RampartTouchInput::OnStartDrag(PointerActionInfo& pointer) {
    EndHandlerOnRefusal(this, [&] {
        auto* touch = dynamic_cast<TouchInfo*>(&pointer);
        GameUI* ui = m_GameUI.Get();
        // A drag that did not begin on the ghost stops here and stays a camera drag, which OnDrag
        // handles.
        if (!touch || !ui || !m_IsGhostSelected) return;
        ui->ChangeToDragMode();
        m_DragPointer = touch->touchId;
    });
}

void RampartTouchInput::OnDrag(PointerActionInfo& pointer) {
    EndHandlerOnRefusal(this, [&] {
        auto* touch = dynamic_cast<TouchInfo*>(&pointer);
        GameUI* ui = m_GameUI.Get();
        if (!touch || !ui) return;
        // A selected ghost is moved before the state is looked at. In drag mode the handler then
        // ends, so the base class does not pan the map under the ghost.
        if (m_IsGhostSelected) ui->TryMoveGhost(*touch, false);
        if (ui->state() == GameUI::State::BuildingWithDrag) {
            DragGhost(*touch);
            return;
        }
        if (!cameraRig) return;
        TouchInput::OnDrag(pointer);
        // The pan above may have shifted the ghost on the screen, so a shown panel is placed again
        // from the ghost's new screen point.
        if (IsShown(invalidButtons.Get())) {
            const Platform::Vector2 s = GhostScreenPosition();
            invalidButtons->TryMove({s.x, s.y, 0.0f});
        }
        if (IsShown(confirmationButtons.Get())) {
            const Platform::Vector2 s = GhostScreenPosition();
            confirmationButtons->TryMove({s.x, s.y, 0.0f});
        }
    });
}

// Acts only for the finger held in m_DragPointer. It uses m_GameUI unchecked because OnDrag has
// already tested it. The panels stay hidden while the ghost travels, and OnRelease shows one
// again.
void RampartTouchInput::DragGhost(const TouchInfo& touch) {
    if (!m_DragPointer || touch.touchId != *m_DragPointer) return;
    m_GameUI->TryMoveGhost(touch, false);
    HidePanels();
}

void RampartTouchInput::OnRelease(PointerActionInfo& pointer) {
    EndHandlerOnRefusal(this, [&] {
        auto* touch = dynamic_cast<TouchInfo*>(&pointer);
        GameUI* ui = m_GameUI.Get();
        if (!touch || !ui) return;
        if (ui->isBuilding()) {
            // Whichever panel shows goes beside the ghost (moving only the confirm panel would leave
            // the invalid one wherever it was last).
            if (ui->IsGhostAtValidPosition() && ui->IsValidPurchase())
                ShowPanel(confirmationButtons.Get(), invalidButtons.Get(), GhostScreenPosition());
            else
                ShowPanel(invalidButtons.Get(), confirmationButtons.Get(), GhostScreenPosition());
            if (m_IsGhostSelected) ui->ReturnToBuildMode();
        }
        // A release that ends a ghost drag skips the base call, which would start a camera glide.
        // The selected flag is read here and a few lines above, so it may be cleared only after
        // both.
        if (!m_IsGhostSelected && cameraRig) TouchInput::OnRelease(pointer);
        m_IsGhostSelected = false;
        // Another finger lifting leaves the dragging finger in charge.
        if (m_DragPointer && *m_DragPointer == touch->touchId) m_DragPointer.reset();
    });
}

void RampartTouchInput::OnTap(PointerActionInfo& pointer) {
    EndHandlerOnRefusal(this, [&] {
        auto* touch = dynamic_cast<TouchInfo*>(&pointer);
        GameUI* ui = m_GameUI.Get();
        // Taps that began on a widget are dropped, so pressing a panel button does not also move
        // the ghost beneath it.
        if (!touch || !ui || touch->startedOverUI) return;
        if (ui->state() == GameUI::State::Building) {
            ui->TryMoveGhost(*touch, false);
            if (ui->IsGhostAtValidPosition() && ui->IsValidPurchase())
                ShowPanel(confirmationButtons.Get(), invalidButtons.Get(), touch->currentPosition);
            else
                ShowPanel(invalidButtons.Get(), confirmationButtons.Get(), touch->currentPosition);
        } else if (ui->state() == GameUI::State::Normal) {
            ui->TrySelectTower(*touch);
        }
    });
}

void RampartTouchInput::OnStateChanged(GameUI::State previous, GameUI::State current) {
    EndHandlerOnRefusal(this, [&] {
        if (Platform::Input::touchCount() == 0) return;
        // Entering Building from any state but a drag counts as a new placement and starts at the
        // centre. Coming back from a drag is left alone, since centring would undo the drop and
        // hide the panel OnRelease has just shown.
        if (previous != GameUI::State::BuildingWithDrag && current == GameUI::State::Building) {
            m_GameUI->MoveGhostToCenter();
            HidePanels();
        } else if (current == GameUI::State::BuildingWithDrag) {
            // Makes OnDrag and OnRelease treat the ghost as held even when drag mode began without
            // a press landing on it.
            m_IsGhostSelected = true;
        }
    });
}

void RampartTouchInput::OnGhostBecameValid() {
    EndHandlerOnRefusal(this, [&] {
        // Only replaces an invalid panel that is already up. During a drag both are hidden, and
        // the event must not bring one back.
        if (!IsShown(invalidButtons.Get()) || IsShown(confirmationButtons.Get())) return;
        ShowPanel(confirmationButtons.Get(), invalidButtons.Get(), GhostScreenPosition());
    });
}

void RampartTouchInput::OnTowerPlacementConfirmation() {
    SetShown(confirmationButtons.Get(), false);
    GameUI* ui = m_GameUI.Get();
    // The panel only shows while placing; a press that arrives after the placement ended does
    // nothing rather than being refused.
    if (ui && ui->isBuilding() && ui->IsGhostAtValidPosition()) ui->BuyTower();
}

void RampartTouchInput::Cancel() {
    // Asks for the global instance because m_GameUI is filled only by OnEnable; cancelling thus
    // works without it.
    if (GameUI* ui = GameUI::instance(); ui && ui->isBuilding()) ui->CancelGhostPlacement();
    HidePanels();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::RampartTouchInput) {
    type.Base<Rampart::TouchInput>()
        .Field("panAreaScreenPercentage", &Self::panAreaScreenPercentage)
        .Field("confirmationButtons", &Self::confirmationButtons)
        .Field("invalidButtons", &Self::invalidButtons)
        .Method("OnTowerPlacementConfirmation", &Self::OnTowerPlacementConfirmation)
        .Method("Cancel", &Self::Cancel);
}

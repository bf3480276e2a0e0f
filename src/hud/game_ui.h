#pragma once

#include "core/singleton.h"
#include "hud/pointer_info.h"
#include "hud/radius_visualizer_controller.h"
#include "hud/tower_placement_ghost.h"
#include "hud/ui_pointer.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/scene/event.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/object.h"
#include "towers/int_vector2.h"
#include "towers/placement_area.h"
#include "towers/tower.h"

namespace Rampart {

class BuildInfoUI;
class DamageableBehaviour;

class TowerUI;

// The in-level interface of a tower level: its state (which drives the time scale), the placement
// of new towers through a ghost, and the selection, upgrade and sale of built towers. Input
// schemes call its Try… operations with pointer descriptions; it reads no input itself.
class GameUI : public Singleton<GameUI> {
public:
    enum class State { Normal = 0, Building = 1, Paused = 2, GameOver = 3, BuildingWithDrag = 4 };

    Platform::LayerMask placementAreaMask = Platform::LayerMask::Nothing();
    Platform::LayerMask towerSelectionLayer = Platform::LayerMask::Nothing();
    Platform::LayerMask ghostWorldPlacementMask = Platform::LayerMask::Nothing();
    float sphereCastRadius = 1.0f;
    Platform::Ref<RadiusVisualizerController> radiusVisualizerController;
    Platform::Ref<TowerUI> towerUI;
    Platform::Ref<BuildInfoUI> buildInfoUI;

    Platform::Event<State, State> stateChanged;  // old, new
    Platform::Event<> ghostBecameValid;
    Platform::Event<Tower*> selectionChanged;

    State state() const { return m_State; }
    bool isTowerSelected() const { return currentSelectedTower() != nullptr; }
    bool isBuilding() const { return m_State == State::Building || m_State == State::BuildingWithDrag; }
    Tower* currentSelectedTower() const { return m_CurrentSelectedTower.Get(); }
    TowerPlacementGhost* currentGhost() const { return m_CurrentTower.Get(); }
    IPlacementArea* currentArea() const { return m_CurrentArea.Get(); }
    IntVector2 gridPosition() const { return m_GridPosition; }
    bool ghostPlacementPossible() const { return m_GhostPlacementPossible; }
    Platform::Camera* gameCamera() const { return m_Camera.Get(); }

    void SetState(State newState);
    void GameOver() { SetState(State::GameOver); }
    void Pause() { SetState(State::Paused); }
    void Unpause() { SetState(State::Normal); }
    void SetToBuildMode(Tower* towerToBuild);
    void SetToDragMode(Tower* towerToBuild);
    void ChangeToDragMode();
    void ReturnToBuildMode();
    void CancelGhostPlacement();
    void TryMoveGhost(const PointerInfo& pointerInfo, bool hideWhenInvalid = true);
    void TryPlaceTower(const PointerInfo& pointerInfo);
    void BuyTower(UIPointer& pointer);
    void BuyTower();
    void PlaceTower();
    bool IsGhostAtValidPosition();
    bool IsValidPurchase();
    bool IsPointerOverGhost(const PointerInfo& pointerInfo);
    Platform::Vector3 GetGhostPosition();
    void MoveGhostToCenter();
    // Shows the ghost on that cell of the area, valid or not (the grid cursor's placement).
    void MoveGhostToCell(IPlacementArea& area, IntVector2 cell);
    void TrySelectTower(const PointerInfo& info);
    void SelectTower(Tower* tower);
    void DeselectTower();
    void UpgradeSelectedTower();
    void SellSelectedTower();
    void SetupRadiusVisualizer(Tower* tower, Platform::Transform* ghost = nullptr);
    // What the back key means: leave a placement (a tap placement only, unless `dragToo`), else
    // drop the selection, else pause. Other states ignore it.
    void BackKey(bool dragToo);
    void HideRadiusVisualizer();

    UIPointer WrapPointer(const PointerInfo& pointerInfo);
    void MoveGhost(UIPointer& pointer, bool hideWhenInvalid);
    void PlaceGhost(UIPointer& pointer);
    void SetUpGhostTower(Tower* towerToBuild);

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void MoveGhostWithRaycastHit(const Platform::RaycastHit& hit);
    virtual void MoveGhostOntoWorld(const Platform::Ray& ray, bool hideWhenInvalid);
    virtual void OnCurrencyChanged();

private:
    bool IsOverUI(const PointerInfo& pointerInfo) const;
    void PlacementAreaRaycast(UIPointer& pointer);
    void RequireBuilding(const char* message) const;
    void RequireNormal(const char* message) const;
    void OnTowerDied(DamageableBehaviour* tower);
    // Hides the build-info panel and destroys the ghost, if any.
    void DiscardGhost();
    Tower* PlaceCopyOfGhostTower();

    State m_State = State::Normal;
    Platform::Ref<IPlacementArea> m_CurrentArea;
    IntVector2 m_GridPosition;
    Platform::Ref<Platform::Camera> m_Camera;
    Platform::Ref<TowerPlacementGhost> m_CurrentTower;
    bool m_GhostPlacementPossible = false;
    Platform::Ref<Tower> m_CurrentSelectedTower;
    Platform::Ref<Platform::Component> m_SubscribedLevel;  // whose money is being watched
};

}  // namespace Rampart

/*
 * Runs the player's interface as a state machine covering normal play, tower placement, pause and
 * game over. Entering a placement mode creates a ghost; pointer moves cast rays to find a
 * placement area and cell, and buying checks the fit, takes the currency and puts a real tower
 * there. The current ghost, area and cell are shared by these steps, so a move must find an area
 * before a purchase can succeed. Selecting, upgrading and selling need the Normal state, and calls
 * made in the wrong state throw.
 */
#include "hud/game_ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hud/build_info_ui.h"
#include "hud/tower_ui.h"
#include "level/level_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/screen.h"
#include "platform/scene/errors.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/event_system.h"
#include "towers/tower.h"
#include "towers/tower_fit_status.h"

namespace Rampart {

namespace {

constexpr float kUnlimited = std::numeric_limits<float>::max();

// Whether the ray meets a box or sphere collider's shape, tested in the collider's own space.
bool RayHitsCollider(const Platform::Collider& collider, const Platform::Ray& ray) {
    if (!collider.isActiveAndEnabled()) return false;
    const Platform::Transform* t = collider.transform();
    const Platform::Vector3 origin = t->InverseTransformPoint(ray.origin);
    // Subtracting two transformed points cancels the translation but keeps rotation and scale. The
    // result need not have length 1, so distances below are multiples of the world ray's
    // direction.
    const Platform::Vector3 direction = t->InverseTransformPoint(ray.origin + ray.direction) - origin;
    if (auto* box = dynamic_cast<const Platform::BoxCollider*>(&collider)) {
        const Platform::Vector3 lo = box->center() - box->size() * 0.5f;
        const Platform::Vector3 hi = box->center() + box->size() * 0.5f;
        // The ray is cut against three pairs of planes, keeping the stretch inside all of them.
        // From z = -5 along +z, a box from -1 to 1 gives enter 4 and leave 6, a hit. Starting
        // enter at 0 rejects a box behind the origin, whose leave is negative.
        float enter = 0.0f, leave = kUnlimited;
        for (int axis = 0; axis < 3; ++axis) {
            // A ray parallel to this pair of planes never crosses them, so it passes only if it
            // already lies between them; this also avoids dividing by nearly zero.
            if (std::fabs(direction[axis]) < 1e-12f) {
                if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
                continue;
            }
            float a = (lo[axis] - origin[axis]) / direction[axis];
            float b = (hi[axis] - origin[axis]) / direction[axis];
            // A negative direction meets the high plane first.
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
            if (enter > leave) return false;
        }
        return true;
    }
    if (auto* sphere = dynamic_cast<const Platform::SphereCollider*>(&collider)) {
        const Platform::Vector3 toCentre = sphere->center() - origin;
        const float length2 = glm::dot(direction, direction);
        if (length2 <= 0.0f) return false;
        // Dividing by the squared length allows for a direction that is not unit length. Clamping
        // to 0 makes the origin the nearest point when the centre lies behind the ray.
        const float along = std::max(0.0f, glm::dot(toCentre, direction) / length2);
        const Platform::Vector3 nearest = origin + direction * along - sphere->center();
        return glm::dot(nearest, nearest) <= sphere->radius() * sphere->radius();
    }
    // Other collider shapes count as missed, so a ghost using one can't be tapped.
    return false;
}

Currency* LevelCurrency() {
    LevelManager* level = LevelManager::instance();
    return level ? level->currency() : nullptr;
}

}  // namespace

void GameUI::RequireBuilding(const char* message) const {
    if (!isBuilding()) throw Platform::InvalidOperationError(message);
}

void GameUI::RequireNormal(const char* message) const {
    if (m_State != State::Normal) throw Platform::InvalidOperationError(message);
}

void GameUI::OnCreate() {
    Singleton<GameUI>::OnCreate();
    m_State = State::Normal;
    m_Camera = Get<Platform::Camera>();
}

void GameUI::OnDestroy() {
    Singleton<GameUI>::OnDestroy();
    // The time scale is global and would stay at zero if this object went away while paused or
    // after game over.
    Platform::Time::SetTimeScale(1.0f);
}

void GameUI::OnEnable() {
    if (LevelManager* level = LevelManager::instance()) {
        if (Currency* money = level->currency()) {
            money->currencyChanged.Subscribe(this, &GameUI::OnCurrencyChanged);
            // Remembers which level was subscribed to, so OnDisable unsubscribes from that one
            // whatever instance() returns by then.
            m_SubscribedLevel = level;
        }
    }
}

void GameUI::OnDisable() {
    if (auto* level = dynamic_cast<LevelManager*>(m_SubscribedLevel.Get()))
        if (Currency* money = level->currency())
            money->currencyChanged.Unsubscribe(this, &GameUI::OnCurrencyChanged);
    m_SubscribedLevel.Reset();
}

// Asking for the current state does nothing and raises no event. Otherwise the time scale and
// ghost are dealt with before the state is stored and announced.
void GameUI::SetState(State newState) {
    const State old = m_State;
    if (newState == old) return;
    // Goes before the freeze below, so a change from Paused to GameOver still ends at zero.
    if (old == State::Paused || old == State::GameOver) Platform::Time::SetTimeScale(1.0f);
    if (static_cast<int>(newState) > 4 || static_cast<int>(newState) < 0)
        throw Platform::ArgumentOutOfRangeError("The state must be one of the five interface states",
                                                "newState");
    if (newState == State::Paused || newState == State::GameOver) {
        // This runs a nested SetState to Normal, so listeners hear about that change before the
        // one to Paused or GameOver.
        if (old == State::Building) CancelGhostPlacement();
        Platform::Time::SetTimeScale(0.0f);
    }
    // A ghost kept through a pause from a drag placement has no placement left to belong to once
    // the interface is back to normal (and the next placement could not cancel it).
    if (newState == State::Normal && m_CurrentTower) DiscardGhost();
    // Stored before the event, so listeners that call back already see the new state.
    m_State = newState;
    stateChanged.Raise(old, newState);
}

// Leaves the state alone, which lets SetState call it without recursing. Clearing the area as well
// keeps a later ghost from being judged against an old spot.
void GameUI::DiscardGhost() {
    if (BuildInfoUI* info = buildInfoUI.Get()) info->Hide();
    if (TowerPlacementGhost* ghost = m_CurrentTower.Get()) world()->Destroy(ghost->sceneObject());
    m_CurrentTower.Reset();
    m_CurrentArea.Reset();
}

void GameUI::SetUpGhostTower(Tower* towerToBuild) {
    if (!towerToBuild) throw Platform::ArgumentNullError("Value cannot be null.", "towerToBuild");
    Platform::SceneObject* prefab = towerToBuild->towerGhostPrefab();
    // Falls back to the ghost of the tower's current level, after checking that the index lies
    // within the level list.
    if (!prefab && towerToBuild->currentLevel >= 0 &&
        towerToBuild->currentLevel < static_cast<int>(towerToBuild->levels.size()))
        if (TowerLevel* level =
                towerToBuild->levels[static_cast<std::size_t>(towerToBuild->currentLevel)].Get())
            prefab = level->towerGhostPrefab.Get();
    Platform::SceneObject* copy = prefab ? Platform::Instantiate(prefab) : nullptr;
    TowerPlacementGhost* ghost = copy ? copy->Get<TowerPlacementGhost>() : nullptr;
    if (!ghost) {
        // A copy without the ghost component is removed before throwing, so a failed attempt
        // leaves nothing in the scene.
        if (copy) world()->DestroyImmediate(copy);
        throw Platform::InvalidOperationError("The tower \"" + towerToBuild->towerName +
                                              "\" has no placement ghost to show");
    }
    m_CurrentTower = ghost;
    ghost->Initialize(towerToBuild);
    // The ghost has no meaningful position yet; the move methods show it once they find one.
    ghost->Hide();
    if (BuildInfoUI* info = buildInfoUI.Get()) info->Show(towerToBuild);
}

void GameUI::SetToBuildMode(Tower* towerToBuild) {
    RequireNormal("Trying to enter Build mode when not in Normal mode");
    if (m_CurrentTower) CancelGhostPlacement();
    // Built before the state changes, so a tower with no usable ghost throws while the interface
    // is still in Normal.
    SetUpGhostTower(towerToBuild);
    SetState(State::Building);
}

void GameUI::SetToDragMode(Tower* towerToBuild) {
    RequireNormal("Trying to enter drag mode when not in Normal mode");
    if (m_CurrentTower) CancelGhostPlacement();
    SetUpGhostTower(towerToBuild);
    SetState(State::BuildingWithDrag);
}

void GameUI::ChangeToDragMode() {
    RequireBuilding("Trying to return to Build With Dragging Mode when not in Build Mode");
    // The ghost survives the switch, because SetState drops it only on the way to Normal or when
    // Building is paused.
    SetState(State::BuildingWithDrag);
}

void GameUI::ReturnToBuildMode() {
    RequireBuilding("Trying to return to Build Mode when not in Drag Mode");
    SetState(State::Building);
}

void GameUI::CancelGhostPlacement() {
    RequireBuilding("Can't cancel out of ghost placement when not in the building state.");
    // The order matters: the ghost goes first so that SetState finds none left, and DeselectTower
    // comes last because it throws outside Normal.
    DiscardGhost();
    SetState(State::Normal);
    DeselectTower();
}

bool GameUI::IsOverUI(const PointerInfo& pointerInfo) const {
    // Touches are looked up by their own id and the mouse by -1. Without an event system nothing
    // counts as over the interface.
    const Platform::EventSystem* events = Platform::EventSystem::Find();
    if (auto* touch = dynamic_cast<const TouchInfo*>(&pointerInfo))
        return events && events->IsPointerOverUI(touch->touchId);
    if (dynamic_cast<const MouseCursorInfo*>(&pointerInfo) ||
        dynamic_cast<const MouseButtonInfo*>(&pointerInfo))
        return events && events->IsPointerOverUI(-1);
    throw Platform::ArgumentError("Passed pointerInfo is not a TouchInfo or MouseCursorInfo", "pointerInfo");
}

UIPointer GameUI::WrapPointer(const PointerInfo& pointerInfo) {
    UIPointer p;
    // Keeps only the address of the caller's pointer info, so the result must not outlive it.
    p.pointer = &pointerInfo;
    if (Platform::Camera* camera = m_Camera.Get())
        p.ray = camera->ScreenPointToRay(pointerInfo.currentPosition);
    p.overUI = IsOverUI(pointerInfo);
    return p;
}

void GameUI::PlacementAreaRaycast(UIPointer& pointer) {
    // Cleared first, so a pointer over the interface or a missed cast can't leave an earlier hit
    // behind. Triggers are included, so a placement area may use a trigger collider.
    pointer.raycast.reset();
    if (pointer.overUI) return;
    Platform::RaycastHit hit;
    if (Platform::Physics::Raycast(pointer.ray.origin, pointer.ray.direction, hit, kUnlimited,
                                   placementAreaMask.value, Platform::TriggerQuery::Include))
        pointer.raycast = hit;
}

void GameUI::TryMoveGhost(const PointerInfo& pointerInfo, bool hideWhenInvalid) {
    if (!m_CurrentTower)
        throw Platform::InvalidOperationError("Trying to move the tower ghost when we don't have one");
    UIPointer p = WrapPointer(pointerInfo);
    // When hiding isn't wanted the move goes on: the area cast reports no hit over the interface,
    // and the ghost is placed on the world instead.
    if (hideWhenInvalid && p.overUI) {
        m_CurrentTower->Hide();
        return;
    }
    MoveGhost(p, hideWhenInvalid);
}

void GameUI::MoveGhost(UIPointer& pointer, bool hideWhenInvalid) {
    if (!m_CurrentTower || !isBuilding())
        throw Platform::InvalidOperationError(
            "Trying to position a tower ghost while the UI is not currently in the building state.");
    PlacementAreaRaycast(pointer);
    if (pointer.raycast)
        MoveGhostWithRaycastHit(*pointer.raycast);
    else
        MoveGhostOntoWorld(pointer.ray, hideWhenInvalid);
}

void GameUI::MoveGhostWithRaycastHit(const Platform::RaycastHit& hit) {
    Platform::Collider* collider = hit.collider.Get();
    IPlacementArea* area = collider ? collider->sceneObject()->Get<IPlacementArea>() : nullptr;
    // Stored even when null, so a hit on an object without an area makes the position invalid for
    // buying.
    m_CurrentArea = area;
    if (!area) {
        Platform::Log::Error(
            "There is not an IPlacementArea attached to the collider found on the m_PlacementAreaMask", this);
        return;
    }
    const Tower* tower = m_CurrentTower->controller.Get();
    MoveGhostToCell(*area, area->WorldToGrid(hit.point, tower ? tower->dimensions : IntVector2::one()));
}

// Puts the ghost on a known cell without any cast. The area and cell are stored for the later fit
// checks and for the purchase.
void GameUI::MoveGhostToCell(IPlacementArea& area, IntVector2 cell) {
    TowerPlacementGhost* ghost = m_CurrentTower.Get();
    if (!ghost || !isBuilding())
        throw Platform::InvalidOperationError(
            "Trying to position a tower ghost while the UI is not currently in the building state.");
    m_CurrentArea = &area;
    Tower* tower = ghost->controller.Get();
    const IntVector2 dimensions = tower ? tower->dimensions : IntVector2::one();
    m_GridPosition = cell;
    const TowerFitStatus fit = area.Fits(m_GridPosition, dimensions);
    ghost->Show();
    // Needs both a free spot and enough currency. The result is kept so that OnCurrencyChanged can
    // tell when placement becomes possible.
    m_GhostPlacementPossible = fit == TowerFitStatus::Fits && IsValidPurchase();
    ghost->Move(area.GridToWorld(m_GridPosition, dimensions), area.transform()->rotation(),
                m_GhostPlacementPossible);
}

void GameUI::MoveGhostOntoWorld(const Platform::Ray& ray, bool hideWhenInvalid) {
    // Without an area, IsGhostAtValidPosition returns false, so a ghost shown on open ground can't
    // be bought.
    m_CurrentArea.Reset();
    TowerPlacementGhost* ghost = m_CurrentTower.Get();
    if (hideWhenInvalid) {
        ghost->Hide();
        return;
    }
    Platform::RaycastHit hit;
    // If the sphere meets nothing, the ghost stays where it was, shown or hidden as before.
    if (Platform::Physics::SphereCast(ray.origin, sphereCastRadius, ray.direction, hit, kUnlimited,
                                      ghostWorldPlacementMask.value)) {
        ghost->Show();
        ghost->Move(hit.point,
                    hit.transform() ? hit.transform()->rotation() : Platform::Quaternion(1, 0, 0, 0), false);
    }
}

void GameUI::MoveGhostToCenter() {
    if (m_State != State::Building)
        throw Platform::InvalidOperationError("Trying to move ghost when not in Build Mode");
    Platform::Camera* camera = m_Camera.Get();
    if (!camera || !m_CurrentTower) return;
    const Platform::Ray ray = camera->ScreenPointToRay(
        Platform::Vector2(Platform::Screen::width() * 0.5f, Platform::Screen::height() * 0.5f));
    Platform::RaycastHit hit;
    // A sphere has width, so an area slightly off the screen's centre is still found. If there is
    // none, the ghost is shown on the world as invalid.
    if (Platform::Physics::SphereCast(ray.origin, sphereCastRadius, ray.direction, hit, kUnlimited,
                                      placementAreaMask.value, Platform::TriggerQuery::Include))
        MoveGhostWithRaycastHit(hit);
    else
        MoveGhostOntoWorld(ray, false);
}

bool GameUI::IsGhostAtValidPosition() {
    RequireBuilding("Trying to check ghost position when not in a build mode");
    TowerPlacementGhost* ghost = m_CurrentTower.Get();
    IPlacementArea* area = m_CurrentArea.Get();
    if (!ghost || !area) return false;
    Tower* tower = ghost->controller.Get();
    // Asks the area again instead of using the stored flag, which also depends on currency. Only
    // the fit is judged here; IsValidPurchase covers the cost.
    return tower && area->Fits(m_GridPosition, tower->dimensions) == TowerFitStatus::Fits;
}

bool GameUI::IsValidPurchase() {
    RequireBuilding("Trying to check ghost position when not in a build mode");
    TowerPlacementGhost* ghost = m_CurrentTower.Get();
    if (!ghost || !ghost->controller) return false;
    Currency* money = LevelCurrency();
    return money && money->CanAfford(ghost->controller->purchaseCost());
}

bool GameUI::IsPointerOverGhost(const PointerInfo& pointerInfo) {
    if (m_State != State::Building)
        throw Platform::InvalidOperationError("Trying to tap on ghost tower when not in Build Mode");
    TowerPlacementGhost* ghost = m_CurrentTower.Get();
    Platform::Collider* own = ghost ? ghost->ghostCollider.Get() : nullptr;
    if (!own) return false;
    const UIPointer p = WrapPointer(pointerInfo);
    // Tests only the ghost's own collider, so scenery in front of it doesn't block the tap.
    return RayHitsCollider(*own, p.ray);
}

Platform::Vector3 GameUI::GetGhostPosition() {
    RequireBuilding("Trying to get ghost position when not in a Build Mode");
    if (!m_CurrentTower)
        throw Platform::InvalidOperationError(
            "Trying to get ghost position for an object that does not exist");
    return m_CurrentTower->transform()->position();
}

// Callers must already have checked the ghost, its controller and the area, as none is tested
// here. The tower to copy is read before CancelGhostPlacement, which destroys the ghost and
// returns the interface to Normal.
Tower* GameUI::PlaceCopyOfGhostTower() {
    Tower* prefab = m_CurrentTower->controller.Get();
    IPlacementArea* area = m_CurrentArea.Get();
    Tower* tower = Platform::Instantiate(prefab);
    tower->Initialize(area, m_GridPosition);
    CancelGhostPlacement();
    return tower;
}

void GameUI::TryPlaceTower(const PointerInfo& pointerInfo) {
    UIPointer p = WrapPointer(pointerInfo);
    BuyTower(p);
}

void GameUI::BuyTower(UIPointer& pointer) {
    RequireBuilding("Trying to buy towers when not in a Build Mode");
    // A ghost on a bad spot is kept so the player can go on moving it.
    if (!m_CurrentTower || !IsGhostAtValidPosition()) return;
    PlacementAreaRaycast(pointer);
    // With a valid ghost, a pointer that is off every placement area or over the interface
    // abandons the placement, and nothing is spent.
    if (!pointer.raycast || !pointer.raycast->collider) {
        CancelGhostPlacement();
        return;
    }
    Currency* money = LevelCurrency();
    if (money && money->TryPurchase(m_CurrentTower->controller->purchaseCost())) PlaceGhost(pointer);
}

void GameUI::PlaceGhost(UIPointer& pointer) {
    if (!m_CurrentTower || !isBuilding())
        throw Platform::InvalidOperationError(
            "Trying to position a tower ghost while the UI is not currently in a building state.");
    MoveGhost(pointer, true);
    IPlacementArea* area = m_CurrentArea.Get();
    Tower* prefab = m_CurrentTower->controller.Get();
    if (area && prefab && area->Fits(m_GridPosition, prefab->dimensions) == TowerFitStatus::Fits)
        PlaceCopyOfGhostTower();
}

void GameUI::BuyTower() {
    RequireBuilding("Trying to buy towers when not in Build Mode");
    // Buys at the stored cell, without a pointer. The fit is checked before TryPurchase, so no
    // currency goes on a blocked cell.
    if (!m_CurrentTower || !IsGhostAtValidPosition()) return;
    Currency* money = LevelCurrency();
    if (money && money->TryPurchase(m_CurrentTower->controller->purchaseCost())) PlaceTower();
}

void GameUI::PlaceTower() {
    RequireBuilding("Trying to place tower when not in a Build Mode");
    if (!IsGhostAtValidPosition())
        throw Platform::InvalidOperationError("Trying to place tower on an invalid area");
    PlaceCopyOfGhostTower();
}

void GameUI::TrySelectTower(const PointerInfo& info) {
    RequireNormal("Trying to select towers outside of Normal state");
    const UIPointer p = WrapPointer(info);
    Platform::RaycastHit hit;
    // Triggers are ignored here, so trigger volumes around towers don't catch the tap. A miss
    // leaves the current selection as it is.
    if (!Platform::Physics::Raycast(p.ray.origin, p.ray.direction, hit, kUnlimited, towerSelectionLayer.value,
                                    Platform::TriggerQuery::Ignore))
        return;
    if (p.overUI) return;
    Platform::Collider* collider = hit.collider.Get();
    Tower* tower = collider ? collider->sceneObject()->Get<Tower>() : nullptr;
    // The collider may sit on a child of the tower's object.
    if (!tower && collider) tower = collider->sceneObject()->GetInParent<Tower>();
    if (tower) SelectTower(tower);
}

void GameUI::SelectTower(Tower* tower) {
    RequireNormal("Trying to select whilst not in a normal state");
    // Drops the handler on the previous tower. Listeners therefore hear a null selection first and
    // then the new tower. A null tower ends as no selection.
    DeselectTower();
    m_CurrentSelectedTower = tower;
    if (tower) tower->removed.Subscribe(this, &GameUI::OnTowerDied);
    if (RadiusVisualizerController* rings = radiusVisualizerController.Get())
        rings->SetupRadiusVisualizers(tower);
    selectionChanged.Raise(tower);
}

void GameUI::DeselectTower() {
    RequireNormal("Trying to deselect tower whilst not in Normal state");
    if (Tower* selected = m_CurrentSelectedTower.Get())
        selected->removed.Unsubscribe(this, &GameUI::OnTowerDied);
    m_CurrentSelectedTower.Reset();
    // Raised even if nothing was selected, so listeners must accept repeated null selections.
    selectionChanged.Raise(nullptr);
}

void GameUI::OnTowerDied(DamageableBehaviour*) {
    // The menu and rings are dealt with here because DeselectTower itself touches neither.
    if (TowerUI* menu = towerUI.Get()) menu->SetEnabled(false);
    if (RadiusVisualizerController* rings = radiusVisualizerController.Get()) rings->HideRadiusVisualizers();
    DeselectTower();
}

void GameUI::UpgradeSelectedTower() {
    RequireNormal("Trying to upgrade whilst not in Normal state");
    Tower* selected = m_CurrentSelectedTower.Get();
    if (!selected) throw Platform::InvalidOperationError("Selected Tower is null");
    // At the top level the menu and selection stay. In other cases both are closed below, whether
    // or not the upgrade could be paid for.
    if (selected->isAtMaxLevel()) return;
    Currency* money = LevelCurrency();
    if (money && money->TryPurchase(selected->GetCostForNextLevel())) selected->UpgradeTower();
    if (TowerUI* menu = towerUI.Get()) menu->Hide();
    DeselectTower();
}

void GameUI::SellSelectedTower() {
    RequireNormal("Trying to sell tower whilst not in Normal state");
    Tower* selected = m_CurrentSelectedTower.Get();
    if (!selected) throw Platform::InvalidOperationError("Selected Tower is null");
    const int value = selected->GetSellLevel(selected->currentLevel);
    LevelManager* level = LevelManager::instance();
    // With a sale value below 1, or no level to pay into, the tower stays standing and is only
    // deselected.
    if (value >= 1 && level) {
        level->currency()->AddCurrency(value);
        selected->Sell();
    }
    DeselectTower();
}

void GameUI::SetupRadiusVisualizer(Tower* tower, Platform::Transform* ghost) {
    if (RadiusVisualizerController* rings = radiusVisualizerController.Get())
        rings->SetupRadiusVisualizers(tower, ghost);
}

// Undoes one thing per press: first a placement, then a selection, and only then does it pause. A
// drag placement is left alone unless dragToo is set, and nothing happens when paused or after
// game over.
void GameUI::BackKey(bool dragToo) {
    if (m_State == State::Building || (dragToo && m_State == State::BuildingWithDrag)) {
        CancelGhostPlacement();
    } else if (m_State == State::Normal) {
        if (isTowerSelected())
            DeselectTower();
        else
            Pause();
    }
}

void GameUI::HideRadiusVisualizer() {
    if (RadiusVisualizerController* rings = radiusVisualizerController.Get()) rings->HideRadiusVisualizers();
}

void GameUI::OnCurrencyChanged() {
    if (!isBuilding()) return;
    TowerPlacementGhost* ghost = m_CurrentTower.Get();
    IPlacementArea* area = m_CurrentArea.Get();
    if (!ghost || !area || !ghost->controller) return;
    const IntVector2 dimensions = ghost->controller->dimensions;
    // Rechecks the stored cell, so the ghost's look follows the currency even when the pointer is
    // still.
    const bool valid = area->Fits(m_GridPosition, dimensions) == TowerFitStatus::Fits && IsValidPurchase();
    ghost->Move(area->GridToWorld(m_GridPosition, dimensions), area->transform()->rotation(), valid);
    if (valid && !m_GhostPlacementPossible) {
        // Set before the event, so further changes that find the flag set don't raise it again.
        m_GhostPlacementPossible = true;
        ghostBecameValid.Raise();
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::GameUI::State) {
    type.Value("Normal", Self::Normal)
        .Value("Building", Self::Building)
        .Value("Paused", Self::Paused)
        .Value("GameOver", Self::GameOver)
        .Value("BuildingWithDrag", Self::BuildingWithDrag);
}

PLATFORM_REFLECT(Rampart::GameUI) {
    type.Field("placementAreaMask", &Self::placementAreaMask)
        .Field("towerSelectionLayer", &Self::towerSelectionLayer)
        .Field("ghostWorldPlacementMask", &Self::ghostWorldPlacementMask)
        .Field("sphereCastRadius", &Self::sphereCastRadius)
        .Field("radiusVisualizerController", &Self::radiusVisualizerController)
        .Field("towerUI", &Self::towerUI)
        .Field("buildInfoUI", &Self::buildInfoUI)
        .Method("GameOver", &Self::GameOver)
        .Method("Pause", &Self::Pause)
        .Method("Unpause", &Self::Unpause)
        .Method("UpgradeSelectedTower", &Self::UpgradeSelectedTower)
        .Method("SellSelectedTower", &Self::SellSelectedTower);
}

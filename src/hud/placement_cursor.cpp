/*
 * Runs a keyboard-driven cursor over the tower placement areas, to place the ghost or to pick a
 * built tower. Update is the frame's entry: it ends or begins the cursor, turns held arrows into
 * steps, handles return, then draws the tile and lets the camera follow. Begin gathers the areas
 * and chooses the starting cell; Step moves m_Area and m_Cell together, and Show, Confirm and
 * TowerAt work from m_Area. While the cursor is up, the event system's navigation events are off,
 * so each way out has to go through End, which turns them on again.
 */
#include "hud/placement_cursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hud/camera_rig.h"
#include "hud/game_ui.h"
#include "hud/tower_ui.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/navigation_focus.h"
#include "towers/single_tower_placement_area.h"
#include "towers/tower.h"
#include "towers/tower_placement_grid.h"

namespace Rampart {

namespace {

using Platform::Input;
using Platform::KeyCode;

const Platform::Color k_Free{0.3f, 0.95f, 0.4f, 1.0f};
const Platform::Color k_Taken{0.95f, 0.25f, 0.2f, 1.0f};
const Platform::Color k_Picking{1.0f, 0.82f, 0.25f, 1.0f};
// The tile reaches a little past the footprint, so that it rims the ghost standing on it.
constexpr float k_TileShare = 1.12f;
constexpr float k_FlashSeconds = 0.3f;

bool Navigating() {
    Platform::World* w = Platform::World::CurrentOrNull();
    const Platform::NavigationFocus* focus = w ? w->FindSystem<Platform::NavigationFocus>() : nullptr;
    return focus && focus->navigating();
}

// A pointer of any kind spoke this frame.
bool PointerTookOver() {
    if (Input::GetKeyDown(KeyCode::Mouse0) || Input::GetKeyDown(KeyCode::Mouse1)) return true;
    for (const Platform::Touch& t : Input::touches())
        if (t.phase == Platform::TouchPhase::Began) return true;
    return Input::mousePresent() &&
           (Input::GetAxisRaw("Mouse X") != 0.0f || Input::GetAxisRaw("Mouse Y") != 0.0f);
}

void SendNavigation(bool on) {
    if (Platform::EventSystem* events = Platform::EventSystem::Find()) events->sendNavigationEvents = on;
}

Platform::Camera* CameraOf(const GameUI& ui) {
    Platform::Camera* c = ui.gameCamera();
    return c ? c : Platform::Camera::main();
}

// The size in cells of the ghost's tower, or 1x1 when there is no ghost or it has no controller.
IntVector2 FootprintOf(const GameUI& ui) {
    const TowerPlacementGhost* ghost = ui.currentGhost();
    const Tower* tower = ghost ? ghost->controller.Get() : nullptr;
    return tower ? tower->dimensions : IntVector2::one();
}

}  // namespace

bool PlacementCursor::Update(GameUI& ui, CameraRig* rig) {
    // Ending first and testing the pointer again below keeps a placing cursor from coming straight
    // back in the same frame.
    if (m_Mode != Mode::Off && PointerTookOver()) End();
    if (m_Mode == Mode::Off) {
        if (ui.state() == GameUI::State::Building && ui.currentGhost() && Navigating() && !PointerTookOver())
            Begin(ui, Mode::Placing);
        else if (ui.state() == GameUI::State::Normal && Input::GetKeyDown(KeyCode::LeftControl))
            Begin(ui, Mode::Selecting);
        if (m_Mode == Mode::Off) return false;
    }
    // The interface can change state outside the cursor, for instance when a purchase ends the
    // build mode, so the mode is checked against it each frame before the cursor acts.
    if ((m_Mode == Mode::Placing && (ui.state() != GameUI::State::Building || !ui.currentGhost())) ||
        (m_Mode == Mode::Selecting && ui.state() != GameUI::State::Normal) || !m_Area) {
        End();
        return false;
    }
    // Just selecting claims the back key. While placing, the key is left to the caller, and the
    // cursor ends once the interface has left the build mode.
    if (m_Mode == Mode::Selecting && Input::GetKeyDown(KeyCode::Escape)) {
        End();
        return true;
    }
    // The stick and D-pad arrive as the arrows: one cell at once, then repeats while held.
    const Platform::Vector2 held(
        (Input::GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) -
            (Input::GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f),
        (Input::GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f));
    const double now = Platform::Time::unscaledTime();
    // A changed direction steps at once. Begin zeroes m_HeldDirection, so an arrow already down
    // when the cursor comes up steps too; opposite arrows cancel to zero and stop the repeats.
    if (held != m_HeldDirection) {
        m_HeldDirection = held;
        if (held.x != 0.0f || held.y != 0.0f) {
            Step(ui, held);
            m_NextRepeat = now + firstRepeatDelay;
        }
    } else if ((held.x != 0.0f || held.y != 0.0f) && now + 1e-6 >= m_NextRepeat) {
        Step(ui, held);
        // Advancing from the due time, not from now, keeps the pace even when frames are late:
        // with the defaults, steps fall due at 0, 0.25, 0.35 and 0.45 seconds.
        m_NextRepeat += repeatInterval;
    }
    // Return chose the tower in this very frame (on the sidebar's button): it is no confirmation.
    if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) &&
        Platform::Time::frameCount() != m_BeganFrame)
        Confirm(ui);
    if (m_Mode == Mode::Off) return false;
    m_Flash = std::max(0.0f, m_Flash - Platform::Time::unscaledDeltaTime());
    Show(ui);
    KeepInView(rig);
    return false;
}

IntVector2 PlacementCursor::LastCell(IPlacementArea& area) const {
    // A footprint is placed by its lowest cell: 2x2 on a 10x6 grid may start as far as (8, 4). One
    // larger than the grid is clamped to 0, so the loops still try (0, 0).
    if (auto* grid = dynamic_cast<TowerPlacementGrid*>(&area))
        return {std::max(0, grid->dimensions.x - m_Footprint.x),
                std::max(0, grid->dimensions.y - m_Footprint.y)};
    return IntVector2::zero();  // a single spot
}

bool PlacementCursor::Begin(GameUI& ui, Mode mode) {
    Platform::World* w = Platform::World::CurrentOrNull();
    if (!w) return false;
    // Every place a tower can stand, gathered once per use (not per frame).
    m_Areas.clear();
    m_CellSize = 0.0f;
    for (TowerPlacementGrid* grid : w->FindAll<TowerPlacementGrid>()) {
        if (grid->dimensions.x <= 0 || grid->dimensions.y <= 0) continue;
        m_Areas.emplace_back(static_cast<IPlacementArea*>(grid));
        if (m_CellSize <= 0.0f) m_CellSize = grid->gridSize;
    }
    for (SingleTowerPlacementArea* spot : w->FindAll<SingleTowerPlacementArea>())
        m_Areas.emplace_back(static_cast<IPlacementArea*>(spot));
    if (m_Areas.empty()) return false;
    if (m_CellSize <= 0.0f) m_CellSize = 1.0f;
    m_Footprint = mode == Mode::Placing ? FootprintOf(ui) : IntVector2::one();
    // The last spot, else where the screen's centre meets the ground.
    Platform::Vector3 around(0.0f);
    if (IPlacementArea* last = m_Area.Get(); last && m_HasCell) {
        around = last->GridToWorld(m_Cell, IntVector2::one());
    } else if (Platform::Camera* camera = CameraOf(ui)) {
        const Platform::Ray ray = camera->ScreenPointToRay(
            Platform::Vector2(Platform::Screen::width() * 0.5f, Platform::Screen::height() * 0.5f));
        const Platform::Vector3 base = m_Areas.front()->transform()->position();
        const float along = ray.direction.y;
        // Where the ray meets the horizontal plane at the first area's height: from y 10 down to 0
        // with a direction y of -0.5, the factor is 20. A nearly level ray would divide by almost
        // zero, so the area's own position serves instead.
        around =
            std::fabs(along) > 1e-4f ? ray.origin + ray.direction * ((base.y - ray.origin.y) / along) : base;
    }
    // The nearest cell (free for a placement) of any area.
    float bestDistance = std::numeric_limits<float>::max();
    // Cleared only now because the starting point above still needed the last area; empty after
    // the search means that no cell fitted.
    m_Area.Reset();
    for (const auto& ref : m_Areas) {
        IPlacementArea* area = ref.Get();
        if (!area) continue;
        const IntVector2 last = LastCell(*area);
        for (int x = 0; x <= last.x; ++x)
            for (int y = 0; y <= last.y; ++y) {
                if (mode == Mode::Placing && area->Fits({x, y}, m_Footprint) != TowerFitStatus::Fits)
                    continue;
                const Platform::Vector3 d = area->GridToWorld({x, y}, m_Footprint) - around;
                // Squared distance on the ground, height left out, is enough for comparing. On a
                // tie the cell found first stays.
                const float distance = d.x * d.x + d.z * d.z;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    m_Area = area;
                    m_Cell = {x, y};
                }
            }
    }
    if (!m_Area) {
        // Nothing free: the cursor still comes up, on the first area, to show the refusal.
        m_Area = m_Areas.front();
        m_Cell = IntVector2::zero();
    }
    m_HasCell = true;
    m_Mode = mode;
    m_BeganFrame = Platform::Time::frameCount();
    m_HeldDirection = Platform::Vector2(0.0f);
    m_Flash = 0.0f;
    // TowerAt reads m_Area, so the area has to be settled first.
    m_Picked = mode == Mode::Selecting ? TowerAt(m_Cell) : nullptr;
    SendNavigation(false);  // the arrows and return are the cursor's now, not the sidebar's
    EnsureHighlight();
    if (Platform::SceneObject* h = m_Highlight.Get()) h->SetActive(true);
    Show(ui);
    return true;
}

void PlacementCursor::End() {
    // Without this, ending an idle cursor would turn navigation events on even if something else
    // had turned them off.
    if (m_Mode == Mode::Off) return;
    // m_Area and m_Cell are kept, as the next Begin starts its search from them.
    m_Mode = Mode::Off;
    SendNavigation(true);
    if (Platform::SceneObject* h = m_Highlight.Get()) h->SetActive(false);
}

void PlacementCursor::Step(GameUI& ui, Platform::Vector2 screenDirection) {
    IPlacementArea* area = m_Area.Get();
    Platform::Camera* camera = CameraOf(ui);
    if (!area || !camera) return;
    // The neighbour that lies most in the pressed direction on screen, whatever the camera's turn;
    // past an area's edge, the nearest cell of another area that lies that way.
    const Platform::Vector2 want = glm::normalize(screenDirection);
    const Platform::Vector3 from = camera->WorldToScreenPoint(area->GridToWorld(m_Cell, m_Footprint));
    auto toward = [&](IPlacementArea& other, IntVector2 c) {
        const Platform::Vector3 to = camera->WorldToScreenPoint(other.GridToWorld(c, m_Footprint));
        return Platform::Vector2(to.x - from.x, to.y - from.y);
    };
    static constexpr IntVector2 k_Neighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const IntVector2 last = LastCell(*area);
    IntVector2 best = m_Cell;
    float bestDot = 0.3f;  // a diagonal press may move along either axis, never backwards
    for (const IntVector2 n : k_Neighbours) {
        const IntVector2 c{m_Cell.x + n.x, m_Cell.y + n.y};
        if (c.x < 0 || c.y < 0 || c.x > last.x || c.y > last.y) continue;
        const Platform::Vector2 d = toward(*area, c);
        const float length = glm::length(d);
        // Cells that project onto nearly the same point have no usable direction between them, and
        // the division below needs a length.
        if (length < 1e-3f) continue;
        // The dot is the cosine of the angle to the press: with the camera turned by 45 degrees,
        // two neighbours may both score about 0.71, and on a tie the first in the list wins.
        const float dot = glm::dot(d / length, want);
        if (dot > bestDot) {
            bestDot = dot;
            best = c;
        }
    }
    if (best != m_Cell) {
        m_Cell = best;
    } else {
        float bestScore = std::numeric_limits<float>::max();
        for (const auto& ref : m_Areas) {
            IPlacementArea* other = ref.Get();
            if (!other || other == area) continue;
            const IntVector2 end = LastCell(*other);
            for (int x = 0; x <= end.x; ++x)
                for (int y = 0; y <= end.y; ++y) {
                    const Platform::Vector2 d = toward(*other, {x, y});
                    const float length = glm::length(d);
                    const float dot = length > 1e-3f ? glm::dot(d / length, want) : 0.0f;
                    // At least 0.5 means within 60 degrees of the pressed direction.
                    if (dot < 0.5f) continue;
                    // 100 pixels straight ahead score 100, while 80 pixels at a dot of 0.5 score
                    // 160, so the straight one wins. If nothing qualifies, the cursor stays where
                    // it is.
                    const float score = length / dot;  // near, and straight that way
                    if (score < bestScore) {
                        bestScore = score;
                        m_Area = other;
                        m_Cell = {x, y};
                    }
                }
        }
    }
    if (m_Mode == Mode::Selecting) m_Picked = TowerAt(m_Cell);
}

void PlacementCursor::Show(GameUI& ui) {
    IPlacementArea* area = m_Area.Get();
    if (!area) return;
    // Over a built tower the tile rims the tower's whole footprint.
    const Tower* picked = m_Mode == Mode::Selecting ? m_Picked.Get() : nullptr;
    const IntVector2 footprint = picked ? picked->dimensions : m_Footprint;
    const IntVector2 at = picked ? picked->gridPosition : m_Cell;
    bool good = true;
    if (m_Mode == Mode::Placing) {
        ui.MoveGhostToCell(*area, m_Cell);
        // Read after the move, so that the answer is for this cell.
        good = ui.ghostPlacementPossible();
    }
    if (Platform::SceneObject* h = m_Highlight.Get()) {
        Platform::Transform* t = h->transform();
        t->SetPosition(area->GridToWorld(at, footprint) + area->transform()->up() * 0.1f);
        t->SetRotation(area->transform()->rotation());
        // A refusal flashes the tile red and swells it a little.
        const float swell = 1.0f + 0.25f * (m_Flash / k_FlashSeconds);
        // A side of 2 cells of size 1 becomes 2.24, or 2.8 at the full swell of 1.25.
        t->SetLocalScale(Platform::Vector3(footprint.x * m_CellSize * k_TileShare * swell, 0.04f,
                                           footprint.y * m_CellSize * k_TileShare * swell));
        if (Platform::MeshRenderer* r = m_HighlightRenderer.Get())
            if (Platform::Material* m = r->material())
                m->SetColor(m_Flash > 0.0f || !good ? k_Taken : m_Mode == Mode::Placing ? k_Free : k_Picking);
    }
}

void PlacementCursor::Confirm(GameUI& ui) {
    if (m_Mode == Mode::Placing) {
        // Step may have changed the cell in this frame, and Show, which also moves the ghost, has
        // not run yet; the checks below need the ghost on the current cell.
        ui.MoveGhostToCell(*m_Area.Get(), m_Cell);
        if (ui.IsGhostAtValidPosition() && ui.IsValidPurchase()) {
            ui.BuyTower();  // as a tap: pays, places, and leaves the build mode
            return;
        }
    } else if (Tower* tower = m_Picked.Get()) {
        // Ending first gives navigation events back before the panel opens and one of its buttons
        // is offered the focus.
        End();
        ui.SelectTower(tower);
        // The panel's buttons take the focus, as any page's do.
        if (TowerUI* panel = ui.towerUI.Get()) {
            Platform::Button* first = panel->upgradeButton.Get();
            // The upgrade button can be missing, hidden or disabled, and then the sell button
            // takes its place.
            if (!first || !first->isShown() || !first->interactable) first = panel->sellButton.Get();
            if (first) Platform::NavigationFocus::Offer(*first);
        }
        return;
    }
    // Both modes fall through to here when nothing was bought or picked; the successful paths have
    // returned.
    ++m_Refusals;
    m_Flash = k_FlashSeconds;
}

Tower* PlacementCursor::TowerAt(IntVector2 cell) const {
    Platform::World* w = Platform::World::CurrentOrNull();
    IPlacementArea* area = m_Area.Get();
    if (!w || !area || area->Fits(cell, IntVector2::one()) == TowerFitStatus::Fits) return nullptr;
    const bool single = dynamic_cast<TowerPlacementGrid*>(area) == nullptr;
    for (Tower* tower : w->FindAll<Tower>()) {
        if (tower->placementArea.Get() != area) continue;
        const IntVector2 p = tower->gridPosition;
        const IntVector2 s = tower->dimensions;
        // A single spot matches its tower whatever the cell. On a grid, a 2x2 tower at (2, 3)
        // covers x 2 to 3 and y 3 to 4, so (4, 3) misses it.
        if (single || (cell.x >= p.x && cell.y >= p.y && cell.x < p.x + s.x && cell.y < p.y + s.y))
            return tower;
    }
    return nullptr;
}

void PlacementCursor::KeepInView(CameraRig* rig) {
    Platform::SceneObject* h = m_Highlight.Get();
    Platform::Camera* camera = rig ? rig->cachedCamera() : nullptr;
    if (!h || !camera) return;
    const Platform::Vector3 p = h->transform()->position();
    const Platform::Vector3 s = camera->WorldToScreenPoint(p);
    const float w = Platform::Screen::width();
    const float hgt = Platform::Screen::height();
    // With a share of 0.6 the margin is 0.2, so on a screen 1000 wide the tile may roam from 200
    // to 800.
    const float margin = (1.0f - keepInViewShare) * 0.5f;
    // z must be positive because a point behind the camera can still project inside the screen's
    // bounds.
    if (s.z > 0.0f && s.x >= w * margin && s.x <= w * (1.0f - margin) && s.y >= hgt * margin &&
        s.y <= hgt * (1.0f - margin))
        return;
    rig->PanTo(p);
}

void PlacementCursor::EnsureHighlight() {
    if (m_Highlight) return;
    Platform::SceneObject* o = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
    o->name = "Placement Cursor";
    m_Highlight = o;
    m_HighlightRenderer = o->Get<Platform::MeshRenderer>();
    if (Platform::MeshRenderer* r = m_HighlightRenderer.Get()) r->material();  // its own, to tint
}

}  // namespace Rampart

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

IntVector2 FootprintOf(const GameUI& ui) {
    const TowerPlacementGhost* ghost = ui.currentGhost();
    const Tower* tower = ghost ? ghost->controller.Get() : nullptr;
    return tower ? tower->dimensions : IntVector2::one();
}

}  // namespace

bool PlacementCursor::Update(GameUI& ui, CameraRig* rig) {
    if (m_Mode != Mode::Off && PointerTookOver()) End();
    if (m_Mode == Mode::Off) {
        if (ui.state() == GameUI::State::Building && ui.currentGhost() && Navigating() && !PointerTookOver())
            Begin(ui, Mode::Placing);
        else if (ui.state() == GameUI::State::Normal && Input::GetKeyDown(KeyCode::LeftControl))
            Begin(ui, Mode::Selecting);
        if (m_Mode == Mode::Off) return false;
    }
    if ((m_Mode == Mode::Placing && (ui.state() != GameUI::State::Building || !ui.currentGhost())) ||
        (m_Mode == Mode::Selecting && ui.state() != GameUI::State::Normal) || !m_Grid) {
        End();
        return false;
    }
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
    if (held != m_HeldDirection) {
        m_HeldDirection = held;
        if (held.x != 0.0f || held.y != 0.0f) {
            Step(ui, held);
            m_NextRepeat = now + firstRepeatDelay;
        }
    } else if ((held.x != 0.0f || held.y != 0.0f) && now + 1e-6 >= m_NextRepeat) {
        Step(ui, held);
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

bool PlacementCursor::Begin(GameUI& ui, Mode mode) {
    Platform::World* w = Platform::World::CurrentOrNull();
    TowerPlacementGrid* grid = m_Grid.Get();
    if (!grid && w) grid = w->FindFirst<TowerPlacementGrid>();
    if (!grid || grid->dimensions.x <= 0 || grid->dimensions.y <= 0) return false;
    m_Grid = grid;
    // The screen's centre on the grid's plane, unless the cursor has been on this grid before.
    Platform::Vector3 around = grid->GridToWorld(m_Cell, IntVector2::one());
    if (!m_HasCell) {
        around = grid->transform()->TransformPoint(Platform::Vector3(
            grid->dimensions.x * grid->gridSize * 0.5f, 0.0f, grid->dimensions.y * grid->gridSize * 0.5f));
        if (Platform::Camera* camera = CameraOf(ui)) {
            const Platform::Ray ray = camera->ScreenPointToRay(
                Platform::Vector2(Platform::Screen::width() * 0.5f, Platform::Screen::height() * 0.5f));
            const Platform::Vector3 up = grid->transform()->up();
            const float along = glm::dot(ray.direction, up);
            if (std::fabs(along) > 1e-4f) {
                const float t = glm::dot(grid->transform()->position() - ray.origin, up) / along;
                if (t > 0.0f) around = ray.origin + ray.direction * t;
            }
        }
    }
    m_Footprint = mode == Mode::Placing ? FootprintOf(ui) : IntVector2::one();
    m_Cell = mode == Mode::Placing ? NearestFreeCell(around) : grid->WorldToGrid(around, IntVector2::one());
    m_Cell = {std::clamp(m_Cell.x, 0, std::max(0, grid->dimensions.x - m_Footprint.x)),
              std::clamp(m_Cell.y, 0, std::max(0, grid->dimensions.y - m_Footprint.y))};
    m_HasCell = true;
    m_Mode = mode;
    m_BeganFrame = Platform::Time::frameCount();
    m_HeldDirection = Platform::Vector2(0.0f);
    m_Flash = 0.0f;
    m_Picked = mode == Mode::Selecting ? TowerAt(m_Cell) : nullptr;
    SendNavigation(false);  // the arrows and return are the cursor's now, not the sidebar's
    EnsureHighlight();
    if (Platform::SceneObject* h = m_Highlight.Get()) h->SetActive(true);
    Show(ui);
    return true;
}

void PlacementCursor::End() {
    if (m_Mode == Mode::Off) return;
    m_Mode = Mode::Off;
    SendNavigation(true);
    if (Platform::SceneObject* h = m_Highlight.Get()) h->SetActive(false);
}

IntVector2 PlacementCursor::NearestFreeCell(Platform::Vector3 around) const {
    TowerPlacementGrid* grid = m_Grid.Get();
    IntVector2 best = grid->WorldToGrid(around, IntVector2::one());
    float bestDistance = std::numeric_limits<float>::max();
    for (int x = 0; x + m_Footprint.x <= grid->dimensions.x; ++x)
        for (int y = 0; y + m_Footprint.y <= grid->dimensions.y; ++y) {
            if (grid->Fits({x, y}, m_Footprint) != TowerFitStatus::Fits) continue;
            const Platform::Vector3 d = grid->GridToWorld({x, y}, m_Footprint) - around;
            const float distance = glm::dot(d, d);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {x, y};
            }
        }
    return best;
}

void PlacementCursor::Step(GameUI& ui, Platform::Vector2 screenDirection) {
    TowerPlacementGrid* grid = m_Grid.Get();
    Platform::Camera* camera = CameraOf(ui);
    if (!grid || !camera) return;
    // The neighbour that lies most in the pressed direction on screen, whatever the camera's turn.
    const Platform::Vector2 want = glm::normalize(screenDirection);
    const Platform::Vector3 from = camera->WorldToScreenPoint(grid->GridToWorld(m_Cell, m_Footprint));
    static constexpr IntVector2 k_Neighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    IntVector2 best = m_Cell;
    float bestDot = 0.3f;  // a diagonal press may move along either axis, never backwards
    for (const IntVector2 n : k_Neighbours) {
        const IntVector2 c{m_Cell.x + n.x, m_Cell.y + n.y};
        if (c.x < 0 || c.y < 0 || c.x + m_Footprint.x > grid->dimensions.x ||
            c.y + m_Footprint.y > grid->dimensions.y)
            continue;
        const Platform::Vector3 to = camera->WorldToScreenPoint(grid->GridToWorld(c, m_Footprint));
        const Platform::Vector2 d(to.x - from.x, to.y - from.y);
        const float length = glm::length(d);
        if (length < 1e-3f) continue;
        const float dot = glm::dot(d / length, want);
        if (dot > bestDot) {
            bestDot = dot;
            best = c;
        }
    }
    m_Cell = best;
    if (m_Mode == Mode::Selecting) m_Picked = TowerAt(m_Cell);
}

void PlacementCursor::Show(GameUI& ui) {
    TowerPlacementGrid* grid = m_Grid.Get();
    if (!grid) return;
    // Over a built tower the tile rims the tower's whole footprint.
    const Tower* picked = m_Mode == Mode::Selecting ? m_Picked.Get() : nullptr;
    const IntVector2 footprint = picked ? picked->dimensions : m_Footprint;
    const IntVector2 at = picked ? picked->gridPosition : m_Cell;
    bool good = true;
    if (m_Mode == Mode::Placing) {
        ui.MoveGhostToCell(*grid, m_Cell);
        good = ui.ghostPlacementPossible();
    }
    if (Platform::SceneObject* h = m_Highlight.Get()) {
        Platform::Transform* t = h->transform();
        t->SetPosition(grid->GridToWorld(at, footprint) + grid->transform()->up() * 0.1f);
        t->SetRotation(grid->transform()->rotation());
        // A refusal flashes the tile red and swells it a little.
        const float swell = 1.0f + 0.25f * (m_Flash / k_FlashSeconds);
        t->SetLocalScale(Platform::Vector3(footprint.x * grid->gridSize * k_TileShare * swell, 0.04f,
                                           footprint.y * grid->gridSize * k_TileShare * swell));
        if (Platform::MeshRenderer* r = m_HighlightRenderer.Get())
            if (Platform::Material* m = r->material())
                m->SetColor(m_Flash > 0.0f || !good ? k_Taken : m_Mode == Mode::Placing ? k_Free : k_Picking);
    }
}

void PlacementCursor::Confirm(GameUI& ui) {
    if (m_Mode == Mode::Placing) {
        ui.MoveGhostToCell(*m_Grid.Get(), m_Cell);
        if (ui.IsGhostAtValidPosition() && ui.IsValidPurchase()) {
            ui.BuyTower();  // as a tap: pays, places, and leaves the build mode
            return;
        }
    } else if (Tower* tower = m_Picked.Get()) {
        End();
        ui.SelectTower(tower);
        // The panel's buttons take the focus, as any page's do.
        if (TowerUI* panel = ui.towerUI.Get()) {
            Platform::Button* first = panel->upgradeButton.Get();
            if (!first || !first->isShown() || !first->interactable) first = panel->sellButton.Get();
            if (first) Platform::NavigationFocus::Offer(*first);
        }
        return;
    }
    ++m_Refusals;
    m_Flash = k_FlashSeconds;
}

Tower* PlacementCursor::TowerAt(IntVector2 cell) const {
    Platform::World* w = Platform::World::CurrentOrNull();
    if (!w || !m_Grid || !m_Grid->IsOccupied(cell)) return nullptr;
    for (Tower* tower : w->FindAll<Tower>()) {
        if (tower->placementArea.Get() != static_cast<IPlacementArea*>(m_Grid.Get())) continue;
        const IntVector2 p = tower->gridPosition;
        const IntVector2 s = tower->dimensions;
        if (cell.x >= p.x && cell.y >= p.y && cell.x < p.x + s.x && cell.y < p.y + s.y) return tower;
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
    const float margin = (1.0f - keepInViewShare) * 0.5f;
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

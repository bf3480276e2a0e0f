/*
 * Plays a tower level by sending taps and keys through scripted input, the way a player would.
 * BeforeFrame is the driver: it reports new waves and the final result, counts down a wait, then
 * runs one queued step, and calls Plan when the queue is empty. Plan picks one action and queues
 * its taps as separate steps. Since frames pass between steps, each later one looks its widgets up
 * again when it runs.
 */
#include "hud/tower_level_autoplayer.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "hud/camera_rig.h"
#include "hud/game_ui.h"
#include "hud/scene_path.h"
#include "level/level_manager.h"
#include "level/wave_manager.h"
#include "menus/moving_canvas.h"
#include "platform/input/scripted_input.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "towers/tower.h"
#include "towers/tower_library.h"
#include "towers/tower_placement_grid.h"

namespace Rampart {

namespace {

constexpr int kTapFrames = 3;  // a tap goes down in one frame and up in the next

// Returns false and leaves the output alone when the widget is null, inactive in the hierarchy or
// has no RectTransform.
bool CentreOf(Platform::SceneObject* widget, Platform::Vector2& at) {
    auto* rect = widget && widget->activeInHierarchy() ? widget->Get<Platform::RectTransform>() : nullptr;
    if (!rect) return false;
    const Platform::Rect r = rect->screenRect();
    at = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
}

// Declared ahead because FreeSpot uses it before its definition.
bool ScreenOf(const Platform::Vector3& point, Platform::Vector2& at);

// The first free cell of the grid for a footprint whose screen point no widget covers.
std::optional<std::pair<IntVector2, Platform::Vector2>> FreeSpot(TowerPlacementGrid& grid, IntVector2 size) {
    const Platform::EventSystem* events = Platform::EventSystem::Find();
    // Moves in steps of the footprint, so the spots tried do not overlap: a footprint 2 wide on a
    // grid 5 wide tries x = 0 and 2. The size must be positive for the loops to advance.
    for (int y = 0; y + size.y <= grid.dimensions.y; y += size.y)
        for (int x = 0; x + size.x <= grid.dimensions.x; x += size.x) {
            Platform::Vector2 at;
            if (grid.Fits({x, y}, size) != TowerFitStatus::Fits ||
                !ScreenOf(grid.GridToWorld({x, y}, size), at))
                continue;
            if (at.x < 0 || at.y < 0 || at.x >= Platform::Screen::width() ||
                at.y >= Platform::Screen::height())
                continue;
            // A tap on a covered cell would go to the widget instead of the grid. Without an event
            // system no cell counts as covered.
            if (events && events->Raycast(at)) continue;
            return std::make_pair(IntVector2{x, y}, at);
        }
    return std::nullopt;
}

bool ScreenOf(const Platform::Vector3& point, Platform::Vector2& at) {
    GameUI* ui = GameUI::instance();
    Platform::Camera* camera = ui ? ui->gameCamera() : nullptr;
    if (!camera) return false;
    const Platform::Vector3 s = camera->WorldToScreenPoint(point);
    at = {s.x, s.y};
    // A point behind the camera still projects to some screen position, so the depth decides
    // whether the result can be used.
    return s.z > 0.0f;
}

}  // namespace

void TowerLevelAutoplayer::Say(const std::string& line) {
    m_Lines.push_back(line);
    if (!echo) return;
    std::printf("autoplay: %s\n", line.c_str());
    // Flushing makes each line appear at once even when the output is piped and buffered.
    std::fflush(stdout);
}

// Only queues the tap; BeforeFrame sends it later and then waits for it to finish.
void TowerLevelAutoplayer::Tap(const Platform::Vector2& at) {
    Then(kTapFrames, [at](Platform::World&, Platform::ScriptedInput& input) { input.TouchTap(0, at); });
}

void TowerLevelAutoplayer::BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) {
    LevelManager* level = LevelManager::instance();
    GameUI* ui = GameUI::instance();
    if (!level || !ui || m_Finished) return;
    if (WaveManager* waves = level->waveManager();
        waves && m_WavesStarted && waves->waveNumber() != m_LastWave) {
        m_LastWave = waves->waveNumber();
        Say("wave " + std::to_string(m_LastWave) + "/" + std::to_string(waves->totalWaves()) +
            " started with " + std::to_string(m_Built) + " towers (" + std::to_string(m_Upgraded) +
            " upgraded), money " + std::to_string(level->currency()->currentCurrency));
    }
    // Comes before the wait and the queue, so steps still pending are dropped once the game is
    // over.
    if (level->isGameOver()) {
        const bool won = level->levelState() == LevelState::Win;
        char health[32];
        std::snprintf(health, sizeof health, "%g", static_cast<double>(level->GetAllHomeBasesHealth()));
        m_Result = m_SceneName + (won ? " won" : " lost") + " with " + std::to_string(m_Built) +
                   " towers built, " + std::to_string(m_Upgraded) + " upgraded, bases at " + health +
                   " health";
        m_Lines.push_back(m_Result);  // the runner prints the result
        m_Finished = true;
        return;
    }
    if (m_Wait > 0) {
        --m_Wait;
        return;
    }
    if (m_Steps.empty()) Plan(world, *level, *ui);
    // Plan may queue nothing, as it does during the intro, and is then asked again next frame.
    if (m_Steps.empty()) return;
    // The step is taken off the queue before it runs. Its wait is also stored first, because steps
    // queued with 0 set m_Wait themselves and the later write must win.
    Pending next = std::move(m_Steps.front());
    m_Steps.pop_front();
    m_Wait = next.wait;  // a step may ask for a longer wait itself
    next.run(world, input);
}

// True means that the steps were queued, not that a tower stands. The tower at index i in the
// library is taken to have its button at child i of the sidebar.
bool TowerLevelAutoplayer::TryBuild(Platform::World& world, LevelManager& level) {
    TowerLibrary* library = level.towerLibrary.Get();
    TowerPlacementGrid* grid = world.FindFirst<TowerPlacementGrid>();
    Platform::SceneObject* sidebar = FindByPath(world, "HUD/Safe Area/Sidebar");
    if (!library || !grid || !sidebar) return false;
    // The cheapest tower first, so that money goes as far as it can.
    int choice = -1;
    for (int i = 0; i < library->Count(); ++i) {
        Tower* t = (*library)[i];
        if (!t || (*library)[i]->purchaseCost() > level.currency()->currentCurrency) continue;
        // The strict comparison keeps the earlier of two towers with the same price.
        if (choice < 0 || t->purchaseCost() < (*library)[choice]->purchaseCost()) choice = i;
    }
    if (choice < 0 || choice >= static_cast<int>(sidebar->children().size())) return false;
    Platform::Vector2 button;
    // This FreeSpot call only asks whether there is room; the cell itself is chosen in a later
    // step.
    if (!CentreOf(sidebar->children()[static_cast<std::size_t>(choice)].get(), button) ||
        !FreeSpot(*grid, (*library)[choice]->dimensions))
        return false;
    // The name and size are copied so that the steps, which run frames later, hold no pointer to
    // the library entry.
    const std::string name = (*library)[choice]->towerName;
    const IntVector2 size = (*library)[choice]->dimensions;
    Tap(button);
    // Where to tap is decided once the ghost and its panel are up: a free cell that no widget covers.
    auto cell = std::make_shared<IntVector2>(-1, -1);
    // Both steps share the cell. It stays at (-1, -1) when no spot is found, which tells the next
    // step to back out.
    Then(0, [this, size, cell](Platform::World& w, Platform::ScriptedInput& input) {
        TowerPlacementGrid* g = w.FindFirst<TowerPlacementGrid>();
        if (auto spot = g ? FreeSpot(*g, size) : std::nullopt) {
            *cell = spot->first;
            input.TouchTap(0, spot->second);
        }
        m_Wait = kTapFrames;
    });
    Then(0, [this, name, cell](Platform::World& w, Platform::ScriptedInput& input) {
        GameUI* gameUI = GameUI::instance();
        if (gameUI && gameUI->isBuilding() && cell->x < 0) {
            input.Tap(Platform::KeyCode::Escape);  // nowhere to put it after all
            m_Wait = kTapFrames;
            return;
        }
        Platform::SceneObject* confirm = FindByPath(w, "HUD/Confirm Panel");
        auto* panel = confirm ? confirm->Get<MovingCanvas>() : nullptr;
        Platform::Vector2 at;
        // The build is counted when the confirm button is tapped. If the confirm panel is not up,
        // the cancel button of the invalid panel is tried instead, so the placement does not stay
        // open.
        if (panel && panel->canvasEnabled() && CentreOf(FindByPath(w, "HUD/Confirm Panel/Confirm"), at)) {
            input.TouchTap(0, at);
            ++m_Built;
            Say("built a " + name + " at cell " + std::to_string(cell->x) + ", " + std::to_string(cell->y));
        } else if (CentreOf(FindByPath(w, "HUD/Invalid Panel/Cancel"), at)) {
            input.TouchTap(0, at);
        }
        m_Wait = kTapFrames;
    });
    return true;
}

// Queues an upgrade for the first tower that is below its top level, affordable and in front of
// the camera: select it, press Upgrade, then confirm. A button that cannot be found is simply not
// tapped, and Plan later backs out of whatever was left open.
bool TowerLevelAutoplayer::TryUpgrade(Platform::World& world, LevelManager& level) {
    for (Tower* tower : world.FindAll<Tower>()) {
        if (tower->isAtMaxLevel() || !level.currency()->CanAfford(tower->GetCostForNextLevel())) continue;
        Platform::Vector2 at;
        if (!ScreenOf(tower->position(), at)) continue;
        const std::string panel = "HUD/Safe Area/Tower Menu/Menu Panel/";
        const std::string name = tower->towerName;
        Tap(at);
        Then(0, [this, panel](Platform::World& w, Platform::ScriptedInput& input) {
            Platform::Vector2 button;
            if (CentreOf(FindByPath(w, panel + "Upgrade"), button)) input.TouchTap(0, button);
            m_Wait = kTapFrames;
        });
        Then(0, [this, panel, name](Platform::World& w, Platform::ScriptedInput& input) {
            Platform::Vector2 button;
            if (CentreOf(FindByPath(w, panel + "Confirm Upgrade"), button)) {
                input.TouchTap(0, button);
                // Counted only when the confirm button was there to tap.
                ++m_Upgraded;
                Say("upgraded a " + name);
            }
            m_Wait = kTapFrames;
        });
        return true;
    }
    return false;
}

// The order sets the strategy: close anything half open, upgrade if a tower was built, build,
// start the waves, and otherwise wait. Each choice that queues steps returns, so one action is
// finished before the next is planned.
void TowerLevelAutoplayer::Plan(Platform::World& world, LevelManager& level, GameUI& ui) {
    if (ui.state() != GameUI::State::Normal) {
        // Something is half done (a ghost, a menu): back out of it.
        Then(kTapFrames,
             [](Platform::World&, Platform::ScriptedInput& input) { input.Tap(Platform::KeyCode::Escape); });
        return;
    }
    const LevelState state = level.levelState();
    if (state == LevelState::Intro) return;
    // Once a tower stands, money goes to upgrades first: a stronger tower beats two weak ones.
    if (m_Built >= 1 && TryUpgrade(world, level)) return;
    if (TryBuild(world, level)) return;
    // Reached only when nothing could be built, so the available money or room is used before the
    // first wave is called.
    if (state == LevelState::Building && !m_WavesStarted) {
        Platform::Vector2 start;
        if (CentreOf(FindByPath(world, "HUD/Safe Area/Start Wave"), start)) {
            Tap(start);
            // A step of its own, run after the tap's wait, so wave reports begin only once the tap
            // has gone through.
            Then(0, [this](Platform::World&, Platform::ScriptedInput&) { m_WavesStarted = true; });
        }
        return;
    }
    // Also covers towers this player did not build, which the earlier check skips while m_Built is
    // 0.
    if (TryUpgrade(world, level)) return;
    Then(30,
         [](Platform::World&, Platform::ScriptedInput&) {});  // nothing to do: look again in half a second
}

namespace {

// Tower levels are the scenes with a level manager and the in-level interface.
const bool k_Registered = [] {
    // Runs during static initialisation. The factory returns null for a scene that lacks either
    // instance, so no player is made for it.
    Platform::AutoplayRegistry::Register(
        "tower level",
        [](Platform::World&, std::string_view sceneName) -> std::unique_ptr<Platform::IAutoplayer> {
            if (!LevelManager::instanceExists() || !GameUI::instanceExists()) return nullptr;
            return std::make_unique<TowerLevelAutoplayer>(std::string(sceneName));
        });
    return true;
}();

}  // namespace

}  // namespace Rampart

#include "race/race_autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "race/daily_reward_screen.h"
#include "race/race_coin_counter.h"
#include "race/race_end_screen.h"
#include "race/race_game_manager.h"
#include "race/race_input_manager.h"
#include "race/race_player_controller.h"
#include "race/road_manager.h"
#include "race/score_manager.h"

namespace Runway {

namespace {

const bool k_Registered = [] {
    Platform::AutoplayRegistry::Register("race", &RaceAutoplayer::CreateFor);
    return true;
}();

// The box around every mesh of an object and its children.
bool MeshBounds(const Platform::SceneObject& o, Platform::Bounds& out) {
    bool any = false;
    if (const auto* r = o.Get<Platform::MeshRenderer>(); r && r->isActiveAndEnabled()) {
        out = r->bounds();
        any = true;
    }
    for (const auto& child : o.children()) {
        Platform::Bounds b;
        if (!child->activeInHierarchy() || !MeshBounds(*child, b)) continue;
        if (any)
            out.Encapsulate(b);
        else
            out = b;
        any = true;
    }
    return any;
}

// Where the rider can be hit: its solid box when it has one, else its meshes.
bool RiderBounds(const PlayerController& rider, Platform::Bounds& out) {
    for (const auto* box : rider.sceneObject()->GetAll<Platform::BoxCollider>()) {
        if (box->isTrigger() || !box->enabled()) continue;
        const Platform::Transform* t = rider.transform();
        out = Platform::Bounds(t->TransformPoint(box->center()), box->size() * t->lossyScale());
        return true;
    }
    return MeshBounds(*rider.sceneObject(), out);
}

Platform::Vector2 CentreOf(const Platform::Button& button) {
    if (const auto* rt = button.Get<Platform::RectTransform>()) return rt->screenRect().center();
    return {Platform::Screen::width() * 0.5f, Platform::Screen::height() * 0.5f};
}

}  // namespace

std::unique_ptr<Platform::IAutoplayer> RaceAutoplayer::CreateFor(Platform::World& world, std::string_view) {
    if (!world.FindFirst<RoadManager>() || !world.FindFirst<PlayerController>()) return nullptr;
    return std::make_unique<RaceAutoplayer>();
}

// Calls visit(bounds) for every obstacle on the road that has a shape.
template <class F>
static void ForEachObstacle(const RoadManager& road, F&& visit) {
    const Platform::Transform* pieces = road.transform();
    for (int i = 0; i < pieces->childCount(); ++i) {
        const Platform::Transform* piece = pieces->GetChild(i);
        if (piece->childCount() == 0) continue;
        const Platform::Transform* floor = piece->GetChild(0);
        for (int k = 0; k < floor->childCount(); ++k) {
            const Platform::SceneObject* item = floor->GetChild(k)->sceneObject();
            Platform::Bounds b;
            if (item->activeInHierarchy() && item->CompareTag(PlayerController::k_EnemyTag) &&
                MeshBounds(*item, b))
                visit(b);
        }
    }
}

float RaceAutoplayer::ChooseLane(float riderX) const {
    const PlayerController* rider = PlayerController::Instance();
    const RoadManager* road = RoadManager::Instance();
    if (!rider || !road) return riderX;
    Platform::Bounds me;
    if (!RiderBounds(*rider, me)) return riderX;
    const float reach =
        std::max(minReaction, reactionDistance - tiring * std::max(0.0f, m_RiddenSeconds - freshSeconds));
    const float half = rider->sizeX / 2.0f + 0.25f;
    const float lo = rider->sizeX / 2.0f - rider->sizeXRoad / 2.0f;
    const float hi = rider->sizeXRoad / 2.0f - rider->sizeX / 2.0f;
    const float front = me.max().z;
    auto level = [&](const Platform::Bounds& b) {
        return b.max().y >= me.min().y && b.min().y <= me.max().y;
    };
    if (reach <= minReaction) {
        // Worn out, it stares at the next obstacle and rides straight for it.
        float nearest = 1e9f;
        float target = riderX;
        ForEachObstacle(*road, [&](const Platform::Bounds& b) {
            if (b.max().z < front || !level(b) || b.min().z >= nearest) return;
            nearest = b.min().z;
            target = std::clamp(b.center.x, lo, hi);
        });
        return target;
    }
    auto blocked = [&](float x) {
        bool hit = false;
        ForEachObstacle(*road, [&](const Platform::Bounds& b) {
            if (b.max().z < me.min().z || b.min().z > front + reach || !level(b)) return;
            hit = hit || (b.max().x > x - half && b.min().x < x + half);
        });
        return hit;
    };
    if (!blocked(riderX)) return riderX;
    float best = riderX;
    float bestDistance = 1e9f;
    for (float x = lo; x <= hi + 1e-4f; x += 0.1f) {
        if (blocked(x)) continue;
        if (std::fabs(x - riderX) < bestDistance) {
            bestDistance = std::fabs(x - riderX);
            best = x;
        }
    }
    return best;
}

void RaceAutoplayer::Steer(Platform::ScriptedInput& input, float deflection) {
    const Platform::Vector2 centre(Platform::Screen::width() * 0.5f, Platform::Screen::height() * 0.4f);
    if (!m_Pressed) {
        m_Pointer = centre;
        input.MoveMouse(m_Pointer);
        input.PressMouse();
        m_Pressed = true;
        return;
    }
    if (std::fabs(m_Pointer.x - centre.x) > Platform::Screen::width() * 0.35f) {
        // Out of room: lift the finger and put it down in the middle again next frame.
        input.ReleaseMouse();
        m_Pressed = false;
        return;
    }
    const InputManager* steering = InputManager::Instance();
    const float sensitivity = steering ? steering->sensitivityX : 20.0f;
    m_Pointer.x += deflection * sensitivity;
    input.MoveMouse(m_Pointer);
}

void RaceAutoplayer::BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) {
    if (m_Finished) return;
    if (m_WaitFrames > 0) {
        --m_WaitFrames;
        return;
    }
    if (const DailyRewardScreen* daily = world.FindFirst<DailyRewardScreen>(); daily && daily->isShown()) {
        const Platform::Button* button = daily->claimButton.Get();
        if (m_Pressed) {
            input.ReleaseMouse();
            m_Pressed = false;
        }
        if (button) {
            input.Click(CentreOf(*button));
            m_WaitFrames = 3;
        }
        return;
    }
    const RaceEndScreen* end = RaceEndScreen::Instance();
    if (end && end->isShown()) {
        const ScoreManager* score = ScoreManager::Instance();
        const RaceCoinCounter* coins = RaceCoinCounter::Instance();
        char line[200];
        std::snprintf(line, sizeof line, "race over: score %d, high score %d%s, coins %d, ridden %.0f m",
                      score ? score->Score() : 0, score ? score->HighScore() : 0,
                      score && score->HasNewHighScore() ? " (new best)" : "", coins ? coins->coins() : 0,
                      static_cast<double>(m_LastZ - m_StartZ));
        m_Result = line;
        if (m_Pressed) input.ReleaseMouse();
        m_Finished = true;
        return;
    }
    const GameManager* game = GameManager::Instance();
    const PlayerController* rider = PlayerController::Instance();
    if (!game || game->gameState() != GameState::Playing || !rider || rider->crashed()) {
        if (m_Pressed) {
            input.ReleaseMouse();
            m_Pressed = false;
        }
        return;
    }
    const Platform::Vector3 p = rider->transform()->position();
    if (!m_Started) {
        m_Started = true;
        m_StartZ = p.z;
    }
    m_LastZ = p.z;
    m_RiddenSeconds += Platform::Time::deltaTime();
    const float target = ChooseLane(p.x);
    const float step = std::max(1e-4f, rider->speed * Platform::Time::deltaTime());
    const float deflection = std::clamp((target - p.x) / step, -1.0f, 1.0f);
    Steer(input, std::fabs(deflection) < 0.05f ? 0.0f : deflection);
}

}  // namespace Runway

/*
 * Plays a race by itself through scripted pointer input, a frame at a time from BeforeFrame. It
 * first deals with the daily-reward screen, then the end screen, and otherwise steers: ChooseLane
 * has GatherHazards list the coming obstacles and rates lines across the road with Clearance, and
 * Steer turns the chosen direction into a swipe. m_Hazards is rebuilt for each choice and must
 * stay sorted by distance, while m_Pressed, m_Pointer and the wait counter carry over from frame
 * to frame. Result reports the ride while it goes on and the final line once finished.
 */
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
#include "race/obstacle_controller.h"
#include "race/race_coin_counter.h"
#include "race/race_end_screen.h"
#include "race/race_game_manager.h"
#include "race/race_input_manager.h"
#include "race/race_player_controller.h"
#include "race/road_manager.h"
#include "race/score_manager.h"

namespace Runway {

namespace {

// Registration is a side effect of initialising this constant, so the player is known under its
// name without a call from elsewhere.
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
        // The first box is copied rather than merged, as out holds nothing usable until then. When
        // neither the object nor its children show a mesh, out stays unset and the result is
        // false.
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

// Calls visit(object) for every active obstacle on the road.
template <class F>
static void ForEachObstacle(const RoadManager& road, F&& visit) {
    // Follows the layout that PartOfRoadManager::floor() relies on: the first child of a piece is
    // the floor, and its children are the items. The sides are not visited.
    const Platform::Transform* pieces = road.transform();
    for (int i = 0; i < pieces->childCount(); ++i) {
        const Platform::Transform* piece = pieces->GetChild(i);
        if (piece->childCount() == 0) continue;
        const Platform::Transform* floor = piece->GetChild(0);
        for (int k = 0; k < floor->childCount(); ++k) {
            const Platform::SceneObject* item = floor->GetChild(k)->sceneObject();
            if (item->activeInHierarchy() && item->CompareTag(PlayerController::k_EnemyTag)) visit(*item);
        }
    }
}

namespace {

// The x reach of a turned box's corners within the height band [yMin, yMax]: the extremes lie at
// corners inside the band or where a line between two corners crosses its edges.
bool XReachInBand(const Platform::Vector3 (&c)[8], float yMin, float yMax, float& xMin, float& xMax) {
    bool any = false;
    auto take = [&](float x) {
        xMin = any ? std::min(xMin, x) : x;
        xMax = any ? std::max(xMax, x) : x;
        any = true;
    };
    // Each pair of corners is tried, inner diagonals too; those points lie within the box, so they
    // cannot widen the result. For corners at (0, 0) and (2, 4) and a band from 1 to 3, t is 0.25
    // and 0.75, giving x 0.5 and 1.5.
    for (int i = 0; i < 8; ++i) {
        if (c[i].y >= yMin && c[i].y <= yMax) take(c[i].x);
        for (int j = i + 1; j < 8; ++j) {
            const float dy = c[j].y - c[i].y;
            // A level line would divide by nearly zero; its ends are already taken as corners when
            // they lie in the band.
            if (std::fabs(dy) < 1e-6f) continue;
            for (const float y : {yMin, yMax}) {
                const float t = (y - c[i].y) / dy;
                if (t > 0.0f && t < 1.0f) take(c[i].x + (c[j].x - c[i].x) * t);
            }
        }
    }
    return any;
}

}  // namespace

void RaceAutoplayer::GatherHazards(float front, float back, float yMin, float yMax, float speed,
                                   float horizon) {
    m_Hazards.clear();
    const RoadManager* road = RoadManager::Instance();
    if (!road) return;
    // Keeps the times below finite while the rider stands still.
    const float pace = std::max(speed, 0.5f);
    ForEachObstacle(*road, [&](const Platform::SceneObject& item) {
        const auto* box = item.Get<Platform::BoxCollider>();
        Hazard h{};
        if (!box || !box->enabled()) {
            Platform::Bounds b;
            if (!MeshBounds(item, b) || b.max().y < yMin || b.min().y > yMax) return;
            h = {b.min().z, b.max().z, b.min().x, b.max().x};
        } else {
            // Where the box will be while the rider passes it: a turning obstacle (a spinner)
            // is seen at a few moments of its turn, as a person watches it come round.
            const Platform::Transform* t = item.transform();
            const Platform::Vector3 half = box->size() * t->lossyScale() * 0.5f;
            const Platform::Vector3 centre = t->TransformPoint(box->center());
            const auto* turn = item.Get<ObstacleContrller>();
            const bool turning = turn && turn->isRotate && turn->isActiveAndEnabled();
            // While the obstacle turns, any side may come to point along the road, so the longest
            // half-size is used. With the near edge 10 ahead at a pace of 5, arrive is 2 s.
            const float reach = std::max({half.x, half.y, half.z});
            const float arrive = std::max(0.0f, (centre.z - reach - front) / pace);
            const float leave = std::max(0.0f, (centre.z + reach - back) / pace);
            const int samples = turning ? 6 : 1;
            bool any = false;
            for (int s = 0; s < samples; ++s) {
                // The six moments span the passage evenly: arrive 2 and leave 3 give 2, 2.2, 2.4
                // and so on up to 3.
                const float when = samples == 1 ? 0.0f : arrive + (leave - arrive) * s / (samples - 1);
                Platform::Quaternion q = t->rotation();
                // The same product as in ObstacleContrller::OnUpdate, with the seconds ahead in
                // place of a frame's time, applied in the obstacle's own axes.
                if (turning)
                    q = q * Platform::Math::Euler(turn->dirRotation * (turn->currentSpeedRotation * when));
                Platform::Vector3 c[8];
                // The three bits of k choose the signs: k = 5 is +x, -y, +z.
                for (int k = 0; k < 8; ++k)
                    c[k] = centre + q * Platform::Vector3(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                                          k & 4 ? half.z : -half.z);
                float x0 = 0.0f;
                float x1 = 0.0f;
                if (!XReachInBand(c, yMin, yMax, x0, x1)) continue;
                float z0 = c[0].z;
                float z1 = c[0].z;
                for (const auto& p : c) {
                    z0 = std::min(z0, p.z);
                    z1 = std::max(z1, p.z);
                }
                h = any ? Hazard{std::min(h.zMin, z0), std::max(h.zMax, z1), std::min(h.xMin, x0),
                                 std::max(h.xMax, x1)}
                        : Hazard{z0, z1, x0, x1};
                any = true;
            }
            if (!any) return;
        }
        if (h.zMax < back || h.zMin > front + horizon) return;
        m_Hazards.push_back(h);
    });
    // Clearance returns at its first hit and ChooseLane drops hazards from the end, so both need
    // the nearest first.
    std::sort(m_Hazards.begin(), m_Hazards.end(),
              [](const Hazard& a, const Hazard& b) { return a.zMin < b.zMin; });
}

// Returns how far ahead the first of the nearest count hazards is hit, or 1e9 when none is.
// Sliding from 0 to 1 at steerShare 0.5 takes 2 units; a hazard reached after 1 and left after 3
// sees x from 0.5 to 1, widened by halfWidth on both sides. The two ends suffice because the slide
// never turns back.
float RaceAutoplayer::Clearance(float riderX, float x, float halfWidth, float front, float back,
                                size_t count) const {
    // The rider slides towards x at steerShare of its forward pace, then holds it.
    const float slide = std::fabs(x - riderX) / steerShare;
    auto xAt = [&](float ahead) {
        if (ahead <= 0.0f) return riderX;
        if (ahead >= slide) return x;
        return riderX + (x - riderX) * (ahead / slide);
    };
    for (size_t i = 0; i < count && i < m_Hazards.size(); ++i) {
        const Hazard& h = m_Hazards[i];
        const float from = std::max(0.0f, h.zMin - front);  // the front reaches it
        const float to = std::max(0.0f, h.zMax - back);     // the back leaves it
        const float a = xAt(from);
        const float b = xAt(to);
        const float lo = std::min(a, b) - halfWidth;
        const float hi = std::max(a, b) + halfWidth;
        if (hi > h.xMin && lo < h.xMax) return from;
    }
    return 1e9f;
}

float RaceAutoplayer::ChooseLane(float riderX) {
    const PlayerController* rider = PlayerController::Instance();
    if (!rider || !RoadManager::Instance()) return riderX;
    Platform::Bounds me;
    if (!RiderBounds(*rider, me)) return riderX;
    const float front = me.max().z;
    const float back = me.min().z;
    const float halfWidth = me.extents.x + clearance;
    GatherHazards(front, back, me.min().y, me.max().y, rider->speed,
                  lookAheadSeconds * std::max(rider->speed, 1.0f));
    if (m_Hazards.empty()) return riderX;
    const float offset = me.center.x - rider->transform()->position().x;  // the box's x from the rider's
    // Keeps the rider's whole width on the road: a road of 6 and a width of 1 give -2.5 to 2.5.
    const float lo = rider->sizeX / 2.0f - rider->sizeXRoad / 2.0f;
    const float hi = rider->sizeXRoad / 2.0f - rider->sizeX / 2.0f;
    // Clear as many of the coming obstacles as one line allows, the nearest first; when no line
    // clears them all, plan for fewer. Among lines that clear, the one needing the least steering;
    // when none clears even the nearest, the one that gets furthest.
    for (size_t count = m_Hazards.size(); count >= 1; --count) {
        // Holding the present line wins outright when it clears, which avoids needless weaving.
        if (Clearance(riderX + offset, riderX + offset, halfWidth, front, back, count) >= 1e9f) return riderX;
        float best = riderX;
        float bestCost = 1e9f;
        float furthest = -1.0f;
        float furthestX = riderX;
        const float step = 0.05f;
        // The small allowance keeps the last line at hi from being lost to rounding in the
        // repeated additions.
        for (float x = lo; x <= hi + 1e-4f; x += step) {
            const float reach = Clearance(riderX + offset, x + offset, halfWidth, front, back, count);
            if (reach >= 1e9f) {
                const float cost = std::fabs(x - riderX);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = x;
                }
            } else if (count == 1 && reach > furthest) {
                furthest = reach;
                furthestX = x;
            }
        }
        // Falls through to a smaller count when no line cleared: with 3 hazards, the nearest 2 are
        // tried next, then 1, where a line is returned in any case.
        if (bestCost < 1e9f) return best;
        if (count == 1) return furthestX;
    }
    return riderX;
}

// deflection runs from -1 to 1 and is the share of full steering wanted this frame. Touching down
// takes a frame of its own, without a swipe.
void RaceAutoplayer::Steer(Platform::ScriptedInput& input, float deflection) {
    const Platform::Vector2 centre(Platform::Screen::width() * 0.5f, Platform::Screen::height() * 0.4f);
    if (!m_Pressed) {
        m_Pointer = centre;
        input.MoveMouse(m_Pointer);
        input.PressMouse();
        m_Pressed = true;
        return;
    }
    // Lift the finger to put it down in the middle again next frame: while it rests, or when it
    // has no room left for the swipe it needs.
    const float off = m_Pointer.x - centre.x;
    // On a screen 1000 wide, a resting finger is lifted beyond 100 from the centre, a swiping one
    // beyond 400, and the latter only if it is moving further out.
    const bool resting = deflection == 0.0f && std::fabs(off) > Platform::Screen::width() * 0.1f;
    const bool outOfRoom = std::fabs(off) > Platform::Screen::width() * 0.4f && off * deflection > 0.0f;
    if (resting || outOfRoom) {
        input.ReleaseMouse();
        m_Pressed = false;
        return;
    }
    const InputManager* steering = InputManager::Instance();
    const float sensitivity = steering ? steering->sensitivityX : 20.0f;
    m_Pointer.x += deflection * sensitivity;
    input.MoveMouse(m_Pointer);
}

std::string RaceAutoplayer::Result() const {
    if (m_Finished || !m_Started) return m_Result;
    const ScoreManager* score = ScoreManager::Instance();
    char line[160];
    std::snprintf(line, sizeof line, "riding: score %d, ridden %.0f m", score ? score->Score() : 0,
                  static_cast<double>(riddenMetres()));
    return line;
}

void RaceAutoplayer::BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) {
    if (m_Finished) return;
    // After a click on the reward button, a few frames pass untouched so that the screen can close
    // before it is looked at again.
    if (m_WaitFrames > 0) {
        --m_WaitFrames;
        return;
    }
    if (const DailyRewardScreen* daily = world.FindFirst<DailyRewardScreen>(); daily && daily->isShown()) {
        const Platform::Button* button = daily->claimButton.Get();
        // A finger still down from steering is lifted first, so the click starts as a fresh press.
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
    if (rider && rider->crashed()) m_Crashed = true;
    if (!game || game->gameState() != GameState::Playing || !rider || rider->crashed()) {
        if (m_Pressed) {
            input.ReleaseMouse();
            m_Pressed = false;
        }
        return;
    }
    const Platform::Vector3 p = rider->transform()->position();
    // Distance is counted from the first frame of play, not from the world's origin.
    if (!m_Started) {
        m_Started = true;
        m_StartZ = p.z;
    }
    m_LastZ = p.z;
    if (giveUpAfterMetres > 0.0f && riddenMetres() >= giveUpAfterMetres) {
        Steer(input, 0.0f);  // rides on straight, into whatever comes
        return;
    }
    const float target = ChooseLane(p.x);
    // The lower limit avoids dividing by zero when no time passes. At speed 10 and 0.02 s the step
    // is 0.2, so a target 0.1 away gives a deflection of 0.5.
    const float step = std::max(1e-4f, rider->speed * Platform::Time::deltaTime());
    const float deflection = std::clamp((target - p.x) / step, -1.0f, 1.0f);
    // Tiny corrections count as rest, which lets Steer lift and re-centre the finger.
    Steer(input, std::fabs(deflection) < 0.05f ? 0.0f : deflection);
}

}  // namespace Runway

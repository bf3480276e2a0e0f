// The Paddock's scripted rider: one lap through the gate, past the posts (striking each), over
// the fence, up the hill and off its end, round the north field, through the pond and back to the
// gate, by keys only, as a person would ride it.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kit/damageable.h"
#include "kit/player_controller.h"
#include "kit/steer_by_keys.h"
#include "platform/input/autoplay.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/services/horse/horse_controller.h"

namespace Fieldkit {
namespace {

using Platform::KeyCode;
using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

struct Waypoint {
    Vector2 at;  // x, z
    bool gallop = false;
    bool jumpBefore = false;  // the fence lies just before this point
};

class PaddockRider final : public Platform::IAutoplayer {
public:
    PaddockRider() {
        m_route = {
            {{0.0f, 16.0f}},               // through the gate, past the posts
            {{0.0f, 27.0f}, false, true},  // over the fence
            {{-15.0f, 22.0f}},             // round to the foot of the hill
            {{-15.0f, 36.0f}},             // up the ramp
            {{-15.0f, 50.0f}},             // off the plateau's end
            {{20.0f, 50.0f}, true},        // the north field at a gallop
            {{48.0f, 40.0f}, true},
            {{48.0f, 4.0f}},
            {{30.0f, 0.0f}},  // into the pond
            {{10.0f, 0.0f}},  // out over the west bank
            {{0.0f, -22.0f}, true},
            {{-1.0f, -6.0f}},
            {{0.0f, 6.0f}},  // back through the gate
        };
    }

    void BeforeFrame(Platform::World& /*world*/, Platform::ScriptedInput& input) override {
        PlayerController* player = PlayerController::instance();
        Platform::HorseController* horse = player ? player->Get<Platform::HorseController>() : nullptr;
        if (!horse || m_done) {
            input.ReleaseAllKeys();
            return;
        }
        const float now = Platform::Time::time();
        const Vector3 p = horse->transform()->position();
        m_swam = m_swam || horse->isSwimming();
        if (!horse->isGrounded()) m_airborne = true;
        if (m_airborne && horse->isGrounded()) {
            m_airborne = false;
            ++m_landings;
        }
        if (player->deaths() != m_deaths) {
            m_deaths = player->deaths();
            m_lastProgress = now;
        }

        const Waypoint& w = m_route[m_next];
        const Vector2 here(p.x, p.z);
        const float distance = Math::Distance(here, w.at);
        if (distance < 3.0f) {
            Advance(now);
            if (m_done) {
                input.ReleaseAllKeys();
                return;
            }
        } else if (now - m_lastProgress > 12.0f) {
            std::printf("paddock rider: stuck on the way to (%.0f, %.0f), going on\n", w.at.x, w.at.y);
            Advance(now);
            if (m_done) return;
        }
        const Waypoint& target = m_route[m_next];
        SteerByKeys(input, *horse, target.at, target.gallop && horse->stamina() > 0.4f * horse->maxStamina());
        if (target.jumpBefore && !m_jumped && Math::Distance(here, target.at) < 11.0f) {
            input.Tap(KeyCode::Space);
            m_jumped = true;
        }
        // A swing at each post as it comes level with the rider's right hand.
        static constexpr float k_Posts[] = {9.0f, 12.0f, 15.0f};
        if (m_nextPost < 3 && std::fabs(p.x) < 1.0f && p.z > k_Posts[m_nextPost] - 1.6f) {
            input.Tap(KeyCode::LeftControl);
            ++m_nextPost;
        }
    }

    bool finished() const override { return m_done; }

    std::string Result() const override {
        char line[200];
        std::snprintf(
            line, sizeof line, "lap %s in %.1f s: %d of %zu points, fence %s, %s, %d landings, %d deaths",
            m_done ? "ridden" : "not finished", m_finishedAt, m_reached, m_route.size(),
            m_jumped ? "jumped" : "not jumped", m_swam ? "swam the pond" : "no swim", m_landings, m_deaths);
        return line;
    }

private:
    void Advance(float now) {
        m_lastProgress = now;
        ++m_reached;
        if (++m_next >= m_route.size()) {
            m_done = true;
            m_finishedAt = now;
        }
    }

    std::vector<Waypoint> m_route;
    std::size_t m_next = 0;
    int m_reached = 0;
    int m_nextPost = 0;
    int m_landings = 0;
    int m_deaths = 0;
    bool m_jumped = false;
    bool m_swam = false;
    bool m_airborne = false;
    bool m_done = false;
    float m_lastProgress = 0.0f;
    float m_finishedAt = 0.0f;
};

const bool k_Registered = [] {
    Platform::AutoplayRegistry::Register(
        "paddock", [](Platform::World&, std::string_view scene) -> std::unique_ptr<Platform::IAutoplayer> {
            if (scene != "Paddock") return nullptr;
            return std::make_unique<PaddockRider>();
        });
    return true;
}();

}  // namespace
}  // namespace Fieldkit

/*
 * Plays a ride level by pressing arrow keys. Before each frame BeforeFrame looks up the level
 * manager and the player, picks the nearest star or thing, and turns the angle towards it into
 * held or released keys. Once the level is over it lets go of the keys, records the result and
 * counts frames until it reports itself finished. The registration at the end offers this player
 * for worlds that hold both a ThingMonitor and a LevelManagerNew.
 */
#include "level/ride_autoplayer.h"

#include <cmath>
#include <limits>
#include <memory>

#include "level/level_manager_new.h"
#include "level/star.h"
#include "level/thing.h"
#include "level/thing_monitor.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Rampart {

namespace {
// Degrees off the heading before the player steers.
constexpr float k_SteerDeadZone = 6.0f;
// Degrees off beyond which the player reins in to turn on the spot rather than circle the target.
constexpr float k_ReinInAngle = 35.0f;

// Keeps the caller's best so far, so calls for several types in a row find the nearest of them
// all. Height is ignored: an offset of (3, 10, 4) counts as 5. On equal distances the earlier find
// stays, so a star wins over a thing.
template <class T>
void Nearest(Platform::World& world, const Platform::Vector3& from, Platform::Transform*& best,
             float& bestDistance) {
    for (T* c : world.FindAll<T>()) {
        const Platform::Vector3 d = c->transform()->position() - from;
        const float distance = std::sqrt(d.x * d.x + d.z * d.z);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c->transform();
        }
    }
}
}  // namespace

void RideAutoplayer::BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) {
    using Platform::KeyCode;
    LevelManagerNew* level = LevelManagerNew::instance();
    Platform::SceneObject* rider = world.FindWithTag("Player");
    if (!level || !rider) return;
    // The result text is written on the first frame after the end and then kept, for example
    // "ride: won after 42 s". The frame counter goes up before it is compared, so finished() turns
    // true on the 151st such frame.
    if (level->isGameOver()) {
        input.ReleaseAllKeys();
        if (m_Result.empty()) {
            const ThingMonitor* monitor = world.FindFirst<ThingMonitor>();
            m_Result = std::string("ride: ") + (level->levelState() == MyLevelState::Win ? "won" : "lost") +
                       (monitor ? " after " + std::to_string(monitor->totalSeconds) + " s" : std::string());
        }
        // Long enough for the end screen to open and count its reward up.
        m_Finished = ++m_FramesAfterEnd > 150;
        return;
    }
    Platform::Transform* me = rider->transform();
    Platform::Transform* target = nullptr;
    // The largest float lets the first candidate beat it.
    float distance = std::numeric_limits<float>::max();
    Nearest<Star>(world, me->position(), target, distance);
    Nearest<Thing>(world, me->position(), target, distance);
    // With nothing left to collect, the keys are let go and the level is left to end by itself.
    if (!target) {
        input.ReleaseAllKeys();
        return;
    }
    const Platform::Vector3 to = target->position() - me->position();
    const Platform::Vector3 forward = me->forward();
    // The cross and dot products on the ground plane give a signed angle, and the factor turns
    // radians into degrees. Facing (0, 0, 1) with the target at (-1, 0, 1), both products are 1,
    // which gives 45 degrees: past k_ReinInAngle, so up is released while left is pressed.
    const float angle = std::atan2(forward.x * to.z - forward.z * to.x, forward.x * to.x + forward.z * to.z) *
                        57.29578f;  // positive: the target lies to the left
    if (std::fabs(angle) > k_ReinInAngle)
        input.Release(KeyCode::UpArrow);
    else
        input.Press(KeyCode::UpArrow);
    // The opposite key is released first, so left and right are not held together. At 20 degrees
    // the player steers while riding on; at 3 degrees it rides straight.
    if (angle > k_SteerDeadZone) {
        input.Release(KeyCode::RightArrow);
        input.Press(KeyCode::LeftArrow);
    } else if (angle < -k_SteerDeadZone) {
        input.Release(KeyCode::LeftArrow);
        input.Press(KeyCode::RightArrow);
    } else {
        input.Release(KeyCode::LeftArrow);
        input.Release(KeyCode::RightArrow);
    }
}

namespace {
// The constant exists for its initializer, which registers the factory during static
// initialization.
[[maybe_unused]] const bool k_Registered = [] {
    Platform::AutoplayRegistry::Register(
        "ride level", [](Platform::World& world, std::string_view) -> std::unique_ptr<Platform::IAutoplayer> {
            if (world.FindFirst<ThingMonitor>() && world.FindFirst<LevelManagerNew>())
                return std::make_unique<RideAutoplayer>();
            return nullptr;
        });
    return true;
}();
}  // namespace

}  // namespace Rampart

#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/services/horse/horse_abilities.h"
#include "platform/services/horse/horse_gait.h"
#include "platform/services/horse/horse_tuning.h"

namespace Platform {

class FloatVariable;
class RigidBody;
struct Collision;

// A ridden (or AI-driven) horse on a dynamic rigid body with one collider for its body. Its
// origin is at the hooves: every physics step it probes the ground below, floats the body on its
// legs over slopes and steps, stays upright, picks a gait from the stick and the sprint button,
// turns on the spot when slow and in arcs at speed, backs up, jumps, swims or refuses deep water,
// falls and lands. Health and stamina live in shared float variables when they are set (the
// interface and the roster read and write the same values), else in the controller.
//
// Input is a stick: y forward (a gait per deflection) or back (brake, then reverse), x turns.
class HorseController : public Component {
public:
    Ref<HorseTuning> tuning;  // none: the built-in defaults
    Ref<FloatVariable> healthVariable;
    Ref<FloatVariable> staminaVariable;

    // The input for the next steps; it stays until it is set again.
    void SetInput(const Vector2& stick, bool sprint, bool walkOnly, bool jump);
    void ClearInput() { SetInput(Vector2(0.0f), false, false, false); }
    const Vector2& stick() const { return m_stick; }

    // Applies roster upgrade levels: top speeds, the stamina and health pools, jump and push. The
    // pools are refilled.
    void ApplyAbilities(const HorseAbilities& abilities);
    const HorseAbilities& abilities() const { return m_abilities; }

    // Puts the horse at a standstill at a placement (a respawn), upright.
    void Teleport(const Vector3& position, float yawDegrees);
    // Full health and stamina.
    void Refill();
    // Takes health (falls, hits); a non-positive or non-finite amount changes nothing.
    void TakeDamage(float amount);

    HorseGait gait() const { return m_gait; }
    // Along the heading, as the body moves; negative when backing up.
    float forwardSpeed() const { return m_measuredSpeed; }
    // The speed the horse drives for (more than it makes while pressing into a fence).
    float driveSpeed() const { return m_speed; }
    Vector3 velocity() const;
    float yaw() const { return m_yaw; }
    bool isGrounded() const { return m_grounded; }
    bool isSwimming() const { return m_swimming; }
    // Stopped at the edge of deep water (a horse that cannot swim) or at a slope too steep.
    bool isRefusing() const { return m_refusing; }
    bool isSprintBlocked() const { return m_sprintBlocked; }
    float groundSlope() const { return m_groundSlope; }

    float health() const;
    float stamina() const;
    float maxHealth() const { return m_maxHealth; }
    float maxStamina() const { return m_maxStamina; }
    // The top speed of a gait with the current upgrades.
    float TopSpeed(HorseGait gait) const;
    float jumpSpeed() const;
    const HorseTuning& settings() const;

    Event<HorseGait> gaitChanged;
    Event<> jumped;
    // The height fallen, on touching the ground again.
    Event<float> landed;
    // Health reached 0.
    Event<> healthDepleted;
    // Stamina ran dry: the sprint is blocked until it recovers.
    Event<> exhausted;

    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    struct Ground {
        bool hit = false;
        float height = 0.0f;
        Vector3 normal{0.0f, 1.0f, 0.0f};
    };
    Ground Probe(const Vector3& origin, float reach) const;
    HorseGait WantedGait() const;
    HorseGait GaitForSpeed() const;
    void UpdateStamina(float dt);
    void SetHealth(float value);
    void SetStamina(float value);
    void SetGait(HorseGait gait);
    void RecomputePools();

    HorseAbilities m_abilities;
    Vector2 m_stick{0.0f};
    bool m_sprint = false;
    bool m_walkOnly = false;
    bool m_jumpHeld = false;
    float m_jumpBuffer = 0.0f;  // seconds a press still counts (a press just before landing)

    Ref<RigidBody> m_body;
    bool m_reportedNoBody = false;
    float m_yaw = 0.0f;
    float m_speed = 0.0f;
    float m_measuredSpeed = 0.0f;
    HorseGait m_gait = HorseGait::Stand;
    bool m_grounded = true;
    bool m_swimming = false;
    bool m_refusing = false;
    bool m_sprintBlocked = false;
    float m_groundSlope = 0.0f;
    float m_airborneTime = 0.0f;
    float m_peakHeight = 0.0f;
    float m_groundHeight = 0.0f;  // under the hooves at the last grounded step
    float m_sinceDrain = 100.0f;
    float m_maxHealth = 100.0f;
    float m_maxStamina = 100.0f;
    float m_health = 100.0f;
    float m_stamina = 100.0f;
};

}  // namespace Platform

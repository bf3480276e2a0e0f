/*
 * Drives a rigid body as a horse, one physics step at a time. SetInput only stores the stick and
 * buttons; OnFixedUpdate probes ground and water, settles the grounded and swimming flags, turns
 * the wanted gait into a target speed, eases drive speed and yaw, writes the body's velocity, then
 * updates the shown gait and the stamina. The order matters, since later stages read flags set by
 * earlier ones. Drive speed and measured speed are kept apart: the first is what the horse works
 * towards, the second what the body made of it.
 */
#include "platform/services/horse/horse_controller.h"

#include <cmath>

#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/float_variable.h"
#include "platform/services/horse/horse_water.h"

namespace Platform {

namespace {

// The ground probe: a small sphere dropped from above the hooves. It starts inside the horse's
// own body, which sphere casts skip.
constexpr float k_ProbeLift = 1.0f;
constexpr float k_ProbeRadius = 0.25f;
constexpr float k_JumpBufferSeconds = 0.2f;
// A vertical speed, not a distance: a tall step is climbed over several physics steps instead of
// in one leap.
constexpr float k_MaxHeightCorrection = 6.0f;

const HorseTuning& DefaultTuning() {
    static const HorseTuning defaults;
    return defaults;
}

}  // namespace

const char* ToString(HorseGait gait) {
    switch (gait) {
        case HorseGait::Stand:
            return "Stand";
        case HorseGait::Walk:
            return "Walk";
        case HorseGait::Trot:
            return "Trot";
        case HorseGait::Canter:
            return "Canter";
        case HorseGait::Gallop:
            return "Gallop";
        case HorseGait::Reverse:
            return "Reverse";
        case HorseGait::Swim:
            return "Swim";
        case HorseGait::Airborne:
            return "Airborne";
    }
    return "?";
}

const HorseTuning& HorseController::settings() const {
    const HorseTuning* t = tuning.Get();
    return t ? *t : DefaultTuning();
}

void HorseController::SetInput(const Vector2& stick, bool sprint, bool walkOnly, bool jump) {
    const bool finite = std::isfinite(stick.x) && std::isfinite(stick.y);
    // One bad component centres the whole stick, since a NaN would spread into yaw and speed and
    // stay there.
    m_stick = finite ? Vector2(Math::Clamp(stick.x, -1.0f, 1.0f), Math::Clamp(stick.y, -1.0f, 1.0f))
                     : Vector2(0.0f);
    m_sprint = sprint;
    m_walkOnly = walkOnly;
    // A press is kept until a physics step takes it: frames can pass without a step.
    if (jump && !m_jumpHeld) m_jumpBuffer = k_JumpBufferSeconds;
    // Remembering the button lets one press arm one jump; it has to be released before it can arm
    // another.
    m_jumpHeld = jump;
}

void HorseController::ApplyAbilities(const HorseAbilities& abilities) {
    m_abilities = abilities.Clamped();
    // The pools are resized before the refill, which fills up to the new maxima.
    RecomputePools();
    Refill();
}

void HorseController::RecomputePools() {
    const HorseTuning& t = settings();
    // Levels add linearly to the base: 100 with 0.05 per level gives 120 at level 4.
    m_maxHealth = t.maxHealth * (1.0f + t.healthPerLevel * static_cast<float>(m_abilities.health));
    m_maxStamina = t.maxStamina * (1.0f + t.staminaPerLevel * static_cast<float>(m_abilities.stamina));
}

float HorseController::TopSpeed(HorseGait gait) const {
    const HorseTuning& t = settings();
    const float factor = 1.0f + t.speedPerLevel * static_cast<float>(m_abilities.speed);
    switch (gait) {
        case HorseGait::Walk:
            return t.walkSpeed * factor;
        case HorseGait::Trot:
            return t.trotSpeed * factor;
        case HorseGait::Canter:
            return t.canterSpeed * factor;
        case HorseGait::Gallop:
            return t.gallopSpeed * factor;
        case HorseGait::Reverse:
            return t.reverseSpeed * factor;
        case HorseGait::Swim:
            return t.swimSpeed * factor;
        // Stand and Airborne. As the target of a centred stick, 0 brings the horse to a halt.
        default:
            return 0.0f;
    }
}

float HorseController::jumpSpeed() const {
    const HorseTuning& t = settings();
    return t.jumpSpeed * (1.0f + t.strengthJumpPerLevel * static_cast<float>(m_abilities.strength));
}

float HorseController::health() const {
    return m_health;
}

float HorseController::stamina() const {
    return m_stamina;
}

Vector3 HorseController::velocity() const {
    const RigidBody* body = m_body.Get();
    return body ? body->velocity() : Vector3(0.0f);
}

void HorseController::SetHealth(float value) {
    m_health = Math::Clamp(value, 0.0f, m_maxHealth);
    // The clamped value is mirrored into the variable because OnFixedUpdate reads it back each
    // step; a change kept only in the controller would be lost there.
    if (FloatVariable* v = healthVariable.Get(); v && v->Value() != m_health) v->SetValue(m_health);
}

void HorseController::SetStamina(float value) {
    m_stamina = Math::Clamp(value, 0.0f, m_maxStamina);
    if (FloatVariable* v = staminaVariable.Get(); v && v->Value() != m_stamina) v->SetValue(m_stamina);
}

void HorseController::Refill() {
    SetHealth(m_maxHealth);
    SetStamina(m_maxStamina);
    m_sprintBlocked = false;
}

void HorseController::TakeDamage(float amount) {
    // The negated comparison also turns away NaN. A horse already at 0 takes no more, so later
    // hits do not raise healthDepleted again.
    if (!(amount > 0.0f) || !std::isfinite(amount) || m_health <= 0.0f) return;
    SetHealth(m_health - amount);
    if (m_health <= 0.0f) healthDepleted.Raise();
}

void HorseController::Teleport(const Vector3& position, float yawDegrees) {
    m_yaw = yawDegrees;
    transform()->SetPositionAndRotation(position, Math::Euler(0.0f, m_yaw, 0.0f));
    m_speed = 0.0f;
    m_measuredSpeed = 0.0f;
    m_jumpBuffer = 0.0f;
    // Starts the fall height at the new place; a horse moved in mid-air would otherwise be charged
    // for the height of the old one.
    m_peakHeight = position.y;
    m_groundHeight = position.y;
    m_airborneTime = 0.0f;
    if (RigidBody* body = m_body.Get()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
    SetGait(HorseGait::Stand);
}

void HorseController::SetGait(HorseGait gait) {
    if (gait == m_gait) return;
    m_gait = gait;
    gaitChanged.Raise(gait);
}

void HorseController::OnCreate() {
    m_body = Get<RigidBody>();
    // Upright is the controller's business: the body never spins.
    if (RigidBody* body = m_body.Get()) body->SetMaxAngularSpeed(0.0f);
    RecomputePools();
    // Fills the pools without writing the shared variables; OnStart does that through Refill.
    m_health = m_maxHealth;
    m_stamina = m_maxStamina;
}

void HorseController::OnStart() {
    m_yaw = transform()->eulerAngles().y;
    m_peakHeight = transform()->position().y;
    m_groundHeight = m_peakHeight;
    if (!m_body) m_body = Get<RigidBody>();
    if (RigidBody* body = m_body.Get()) body->SetMaxAngularSpeed(0.0f);
    // The tuning may have been set since OnCreate, which changes the maxima.
    RecomputePools();
    Refill();
}

HorseController::Ground HorseController::Probe(const Vector3& at, float reach) const {
    Ground g;
    RaycastHit hit;
    const Vector3 origin = at + Vector3(0.0f, k_ProbeLift, 0.0f);
    // The sphere's lowest point starts 0.75 above `at`, so this length carries it down to exactly
    // `reach` below.
    if (Physics::SphereCast(origin, k_ProbeRadius, Math::Down(), hit, k_ProbeLift - k_ProbeRadius + reach,
                            settings().groundLayers.value, TriggerQuery::Ignore)) {
        g.hit = true;
        // The lowest point of the sphere at contact. For hooves at 2 on flat ground at 2 the
        // origin is 3 and the sphere travels 0.75: 3 - 0.75 - 0.25 = 2.
        g.height = origin.y - hit.distance - k_ProbeRadius;
        g.normal = hit.normal;
    }
    return g;
}

HorseGait HorseController::WantedGait() const {
    // Deflections between -0.1 and 0.1 count as centred. With m_walkOnly a full push falls through
    // to Walk.
    const float y = m_stick.y;
    HorseGait want = HorseGait::Stand;
    if (y <= -0.1f)
        want = HorseGait::Reverse;
    else if (y >= 0.8f && !m_walkOnly)
        want = HorseGait::Canter;
    else if (y >= 0.45f && !m_walkOnly)
        want = HorseGait::Trot;
    else if (y >= 0.1f)
        want = HorseGait::Walk;
    // Sprint replaces Trot and Canter but not Walk: a push of 0.5 gallops, one of 0.4 still walks.
    if (m_sprint && y >= 0.45f && !m_walkOnly && !m_sprintBlocked && m_stamina > 0.0f)
        want = HorseGait::Gallop;
    return want;
}

// The gait the legs show: from the speed, so that a horse slowed by a slope or a fence reads so.
HorseGait HorseController::GaitForSpeed() const {
    if (m_swimming) return HorseGait::Swim;
    if (!m_grounded) return HorseGait::Airborne;
    const float v = m_measuredSpeed;
    if (v < -0.2f) return HorseGait::Reverse;
    if (v < 0.2f) return HorseGait::Stand;
    // The borders lie halfway between neighbouring top speeds, so they move with the upgrades:
    // with walk 2 and trot 4, Trot starts at 3.
    if (v < 0.5f * (TopSpeed(HorseGait::Walk) + TopSpeed(HorseGait::Trot))) return HorseGait::Walk;
    if (v < 0.5f * (TopSpeed(HorseGait::Trot) + TopSpeed(HorseGait::Canter))) return HorseGait::Trot;
    if (v < 0.5f * (TopSpeed(HorseGait::Canter) + TopSpeed(HorseGait::Gallop))) return HorseGait::Canter;
    return HorseGait::Gallop;
}

void HorseController::OnFixedUpdate() {
    RigidBody* body = m_body.Get();
    if (!body || !body->isSimulated()) {
        // Logged once per horse, as this runs every step.
        if (!m_reportedNoBody) Log::Error("[HORSE] A horse needs a dynamic rigid body on its object", this);
        m_reportedNoBody = true;
        return;
    }
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    const HorseTuning& t = settings();
    Transform& tr = *transform();
    const Vector3 pos = tr.position();
    Vector3 vel = body->velocity();
    // Others (the interface, the roster) may have changed the shared values.
    if (const FloatVariable* h = healthVariable.Get()) m_health = Math::Clamp(h->Value(), 0.0f, m_maxHealth);
    if (const FloatVariable* s = staminaVariable.Get())
        m_stamina = Math::Clamp(s->Value(), 0.0f, m_maxStamina);

    Vector3 fwd = Math::Euler(0.0f, m_yaw, 0.0f) * Math::Forward();
    const Ground under = Probe(pos, t.groundSnap);
    // Negative when the hooves are below the ground, infinite when the probe finds none.
    const float gap = under.hit ? pos.y - under.height : Math::kInfinity;
    // Rising out of a jump never counts as ground.
    const bool grounded = under.hit && gap <= t.groundSnap && (m_grounded || vel.y <= 0.1f);
    m_groundSlope = under.hit ? Math::Angle(under.normal, Math::Up()) : 0.0f;

    // Water here and where the fore hooves will be.
    const float ahead = m_speed < -0.1f ? -t.frontProbeDistance : t.frontProbeDistance;
    const Vector3 frontAt = pos + fwd * ahead;
    // The longer reach finds ground that falls away ahead, which the water depth there is measured
    // from.
    const Ground front = Probe(frontAt, t.groundSnap + 2.0f);
    float surface = 0.0f;
    const bool inWater = HorseWater::SurfaceAt(pos, surface, 1.0f);
    // With no ground in reach the bed is taken to be 10 below the hooves, so that open water
    // counts as deep.
    const float depth = inWater ? surface - (under.hit ? under.height : pos.y - 10.0f) : 0.0f;
    float surfaceAhead = 0.0f;
    const bool waterAhead = HorseWater::SurfaceAt(frontAt, surfaceAhead, 1.0f);
    const float depthAhead =
        waterAhead ? surfaceAhead - (front.hit ? front.height : frontAt.y - 10.0f) : 0.0f;
    const bool swimming = t.canSwim && inWater && depth > t.swimDepth;

    // Landing and take-off.
    if (grounded && !m_grounded && !m_swimming) {
        const float fall = m_peakHeight - under.height;
        landed.Raise(fall);
        if (fall > t.safeFallHeight) {
            // Only the part beyond the safe height hurts: a fall of 5 with 3 safe and 10 per metre
            // takes 20.
            TakeDamage((fall - t.safeFallHeight) * t.fallDamagePerMetre);
            m_speed *= t.hardLandingSlowdown;
        }
    }
    if (!grounded && !swimming) {
        if (m_grounded || m_swimming) {
            // Falls count from the ground left behind (the hooves sink a little as it drops away).
            m_peakHeight = std::max(pos.y, m_groundHeight);
            m_airborneTime = 0.0f;
        }
        m_peakHeight = std::max(m_peakHeight, pos.y);
        m_airborneTime += dt;
    } else {
        // Keeps the starting height current, so that the next fall is not measured from an older
        // peak.
        m_peakHeight = pos.y;
        m_groundHeight = swimming ? pos.y : under.height;
    }
    m_grounded = grounded || swimming;
    m_swimming = swimming;

    // How fast the rider asks to go, and what the ground allows.
    const HorseGait want = WantedGait();
    float target = want == HorseGait::Reverse ? -TopSpeed(HorseGait::Reverse) : TopSpeed(want);
    if (want == HorseGait::Reverse && m_speed > 0.3f) target = 0.0f;  // brake before backing up
    if (swimming) {
        // An exhausted swimmer keeps half its speed, so it can still make for the shore.
        const float swim = TopSpeed(HorseGait::Swim) * (m_stamina > 0.0f ? 1.0f : 0.5f);
        target = Math::Clamp(target, -0.5f * TopSpeed(HorseGait::Reverse), swim);
    }
    // The normal leans against the heading only when the horse faces uphill; facing downhill
    // passes this test.
    const bool steepUnder = grounded && m_groundSlope > t.slopeLimit && glm::dot(fwd, under.normal) < 0.0f;
    const bool steepAhead = grounded && front.hit &&
                            front.height > (under.hit ? under.height : pos.y) + 0.05f &&
                            Math::Angle(front.normal, Math::Up()) > t.slopeLimit;
    // A horse that cannot swim goes no deeper once the water ahead is over its back.
    const bool refuseWater = !t.canSwim && waterAhead && depthAhead > t.swimDepth && depthAhead > depth;
    // Holds only when the target goes the way the front probe looked: a horse standing at deep
    // water can still back away.
    m_refusing = target * ahead > 0.0f && (steepUnder || steepAhead || refuseWater);
    if (m_refusing) target = 0.0f;

    // A fence or a wall stops the horse: take the speed it really has.
    const float horizontal = glm::dot(Vector3(vel.x, 0.0f, vel.z), fwd);
    m_measuredSpeed = horizontal;
    // The drive speed keeps at most 0.5 over the real one: at 8 against a wall that stops the body
    // it drops to 0.5, so no stored speed is let loose when the way opens. The margin keeps small
    // losses in contact from eating the acceleration.
    if (grounded && m_speed > 0.0f) m_speed = std::min(m_speed, std::max(horizontal, 0.0f) + 0.5f);
    if (grounded && m_speed < 0.0f) m_speed = std::max(m_speed, std::min(horizontal, 0.0f) - 0.5f);

    const float control = m_grounded ? 1.0f : t.airControl;
    // Only growing away from 0 counts as speeding up: 3 to 8 accelerates, while 3 to 0 or 0.2 to
    // -2 brakes.
    const bool speedingUp = std::fabs(target) > std::fabs(m_speed) && target * m_speed >= 0.0f;
    // The time is that from rest to a full gallop, and the rate serves all gaits: a gallop of 12
    // in 3 seconds gives 4 per second.
    const float accel =
        speedingUp ? TopSpeed(HorseGait::Gallop) / std::max(t.accelerationTime, 0.01f) : t.braking;
    m_speed = Math::MoveTowards(m_speed, target, accel * control * dt);

    // Turning: on the spot when standing, in arcs at speed.
    const float speedShare = Math::Clamp01(std::fabs(m_speed) / std::max(TopSpeed(HorseGait::Gallop), 0.01f));
    const float turnRate = Math::LerpUnclamped(t.turnRateStanding, t.turnRateAtGallop, speedShare);
    const float yawBefore = m_yaw;
    m_yaw = Math::Repeat(m_yaw + m_stick.x * turnRate * control * dt, 360.0f);
    // Taken again after the turn, so that the velocity follows the new heading in this same step.
    fwd = Math::Euler(0.0f, m_yaw, 0.0f) * Math::Forward();

    // Added back as gravity * dt wherever the horse is held up, to offset the pull of the physics
    // step; without it the body would sag.
    const float gravity = -Physics::gravity().y;
    Vector3 v = fwd * m_speed;
    if (swimming) {
        // Floating with the back just under the surface.
        v.y = Math::Clamp((surface - t.swimDepth - pos.y) / 0.3f, -3.0f, 3.0f) + gravity * dt;
    } else if (grounded) {
        // Following the surface keeps the full speed on a slope, where the flat heading would
        // press into rising ground or leave falling ground. From 60 degrees on the flat heading is
        // used.
        const Vector3 along =
            m_groundSlope < 60.0f ? Math::Normalize(Math::ProjectOnPlane(fwd, under.normal)) : fwd;
        v = along * m_speed;
        // Closes the height gap over about heightResponse seconds: 0.1 too low with a response of
        // 0.1 asks for 1 upwards, and the cap is 6.
        v.y += Math::Clamp((under.height - pos.y) / std::max(t.heightResponse, 0.01f), -k_MaxHeightCorrection,
                           k_MaxHeightCorrection) +
               gravity * dt;
    } else {
        // In the air the vertical speed is left to the physics.
        v.y = vel.y;
    }

    // Jumps take off from the ground only, and cost stamina.
    if (m_jumpBuffer > 0.0f) {
        // A press that cannot be used yet stays in the buffer and is tried again each step until
        // it runs out.
        if (grounded && !swimming && m_stamina >= t.jumpStaminaCost) {
            v.y = jumpSpeed();
            // Cleared at once, so that the next step's ground test looks at the upward speed.
            // Otherwise a horse still within groundSnap would count as grounded and the height
            // correction would cancel the jump.
            m_grounded = false;
            // With m_grounded already false the next step does not see a take-off, so the fall
            // counters are started here.
            m_airborneTime = 0.0f;
            m_peakHeight = pos.y;
            m_groundHeight = pos.y;
            m_jumpBuffer = 0.0f;
            SetStamina(m_stamina - t.jumpStaminaCost);
            m_sinceDrain = 0.0f;
            jumped.Raise();
        }
        m_jumpBuffer -= dt;
    }

    body->SetVelocity(v);
    body->SetAngularVelocity(Vector3(0.0f));
    // The angle test also catches a rotation changed from elsewhere, and the horse is set upright
    // again.
    if (m_yaw != yawBefore || Math::Angle(tr.rotation(), Math::Euler(0.0f, m_yaw, 0.0f)) > 0.01f)
        tr.SetRotation(Math::Euler(0.0f, m_yaw, 0.0f));

    // Goes before UpdateStamina, whose recovery share depends on the new gait.
    SetGait(GaitForSpeed());
    UpdateStamina(dt);
}

void HorseController::UpdateStamina(float dt) {
    const HorseTuning& t = settings();
    float drain = 0.0f;
    // Charges for a gallop that is asked for, but only above walking pace, so the first strides
    // from a stand are free.
    if (WantedGait() == HorseGait::Gallop && m_grounded && !m_swimming && m_speed > TopSpeed(HorseGait::Walk))
        drain += t.gallopStaminaDrain;
    if (m_swimming) drain += t.swimStaminaDrain;
    float stamina = m_stamina;
    if (drain > 0.0f) {
        stamina -= drain * dt;
        m_sinceDrain = 0.0f;
    } else {
        m_sinceDrain += dt;
        if (m_sinceDrain >= t.recoveryDelay) {
            float share = 0.0f;
            switch (m_gait) {
                case HorseGait::Stand:
                case HorseGait::Walk:
                case HorseGait::Reverse:
                    share = 1.0f;
                    break;
                case HorseGait::Trot:
                    share = 0.5f;
                    break;
                case HorseGait::Canter:
                    share = 0.25f;
                    break;
                // Gallop, Swim and Airborne give nothing back even when nothing drains.
                default:
                    break;
            }
            // At a recovery of 10 per second a canter returns 2.5 per second.
            stamina += t.staminaRecovery * share * dt;
        }
    }
    if (stamina != m_stamina) SetStamina(stamina);
    // Blocked at 0 and freed only at sprintResumeStamina: with one shared limit a held sprint
    // would flicker on and off with each bit of recovery. The flag also keeps exhausted to one
    // call per block.
    if (m_stamina <= 0.0f && !m_sprintBlocked) {
        m_sprintBlocked = true;
        exhausted.Raise();
    } else if (m_sprintBlocked && m_stamina >= t.sprintResumeStamina) {
        m_sprintBlocked = false;
    }
}

void HorseController::OnCollisionEnter(const Collision& collision) {
    RigidBody* other = collision.rigidBody;
    // Scenery without a simulated body cannot be pushed, and a slow or reversing horse does not
    // push.
    if (!other || !other->isSimulated() || m_speed < 0.5f) return;
    const HorseTuning& t = settings();
    const float strength = 1.0f + t.strengthPushPerLevel * static_cast<float>(m_abilities.strength);
    const Vector3 fwd = Math::Euler(0.0f, m_yaw, 0.0f) * Math::Forward();
    // Grows with the drive speed: an impulse of 10, a strength factor of 1.2 and a speed of 5 give
    // 60.
    other->AddForce(fwd * (t.pushImpulse * strength * m_speed), ForceMode::Impulse);
}

}  // namespace Platform

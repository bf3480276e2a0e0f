#pragma once

#include "platform/scene/asset.h"
#include "platform/scene/layer_mask.h"

namespace Platform {

// Everything that makes one kind of horse feel the way it does, shared by every horse that
// refers to it. Speeds in metres per second, rates per second, angles in degrees. The ability
// factors say what one upgrade level (0 to 11) of each roster ability adds.
class HorseTuning : public Asset {
public:
    // Top speed of each gait; a gait per stick deflection, gallop with the sprint button.
    float walkSpeed = 1.8f;
    float trotSpeed = 4.2f;
    float canterSpeed = 7.5f;
    float gallopSpeed = 11.0f;
    float reverseSpeed = 1.4f;
    float swimSpeed = 2.2f;
    // Seconds from standing to gallop speed; braking is quicker.
    float accelerationTime = 3.0f;
    float braking = 10.0f;
    float airControl = 0.2f;  // share of the ground acceleration and turning left in the air

    // Turning: on the spot when standing, in ever wider arcs as speed rises.
    float turnRateStanding = 150.0f;
    float turnRateAtGallop = 45.0f;

    // Ground following. The horse's origin is at its hooves; the body floats on its legs.
    float slopeLimit = 35.0f;
    float groundSnap = 0.45f;         // how far below the hooves the ground still holds the horse
    float heightResponse = 0.08f;     // seconds to close a gap between hooves and ground
    float frontProbeDistance = 1.2f;  // where the fore hooves are, ahead of the origin
    LayerMask groundLayers{~((1u << 2) | (1u << 4) | (1u << 5) | (1u << 12))};

    // Jumping and landing.
    float jumpSpeed = 5.6f;  // upward speed at take-off
    float jumpStaminaCost = 12.0f;
    float safeFallHeight = 3.0f;
    float fallDamagePerMetre = 12.0f;
    float hardLandingSlowdown = 0.5f;  // share of the speed kept after a fall beyond the safe height

    // Stamina: drains at gallop, while swimming and in jumps; recovers at rest.
    float maxStamina = 100.0f;
    float gallopStaminaDrain = 10.0f;
    float swimStaminaDrain = 3.0f;
    float staminaRecovery = 15.0f;      // standing or walking; a trot recovers half, a canter a quarter
    float recoveryDelay = 1.0f;         // seconds after the last drain before recovery starts
    float sprintResumeStamina = 25.0f;  // after running dry, the sprint waits for this much

    float maxHealth = 100.0f;

    // Water deeper than swimDepth at the hooves is swum, or refused by a horse that cannot swim.
    bool canSwim = true;
    float swimDepth = 1.25f;

    // Pushing loose objects: an impulse per metre per second of speed.
    float pushImpulse = 60.0f;

    // What one level of each roster ability adds, as a share of the base value.
    float speedPerLevel = 0.04f;         // every gait's top speed
    float staminaPerLevel = 0.10f;       // the stamina pool
    float healthPerLevel = 0.10f;        // the health pool
    float strengthJumpPerLevel = 0.03f;  // take-off speed
    float strengthPushPerLevel = 0.10f;  // push impulse
    int attackDamagePerLevel = 1;        // the rider's strike damage, per level, added to the weapon's

    // Logs an error for values that cannot work (negative speeds, a gait faster than the next).
    void OnAfterLoad() override;
};

}  // namespace Platform

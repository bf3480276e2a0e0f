// Registration of the horse controller package's types.

#include "platform/audio/audio_source.h"
#include "platform/nav/nav_agent.h"
#include "platform/render/material.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"
#include "platform/services/float_variable.h"
#include "platform/services/horse/horse_abilities.h"
#include "platform/services/horse/horse_ability_loader.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_gait.h"
#include "platform/services/horse/horse_gait_animator.h"
#include "platform/services/horse/horse_hoofbeats.h"
#include "platform/services/horse/horse_model.h"
#include "platform/services/horse/horse_nav_driver.h"
#include "platform/services/horse/horse_tuning.h"
#include "platform/services/horse/horse_water.h"
#include "platform/services/horse/rider_model.h"
#include "platform/services/horse/shape_mesh.h"

// Each name is given together with its enumerator, so the pairing does not rest on the enum's
// numeric order. A gait added to the enum needs a line here too.
PLATFORM_REFLECT(Platform::HorseGait) {
    type.Value("Stand", Self::Stand)
        .Value("Walk", Self::Walk)
        .Value("Trot", Self::Trot)
        .Value("Canter", Self::Canter)
        .Value("Gallop", Self::Gallop)
        .Value("Reverse", Self::Reverse)
        .Value("Swim", Self::Swim)
        .Value("Airborne", Self::Airborne);
}

// What a level is worth is kept in HorseTuning, not here: with the default speedPerLevel of 0.04,
// speed level 5 stands for 5 * 0.04, a fifth more top speed.
PLATFORM_REFLECT(Platform::HorseAbilities) {
    type.Field("strength", &Self::strength)
        .Field("speed", &Self::speed)
        .Field("stamina", &Self::stamina)
        .Field("attack", &Self::attack)
        .Field("health", &Self::health);
}

// Every public field of HorseTuning is listed, in the header's order and under its member name. A
// field added there needs a line here as well, or it cannot be reached by name through the
// reflected type.
PLATFORM_REFLECT(Platform::HorseTuning) {
    // The four gait speeds depend on one another: OnAfterLoad reports one that is lower than the
    // gait before it. The defaults 1.8, 4.2, 7.5 and 11 pass.
    type.Field("walkSpeed", &Self::walkSpeed)
        .Field("trotSpeed", &Self::trotSpeed)
        .Field("canterSpeed", &Self::canterSpeed)
        .Field("gallopSpeed", &Self::gallopSpeed)
        .Field("reverseSpeed", &Self::reverseSpeed)
        .Field("swimSpeed", &Self::swimSpeed)
        .Field("accelerationTime", &Self::accelerationTime)
        .Field("braking", &Self::braking)
        .Field("airControl", &Self::airControl)
        .Field("turnRateStanding", &Self::turnRateStanding)
        .Field("turnRateAtGallop", &Self::turnRateAtGallop)
        .Field("slopeLimit", &Self::slopeLimit)
        .Field("groundSnap", &Self::groundSnap)
        .Field("heightResponse", &Self::heightResponse)
        .Field("frontProbeDistance", &Self::frontProbeDistance)
        .Field("groundLayers", &Self::groundLayers)
        .Field("jumpSpeed", &Self::jumpSpeed)
        .Field("jumpStaminaCost", &Self::jumpStaminaCost)
        .Field("safeFallHeight", &Self::safeFallHeight)
        .Field("fallDamagePerMetre", &Self::fallDamagePerMetre)
        .Field("hardLandingSlowdown", &Self::hardLandingSlowdown)
        .Field("maxStamina", &Self::maxStamina)
        .Field("gallopStaminaDrain", &Self::gallopStaminaDrain)
        .Field("swimStaminaDrain", &Self::swimStaminaDrain)
        .Field("staminaRecovery", &Self::staminaRecovery)
        .Field("recoveryDelay", &Self::recoveryDelay)
        .Field("sprintResumeStamina", &Self::sprintResumeStamina)
        .Field("maxHealth", &Self::maxHealth)
        .Field("canSwim", &Self::canSwim)
        .Field("swimDepth", &Self::swimDepth)
        .Field("pushImpulse", &Self::pushImpulse)
        .Field("speedPerLevel", &Self::speedPerLevel)
        .Field("staminaPerLevel", &Self::staminaPerLevel)
        .Field("healthPerLevel", &Self::healthPerLevel)
        .Field("strengthJumpPerLevel", &Self::strengthJumpPerLevel)
        .Field("strengthPushPerLevel", &Self::strengthPushPerLevel)
        .Field("attackDamagePerLevel", &Self::attackDamagePerLevel);
}

PLATFORM_REFLECT(Platform::HorseController) {
    type.Field("tuning", &Self::tuning)
        .Field("healthVariable", &Self::healthVariable)
        .Field("staminaVariable", &Self::staminaVariable)
        .Method("Refill", &Self::Refill)
        .Method("ClearInput", &Self::ClearInput)
        .Method("TakeDamage", &Self::TakeDamage);
}

// Settings only; the phase, the clip weights and the reaction amounts are private state of the
// running animator. Flinch and Rear take no arguments and each sets its amount to 1, so a repeated
// call does not add up. SetDown and the footfall event are not registered and are reached from
// code.
PLATFORM_REFLECT(Platform::HorseGaitAnimator) {
    type.Field("horse", &Self::horse)
        .Field("model", &Self::model)
        .Field("rider", &Self::rider)
        .Field("walkStride", &Self::walkStride)
        .Field("trotStride", &Self::trotStride)
        .Field("canterStride", &Self::canterStride)
        .Field("gallopStride", &Self::gallopStride)
        .Field("legSwing", &Self::legSwing)
        .Field("fadeTime", &Self::fadeTime)
        .Field("idleStart", &Self::idleStart)
        .Method("Flinch", &Self::Flinch)
        .Method("Rear", &Self::Rear);
}

// Build reads these colours when it makes the materials, so a colour changed afterwards needs
// another Build to show. Build itself is not registered here.
PLATFORM_REFLECT(Platform::HorseModel) {
    type.Field("coatColor", &Self::coatColor)
        .Field("maneColor", &Self::maneColor)
        .Field("muzzleColor", &Self::muzzleColor)
        .Field("hoofColor", &Self::hoofColor)
        .Field("saddleColor", &Self::saddleColor);
}

PLATFORM_REFLECT(Platform::RiderModel) {
    type.Field("shirtColor", &Self::shirtColor)
        .Field("trouserColor", &Self::trouserColor)
        .Field("skinColor", &Self::skinColor)
        .Field("helmetColor", &Self::helmetColor)
        .Field("bootColor", &Self::bootColor)
        .Field("weaponColor", &Self::weaponColor)
        .Field("rightArm", &Self::rightArm)
        .Field("weapon", &Self::weapon);
}

PLATFORM_REFLECT(Platform::HorseWater) {
    type.Field("size", &Self::size);
}

// An empty horse is filled in by OnStart from the same object, but agent has no such fallback:
// without one, OnUpdate returns before it steers and SetDestination gives false. The arrival flag
// is left out, as OnUpdate works it out again from the positions.
PLATFORM_REFLECT(Platform::HorseNavDriver) {
    type.Field("agent", &Self::agent)
        .Field("horse", &Self::horse)
        .Field("leash", &Self::leash)
        .Field("arriveDistance", &Self::arriveDistance)
        .Field("allowSprint", &Self::allowSprint);
}

PLATFORM_REFLECT(Platform::HorseAbilityLoader) {
    type.Field("horse", &Self::horse).Field("horseIndex", &Self::horseIndex).Method("Apply", &Self::Apply);
}

PLATFORM_REFLECT(Platform::ShapeMesh) {
    type.Field("shape", &Self::shape).Field("color", &Self::color).Field("material", &Self::material);
}

// Footfall is registered so that a horse clip's "Footfall" event can reach it by name; renaming it
// here would break that link. The volumes and the pitch variation are read at each beat, so a
// change is heard from the next one; the default 0.06 keeps the pitch between 0.94 and 1.06. A new
// source or animator is different: the subscription made in OnStart stays with the animator found
// then.
PLATFORM_REFLECT(Platform::HorseHoofbeats) {
    type.Field("source", &Self::source)
        .Field("animator", &Self::animator)
        .Field("walkVolume", &Self::walkVolume)
        .Field("gallopVolume", &Self::gallopVolume)
        .Field("pitchVariation", &Self::pitchVariation)
        .Method("Footfall", &Self::Footfall);
}

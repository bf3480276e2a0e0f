/*
 * Turns a collision into area damage: the handler runs a splash, which collects the colliders
 * around the object in a buffer shared by all instances and passes the same damage and the
 * attacker's alignment to each targetable found.
 */
#include "towers/splash_damager.h"

#include "actors/targetable.h"
#include "platform/physics/physics.h"
#include "platform/scene/reflection.h"

namespace Rampart {

std::array<Platform::Collider*, SplashDamager::kBufferSize> SplashDamager::s_Enemies{};

int SplashDamager::Splash() {
    const Platform::Vector3 centre = transform()->position();
    const int found = Platform::Physics::OverlapSphere(centre, attackRange, s_Enemies, mask.value);
    const IAlignmentProvider* attacker = alignmentProvider();
    for (int i = 0; i < found; ++i) {
        Platform::Collider* collider = s_Enemies[static_cast<size_t>(i)];
        // The buffer is static and outlives the splash, so each slot is emptied as it is read and
        // keeps no pointer to a collider that may be destroyed later.
        s_Enemies[static_cast<size_t>(i)] = nullptr;
        if (!collider) continue;
        if (auto* target = collider->Get<Targetable>())
            target->TakeDamage(damageAmount, target->position(), attacker);
    }
    return found;
}

void SplashDamager::OnCollisionEnter(const Platform::Collision&) {
    Splash();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SplashDamager) {
    type.Field("attackRange", &Self::attackRange)
        .Field("damageAmount", &Self::damageAmount)
        .Field("mask", &Self::mask)
        .Field("alignment", &Self::alignment);
}

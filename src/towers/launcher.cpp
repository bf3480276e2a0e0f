/*
 * Turns attack templates into live instances and passes each to the subclass's single-shot Launch.
 * The list overload spreads its shots over the firing points in turn, the other picks a point at
 * random.
 */
#include "towers/launcher.h"

#include "core/poolable.h"
#include "platform/scene/random.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void Launcher::Launch(const TargetList& enemies, Platform::SceneObject* attack,
                      const FiringPoints& firingPoints) {
    // Also keeps the modulo below from dividing by zero.
    if (firingPoints.empty()) return;
    size_t point = 0;
    for (const auto& enemy : enemies) {
        Platform::SceneObject* instance = Poolable::TryGetPoolable(attack);
        // One failed take ends the volley, and the remaining enemies get no shot.
        if (!instance) return;
        Launch(enemy.Get(), instance, firingPoints[point].Get());
        // With two points, enemies 0, 1 and 2 are fired at from points 0, 1 and 0.
        point = (point + 1) % firingPoints.size();
    }
}

void Launcher::Launch(Targetable* enemy, Platform::SceneObject* attack, const FiringPoints& firingPoints) {
    Platform::SceneObject* instance = Poolable::TryGetPoolable(attack);
    if (!instance) return;
    Launch(enemy, instance, GetRandomTransform(firingPoints));
}

Platform::Transform* Launcher::GetRandomTransform(const FiringPoints& points) {
    if (points.empty()) return nullptr;
    // For three points the index must be 0 to 2, so this relies on Range excluding its upper
    // bound.
    return points[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(points.size())))].Get();
}

void Launcher::PlayParticles(Platform::ParticleSystem* particleSystem, const Platform::Vector3& origin,
                             const Platform::Vector3& lookPosition) {
    if (!particleSystem) return;
    particleSystem->transform()->SetPosition(origin);
    particleSystem->transform()->LookAt(lookPosition);
    particleSystem->Play();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Launcher) {
    type.Abstract();
}

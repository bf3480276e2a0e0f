/*
 * Fires homing missiles at random enemies from a tower whose life is timed. Launching takes a
 * pooled missile, aims it and sends it off tilted from the turret's heading. The life is separate:
 * enabling the component either starts the timer at once or waits for the level state to change.
 * Updates tick the timer, and once it has run out they invoke death every time.
 */
#include "towers/super_tower_launcher.h"

#include "core/poolable.h"
#include "level/level_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "towers/attack_affector.h"
#include "towers/homing_launcher.h"
#include "towers/homing_linear_projectile.h"

namespace Rampart {

namespace Math = Platform::Math;
using Platform::Vector3;

void SuperTowerLauncher::Launch(const TargetList& enemies, Platform::SceneObject* attack,
                                const FiringPoints& firingPoints) {
    // Checked before the pool is asked, so an empty list takes no instance out of it.
    if (enemies.empty()) return;
    Platform::SceneObject* instance = Poolable::TryGetPoolable(attack);
    if (!instance) return;
    Targetable* enemy =
        enemies[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(enemies.size())))].Get();
    Launch(enemy, instance, GetRandomTransform(firingPoints));
}

void SuperTowerLauncher::Launch(Targetable* enemy, Platform::SceneObject* attack,
                                Platform::Transform* firingPoint) {
    const HomingShot shot = AimHomingShot(enemy, attack, firingPoint);
    if (!shot.missile) return;
    Vector3 forward = transform()->forward();
    if (auto* affector = sceneObject()->Get<AttackAffector>())
        if (Targetter* t = affector->targetter())
            if (Platform::Transform* turret = t->turret.Get()) forward = turret->forward();
    // The axis is level and at right angles to the heading. With up as (0, 1, 0), a forward of (0,
    // 0, 1) gives the axis (-1, 0, 0), and turning 45 degrees about it gives roughly (0, 0.71,
    // 0.71), a climb.
    const Vector3 axis = glm::cross(forward, Math::Up());
    const Vector3 direction = Math::AngleAxis(fireVectorXRotationAdjustment, axis) * forward;
    shot.missile->SetHomingTarget(enemy);
    shot.missile->FireInDirection(shot.start, direction);
    PlayParticles(fireParticleSystem.Get(), shot.start, shot.leadPoint);
}

void SuperTowerLauncher::StartLife() {
    m_LifeOver = false;
    // The callback just sets a flag, so death is invoked after Tick has returned and not from
    // inside the timer. A further call replaces the timer and begins a full span.
    m_LifeTimer = std::make_unique<Timer>(towerLifeSpan, [this] { m_LifeOver = true; });
}

void SuperTowerLauncher::OnEnable() {
    LevelManager* manager = LevelManager::instance();
    if (!manager) return;
    const LevelState state = manager->levelState();
    if (state == LevelState::SpawningEnemies || state == LevelState::AllEnemiesSpawned) {
        StartLife();
    } else {
        manager->levelStateChanged.Subscribe(this, &SuperTowerLauncher::OnLevelStateChanged);
        m_Manager = manager;
    }
}

// m_Manager is set only when OnEnable subscribed, so a launcher that started its life at once has
// nothing to undo here.
void SuperTowerLauncher::OnDisable() {
    if (LevelManager* manager = m_Manager.Get())
        manager->levelStateChanged.Unsubscribe(this, &SuperTowerLauncher::OnLevelStateChanged);
    m_Manager.Reset();
}

void SuperTowerLauncher::OnLevelStateChanged(LevelState, LevelState current) {
    if (current == LevelState::SpawningEnemies || current == LevelState::AllEnemiesSpawned) StartLife();
}

void SuperTowerLauncher::OnUpdate() {
    if (!m_LifeTimer) return;
    if (!m_LifeOver) m_LifeTimer->Tick(Platform::Time::deltaTime());
    if (m_LifeOver) death.Invoke();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SuperTowerLauncher) {
    type.Base<Rampart::HomingLauncher>()
        .Field("towerLifeSpan", &Self::towerLifeSpan)
        .Field("fireVectorXRotationAdjustment", &Self::fireVectorXRotationAdjustment)
        .Field("death", &Self::death);
}

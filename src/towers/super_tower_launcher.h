#pragma once

#include <memory>

#include "core/timer.h"
#include "level/level_state.h"
#include "platform/scene/configured_event.h"
#include "towers/homing_launcher.h"

namespace Rampart {

class LevelManager;

// A homing launcher that fires upward-tilted missiles, one per order, for a limited time once
// enemies are spawning; then it keeps invoking its death until something ends it.
class SuperTowerLauncher : public HomingLauncher {
public:
    float towerLifeSpan = 10.0f;
    float fireVectorXRotationAdjustment = 45.0f;
    Platform::ConfiguredEvent<> death;

    using HomingLauncher::Launch;
    void Launch(const TargetList& enemies, Platform::SceneObject* attack,
                const FiringPoints& firingPoints) override;
    void Launch(Targetable* enemy, Platform::SceneObject* attack, Platform::Transform* firingPoint) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    bool isLifeRunning() const { return m_LifeTimer != nullptr; }

private:
    void OnLevelStateChanged(LevelState previous, LevelState current);
    void StartLife();

    std::unique_ptr<Timer> m_LifeTimer;
    bool m_LifeOver = false;
    Platform::Ref<LevelManager> m_Manager;
};

}  // namespace Rampart

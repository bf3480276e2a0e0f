/*
 * Serves the data of one tower level and passes the tower's orders on to the affectors below it.
 * The tower calls Initialize on a fresh instance and then switches the affectors with
 * SetAffectorState; both walk the same cached list. The price and text getters read just
 * levelData, so they work on a template as well.
 */
#include "towers/tower_level.h"

#include "actors/damager.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/reflection.h"
#include "towers/affector.h"
#include "towers/attack_affector.h"
#include "towers/tower.h"
#include "towers/tower_radius_provider.h"

namespace Rampart {

// Without levelData this and the getters below fall back to 0 or an empty text.
int TowerLevel::cost() const {
    return levelData ? levelData->cost : 0;
}
int TowerLevel::sell() const {
    return levelData ? levelData->sell : 0;
}
int TowerLevel::maxHealth() const {
    return levelData ? levelData->maxHealth : 0;
}
int TowerLevel::startingHealth() const {
    return levelData ? levelData->startingHealth : 0;
}
std::string TowerLevel::description() const {
    return levelData ? levelData->description : std::string();
}
std::string TowerLevel::upgradeDescription() const {
    return levelData ? levelData->upgradeDescription : std::string();
}

// The search runs once and its result is kept; the separate flag lets an empty result count as
// found. Affectors added to the object later are not picked up.
const std::vector<Affector*>& TowerLevel::Affectors() {
    if (!m_AffectorsFound) {
        m_Affectors.clear();
        sceneObject()->GetAllInChildren(m_Affectors, true);
        m_AffectorsFound = true;
    }
    return m_Affectors;
}

void TowerLevel::Initialize(Tower* tower, Platform::LayerMask enemyMask,
                            const IAlignmentProvider* alignment) {
    mask = enemyMask;
    for (Affector* affector : Affectors())
        affector->Initialize(alignment, mask);
    // Set last, so on a fresh instance parentTower() is still null while the affectors are being
    // initialized.
    m_ParentTower = tower;
}

void TowerLevel::SetAffectorState(bool state) {
    for (Affector* affector : Affectors())
        affector->SetEnabled(state);
}

// The pointers refer to components of this level, so drop them once the tower replaces it.
std::vector<ITowerRadiusProvider*> TowerLevel::GetRadiusVisualizers() {
    std::vector<ITowerRadiusProvider*> providers;
    for (Affector* affector : Affectors())
        if (auto* provider = dynamic_cast<ITowerRadiusProvider*>(affector)) providers.push_back(provider);
    return providers;
}

// Adds up damage times fireRate for attack affectors that have a damager: 5 at a rate of 2 plus 3
// at a rate of 1 gives 13. Other affectors add nothing.
float TowerLevel::GetTowerDps() {
    float dps = 0.0f;
    for (Affector* affector : Affectors()) {
        auto* attack = dynamic_cast<AttackAffector*>(affector);
        if (!attack || !attack->damagerProjectile()) continue;
        dps += attack->GetProjectileDamage() * attack->fireRate;
    }
    return dps;
}

// Does nothing on an instance that has not been given its tower.
void TowerLevel::Kill() {
    if (Tower* tower = m_ParentTower.Get()) tower->KillTower();
}

// Each level change makes a new instance, so the effect appears on upgrades and downgrades as well
// as on the first build.
void TowerLevel::OnStart() {
    if (Platform::SceneObject* effect = buildEffectPrefab.Get()) Platform::Instantiate(effect, transform());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TowerLevelData) {
    type.Field("description", &Self::description)
        .Field("upgradeDescription", &Self::upgradeDescription)
        .Field("cost", &Self::cost)
        .Field("sell", &Self::sell)
        .Field("maxHealth", &Self::maxHealth)
        .Field("startingHealth", &Self::startingHealth)
        .Field("icon", &Self::icon);
}

PLATFORM_REFLECT(Rampart::TowerLevel) {
    type.Field("towerGhostPrefab", &Self::towerGhostPrefab)
        .Field("buildEffectPrefab", &Self::buildEffectPrefab)
        .Field("levelData", &Self::levelData)
        .Method("Kill", &Self::Kill);
}

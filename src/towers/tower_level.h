/*
 * Declares the component of one tower level, which serves in two roles: as a template that the
 * tower reads costs from and copies, and as the live instance that it initializes and switches on
 * and off.
 */
#pragma once

#include <vector>

#include "actors/alignment_provider.h"
#include "platform/scene/component.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "towers/tower_level_data.h"

namespace Rampart {

class Affector;
class ITowerRadiusProvider;
class Tower;

// One level of a tower: the child object that exists while the level is current, with its data,
// its placement ghost and its affectors.
class TowerLevel : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> towerGhostPrefab;
    Platform::Ref<Platform::SceneObject> buildEffectPrefab;
    Platform::Ref<TowerLevelData> levelData;
    // Initialize overwrites this with the tower's enemy mask.
    Platform::LayerMask mask = Platform::LayerMask::Everything();

    int cost() const;
    int sell() const;
    int maxHealth() const;
    int startingHealth() const;
    std::string description() const;
    std::string upgradeDescription() const;
    // Not const, because the first call fills the cache; the returned reference lives as long as
    // this component.
    const std::vector<Affector*>& Affectors();
    Tower* parentTower() const { return m_ParentTower.Get(); }

    virtual void Initialize(Tower* tower, Platform::LayerMask enemyMask, const IAlignmentProvider* alignment);
    void SetAffectorState(bool state);
    std::vector<ITowerRadiusProvider*> GetRadiusVisualizers();
    float GetTowerDps();
    void Kill();

    void OnStart() override;

private:
    Platform::Ref<Tower> m_ParentTower;
    std::vector<Affector*> m_Affectors;
    // Tells a search that found nothing from one that has not been made yet.
    bool m_AffectorsFound = false;
};

}  // namespace Rampart

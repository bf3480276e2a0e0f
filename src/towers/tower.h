/*
 * Declares the tower: its level templates, its place on the grid and the operations that upgrade,
 * price, sell and kill it. Initialize has to come first, since it builds the level that the other
 * operations work on. Selling leads to Remove, killing to the inherited Kill.
 */
#pragma once

#include <string>
#include <vector>

#include "actors/targetable.h"
#include "level/level_state.h"
#include "platform/scene/event.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/object.h"
#include "towers/int_vector2.h"
#include "towers/placement_area.h"
#include "towers/tower_level.h"

namespace Rampart {

class LevelManager;

// A defence placed on a placement area. Exactly one of its levels exists at a time, as a child
// object; its affectors work only while enemies are being spawned.
class Tower : public Targetable {
public:
    // Templates in level order, not live objects: Initialize builds index 0, and purchase and
    // upgrade costs are read from them.
    std::vector<Platform::Ref<TowerLevel>> levels;
    std::string towerName;
    IntVector2 dimensions{1, 1};
    Platform::LayerMask enemyLayerMask = Platform::LayerMask::Everything();

    int currentLevel = 0;
    // The live copy of the template at currentLevel; empty until a SetLevel has succeeded.
    Platform::Ref<TowerLevel> currentTowerLevel;
    IntVector2 gridPosition;
    Platform::Ref<IPlacementArea> placementArea;

    Platform::Event<> towerDeleted;
    Platform::Event<> towerDestroyed;

    // With three levels this is true at currentLevel 2.
    bool isAtMaxLevel() const { return currentLevel + 1 == static_cast<int>(levels.size()); }
    int purchaseCost() const;
    Platform::SceneObject* towerGhostPrefab() const;

    virtual void Initialize(IPlacementArea* targetArea, IntVector2 destination);
    virtual bool UpgradeTower();
    virtual bool DowngradeTower();
    virtual bool UpgradeTowerToLevel(int level);
    void SetLevel(int level);
    int GetCostForNextLevel() const;
    int GetSellLevel() const { return GetSellLevel(currentLevel); }
    int GetSellLevel(int level) const;
    void Sell() { Remove(); }
    void KillTower() { Kill(); }
    virtual void ScaleHealth();
    virtual void OnLevelStateChanged(LevelState previous, LevelState current);

    void Remove() override;
    void OnDestroy() override;

private:
    // The manager whose state changes this tower listens to; empty while there is no subscription.
    Platform::Ref<LevelManager> m_SubscribedManager;
};

}  // namespace Rampart

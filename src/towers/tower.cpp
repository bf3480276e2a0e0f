/*
 * Places a tower on its area, swaps its level objects, prices it and takes it away again.
 * Initialize occupies the cells, builds level 0 and subscribes to the level state. Later level
 * changes go through SetLevel, which replaces the child object, rescales health and sets the
 * affectors to suit the current state. Remove undoes the placement: it frees the cells, drops the
 * subscription and destroys the object.
 */
#include "towers/tower.h"

#include <cmath>
#include <limits>

#include "level/level_manager.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"

namespace Rampart {

namespace {

// AllEnemiesSpawned counts as well, so affectors stay on after the spawning itself has ended.
bool AffectorsActiveIn(LevelState state) {
    return state == LevelState::SpawningEnemies || state == LevelState::AllEnemiesSpawned;
}

}  // namespace

int Tower::purchaseCost() const {
    return !levels.empty() && levels[0] ? levels[0]->cost() : 0;
}

Platform::SceneObject* Tower::towerGhostPrefab() const {
    TowerLevel* level = currentTowerLevel.Get();
    return level ? level->towerGhostPrefab.Get() : nullptr;
}

void Tower::Initialize(IPlacementArea* targetArea, IntVector2 destination) {
    placementArea = targetArea;
    // Remove clears the area with this position and the dimensions, so both must stay unchanged
    // while the tower stands.
    gridPosition = destination;
    if (targetArea) {
        transform()->SetPositionAndRotation(targetArea->GridToWorld(destination, dimensions),
                                            targetArea->transform()->rotation());
        targetArea->Occupy(destination, dimensions);
    }
    // SetLevel reads the level state itself, so the subscription made after it need only bring
    // later changes.
    SetLevel(0);
    if (LevelManager* manager = LevelManager::instance()) {
        manager->levelStateChanged.Subscribe(this, &Tower::OnLevelStateChanged);
        m_SubscribedManager = manager;
    }
}

void Tower::SetLevel(int level) {
    // A bad index or a missing template leaves the present level standing, because both checks
    // come before anything is changed.
    if (level < 0 || level >= static_cast<int>(levels.size())) return;
    TowerLevel* prefab = levels[static_cast<size_t>(level)].Get();
    if (!prefab) {
        Platform::Log::Error("Tower \"" + towerName + "\" has no template for level " +
                             std::to_string(level));
        return;
    }
    // Set before ScaleHealth runs, which treats level 0 differently.
    currentLevel = level;
    // Destroyed at once, not at the end of the frame, so that the old and the new level never
    // exist together.
    if (TowerLevel* previous = currentTowerLevel.Get()) world()->DestroyImmediate(previous->sceneObject());
    TowerLevel* instance = Platform::Instantiate(prefab, transform());
    currentTowerLevel = instance;
    instance->Initialize(this, enemyLayerMask, configuration.alignmentProvider());
    ScaleHealth();
    LevelManager* manager = LevelManager::instance();
    // State changes reach only the level standing at the time, so a new instance takes its state
    // here. Without a manager its affectors are switched off.
    instance->SetAffectorState(manager && AffectorsActiveIn(manager->levelState()));
}

bool Tower::UpgradeTower() {
    if (isAtMaxLevel()) return false;
    SetLevel(currentLevel + 1);
    return true;
}

bool Tower::DowngradeTower() {
    if (currentLevel == 0) return false;
    SetLevel(currentLevel - 1);
    return true;
}

bool Tower::UpgradeTowerToLevel(int level) {
    if (level < 0 || isAtMaxLevel() || level >= static_cast<int>(levels.size())) return false;
    SetLevel(level);
    return true;
}

// -1 means there is no next level to buy, which keeps 0 usable as a real price.
int Tower::GetCostForNextLevel() const {
    if (isAtMaxLevel()) return -1;
    const auto next = static_cast<size_t>(currentLevel + 1);
    return next < levels.size() && levels[next] ? levels[next]->cost() : -1;
}

// While building, a sale refunds the costs of all levels up to the given one: with costs of 100
// and 150, level 1 gives 250. Otherwise the refund is the sell value of the level that stands now.
int Tower::GetSellLevel(int level) const {
    LevelManager* manager = LevelManager::instance();
    if (manager && manager->levelState() == LevelState::Building) {
        if (level < 0) return 0;
        int paid = 0;
        for (int i = 0; i <= level && i < static_cast<int>(levels.size()); ++i)
            if (levels[static_cast<size_t>(i)]) paid += levels[static_cast<size_t>(i)]->cost();
        return paid;
    }
    TowerLevel* current = currentTowerLevel.Get();
    return current ? current->sell() : 0;
}

void Tower::ScaleHealth() {
    TowerLevel* level = currentTowerLevel.Get();
    if (!level) return;
    const float maxHealth = static_cast<float>(level->maxHealth());
    configuration.SetMaxHealth(maxHealth);
    // Level 0 gets full health, also when the tower comes down to it by a downgrade.
    if (currentLevel == 0) {
        configuration.SetHealth(maxHealth);
        return;
    }
    // Read against the new maximum: the tower keeps its current health, rounded down. The
    // product stays in single precision: widening 70/200 to double gives 69.99999 and loses a point.
    const float product = std::floor(configuration.normalisedHealth() * maxHealth);
    // Casting NaN or a value outside the int32_t range is undefined in C++, so such a product
    // leaves this minimum in place. The upper bound is exclusive because 2147483648 is one more
    // than int32_t can hold.
    int32_t health = std::numeric_limits<int32_t>::min();
    if (std::isfinite(product) && product >= -2147483648.0f && product < 2147483648.0f)
        health = static_cast<int32_t>(product);
    configuration.SetHealth(static_cast<float>(health));
}

void Tower::OnLevelStateChanged(LevelState, LevelState current) {
    if (TowerLevel* level = currentTowerLevel.Get()) level->SetAffectorState(AffectorsActiveIn(current));
}

void Tower::Remove() {
    Targetable::Remove();
    if (IPlacementArea* area = placementArea.Get()) area->Clear(gridPosition, dimensions);
    if (LevelManager* manager = m_SubscribedManager.Get())
        manager->levelStateChanged.Unsubscribe(this, &Tower::OnLevelStateChanged);
    // Emptied so that OnDestroy, which follows for the same object, does not unsubscribe a second
    // time.
    m_SubscribedManager.Reset();
    world()->Destroy(sceneObject());
}

// Covers a tower whose object is destroyed without Remove, so that the manager keeps no handler of
// a dead object.
void Tower::OnDestroy() {
    if (LevelManager* manager = m_SubscribedManager.Get())
        manager->levelStateChanged.Unsubscribe(this, &Tower::OnLevelStateChanged);
    m_SubscribedManager.Reset();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Tower) {
    type.Base<Rampart::Targetable>()
        .Field("levels", &Self::levels)
        .Field("towerName", &Self::towerName)
        .Field("dimensions", &Self::dimensions)
        .Field("enemyLayerMask", &Self::enemyLayerMask)
        .Method("Sell", &Self::Sell)
        .Method("KillTower", &Self::KillTower)
        .Method("SetLevel", &Self::SetLevel);
}

/*
 * Builds towers without any asset files. TowerTemplate makes an inert tower with one level per
 * setup, each carrying a probe, and Build copies it into the world and initialises the copy. Probe
 * then reaches the counting affector of the level in use. The fixture owns the data and the
 * templates until it is destroyed, so the pointers it hands out are borrowed.
 */
#pragma once

// Towers made in code: level templates with data assets, a tower template, and a tower level
// manager whose state the test drives.

#include <memory>
#include <vector>

#include "level/level_manager.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"
#include "towers/affector.h"
#include "towers/tower.h"
#include "towers/tower_level.h"
#include "towers/tower_level_data.h"

namespace Testing {

class DrivenLevelManager : public Rampart::LevelManager {
public:
    using Rampart::LevelManager::ChangeLevelState;
};

// Remembers how it was initialised.
class ProbeAffector : public Rampart::Affector {
public:
    int initializations = 0;
    using Rampart::Affector::Initialize;
    void Initialize(const Rampart::IAlignmentProvider* a, Platform::LayerMask mask) override {
        Affector::Initialize(a, mask);
        ++initializations;
    }
};

class TowerTest : public WorldTest {
protected:
    // Tests fill this by position, so the field order matters: {100, 50, 100} is cost, sell value,
    // maximum health.
    struct LevelSetup {
        int cost;
        int sell;
        int maxHealth;
    };

    DrivenLevelManager* MakeLevelManager() {
        Platform::World::ConstructionScope scope(*world);
        return Make("level")->Add<DrivenLevelManager>();
    }

    Platform::SceneObject* TowerTemplate(const std::vector<LevelSetup>& setups,
                                         Rampart::IntVector2 size = {1, 1}) {
        auto root = Platform::SceneObject::CreateInert("tower");
        auto* tower = root->Add<Rampart::Tower>();
        tower->towerName = "probe";
        tower->dimensions = size;
        for (const LevelSetup& setup : setups) {
            auto data = std::make_unique<Rampart::TowerLevelData>();
            data->cost = setup.cost;
            data->sell = setup.sell;
            data->maxHealth = setup.maxHealth;
            auto level = Platform::SceneObject::CreateInert("level");
            auto* towerLevel = level->Add<Rampart::TowerLevel>();
            towerLevel->levelData = data.get();
            level->AddInertChild("weapon")->Add<ProbeAffector>();
            tower->levels.emplace_back(towerLevel);
            data_.push_back(std::move(data));
            templates_.push_back(std::move(level));
        }
        // The root goes in last, after its levels, which is what makes back() below return the
        // tower.
        templates_.push_back(std::move(root));
        return templates_.back().get();
    }

    Rampart::Tower* Build(const Platform::SceneObject* towerTemplate, Rampart::IPlacementArea* area = nullptr,
                          Rampart::IntVector2 cell = {}) {
        auto* tower = Platform::Instantiate(towerTemplate)->Get<Rampart::Tower>();
        tower->Initialize(area, cell);
        return tower;
    }

    static ProbeAffector* Probe(Rampart::Tower* tower) {
        // The search starts at the current level, so after an upgrade a new call is needed to get
        // the new level's probe.
        return tower->currentTowerLevel->sceneObject()->GetInChildren<ProbeAffector>(true);
    }

    std::vector<std::unique_ptr<Rampart::TowerLevelData>> data_;
    std::vector<std::unique_ptr<Platform::SceneObject>> templates_;
};

}  // namespace Testing

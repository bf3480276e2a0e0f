/*
 * Fills a set of text boxes from one tower at one level. The short form of Show uses the tower's
 * current level; the long form takes any level, so a level not yet reached can be described too. A
 * null tower, a level out of range or an empty level entry leaves all the texts as they were.
 */
#include "hud/tower_info_display.h"

#include <string>

#include "hud/number_format.h"
#include "platform/scene/reflection.h"
#include "towers/tower.h"

namespace Rampart {

namespace {

void Write(const Platform::Ref<Platform::Text>& box, const std::string& value) {
    if (Platform::Text* text = box.Get()) text->text = value;
}

}  // namespace

void TowerInfoDisplay::Show(Tower* tower) {
    if (tower) Show(tower, tower->currentLevel);
}

void TowerInfoDisplay::Show(Tower* tower, int levelOfTower) {
    if (!tower || levelOfTower < 0 || levelOfTower >= static_cast<int>(tower->levels.size())) return;
    TowerLevel* shown = tower->levels[static_cast<std::size_t>(levelOfTower)].Get();
    if (!shown) return;
    Write(towerName, tower->towerName);
    Write(description, shown->description());
    // The box is tested first, so the damage figure is not worked out when nothing would show it.
    if (dps) Write(dps, FormatFixed2(shown->GetTowerDps()));
    // Levels count from 0 in the code and from 1 on screen.
    Write(level, std::to_string(levelOfTower + 1));
    // A tower still to be built (a template, whose health record never started) reads as new.
    const float current = tower->sceneObject()->isInert() ? static_cast<float>(shown->startingHealth())
                                                          : tower->configuration.currentHealth();
    Write(health, FormatGeneral(current) + "/" + std::to_string(shown->maxHealth()));
    Write(dimensions, std::to_string(tower->dimensions.x) + ", " + std::to_string(tower->dimensions.y));
    const auto next = static_cast<std::size_t>(levelOfTower + 1);
    // The price belongs to the level above, so it is written only where one exists: with three
    // levels, level index 2 gives next = 3 and nothing is written.
    if (next < tower->levels.size() && tower->levels[next])
        Write(upgradeCost, std::to_string(tower->levels[next]->cost()));
    Write(sellPrice, std::to_string(tower->GetSellLevel(levelOfTower)));
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TowerInfoDisplay) {
    type.Field("towerName", &Self::towerName)
        .Field("description", &Self::description)
        .Field("dps", &Self::dps)
        .Field("level", &Self::level)
        .Field("health", &Self::health)
        .Field("dimensions", &Self::dimensions)
        .Field("upgradeCost", &Self::upgradeCost)
        .Field("sellPrice", &Self::sellPrice);
}

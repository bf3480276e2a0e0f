/*
 * Supplies the tower-specific steps of the shared end screen: finding the level manager, scoring
 * base health and switching the interface state. The base class's OnStart calls LazyLoad, and its
 * opening sequence calls Score and then AfterScreenOpened. Score reads the stored level manager
 * without looking for it, so it gives 0 if LazyLoad has found none.
 */
#include "menus/end_game_screen.h"

#include "actors/player_home_base.h"
#include "hud/game_ui.h"
#include "platform/scene/math.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"

namespace Rampart {

void EndGameScreen::LazyLoad() {
    if (!m_LevelManager && LevelManager::instanceExists()) m_LevelManager = LevelManager::instance();
}

void EndGameScreen::SafelyUnsubscribe() {
    LazyLoad();
    if (LevelManager* level = m_LevelManager.Get()) {
        level->levelCompleted.Unsubscribe(this, &EndGameScreen::OnLevelCompleted);
        level->levelFailed.Unsubscribe(this, &EndGameScreen::OnLevelFailed);
    }
}

int EndGameScreen::StarsForHealth(float current, float maximum) {
    // Covers a level with no bases, whose sums are both 0, and keeps the division below valid.
    if (!(maximum > 0.0f)) return 0;
    const float r = current / maximum;
    // Summed floats may miss 1 by a rounding error, hence the tolerant comparison.
    if (Platform::Math::Approximately(r, 1.0f)) return 3;
    if (r >= 0.5f && r <= 0.9f) return 2;
    if (r > 0.0f && r < 0.5f) return 1;
    return 0;
}

int EndGameScreen::Score() const {
    const LevelManager* level = m_LevelManager.Get();
    if (!level) return 0;
    float current = 0.0f, maximum = 0.0f;
    const auto& bases = level->playerHomeBases();
    // The count is raised to at least 0 before the cast, since a negative one would turn into a
    // huge unsigned number.
    const std::size_t n =
        std::min(bases.size(), static_cast<std::size_t>(std::max(level->numberOfHomeBases(), 0)));
    for (std::size_t i = 0; i < n; ++i)
        if (const PlayerHomeBase* base = bases[i].Get()) {
            current += base->configuration.currentHealth();
            maximum += base->configuration.maxHealth;
        }
    // Health is pooled, not averaged per base: 100 of 100 and 20 of 100 give 120 / 200 = 0.6, so 2
    // stars.
    return StarsForHealth(current, maximum);
}

void EndGameScreen::AfterScreenOpened() {
    if (GameUI* ui = GameUI::instance()) {
        if (ui->isBuilding()) ui->CancelGhostPlacement();
        ui->SetState(GameUI::State::GameOver);
    }
}

void EndGameScreen::OnDestroy() {
    LevelEndScreen::OnDestroy();
    // A world being torn down has no interface to hand back; its listeners may be gone already.
    const Platform::World* w = world();
    if (w && w->isTearingDown()) return;
    if (GameUI* ui = GameUI::instance()) ui->SetState(GameUI::State::Normal);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::EndGameScreen) {
    type.Base<Rampart::LevelEndScreen>();
}

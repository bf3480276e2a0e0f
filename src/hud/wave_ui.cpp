/*
 * Shows wave progress from two sources: the wave manager's change event rewrites the count and
 * reveals the canvas, while OnUpdate polls the progress bar each frame. Without a wave manager at
 * OnStart nothing is subscribed and the canvas stays disabled.
 */
#include "hud/wave_ui.h"

#include <string>

#include "level/level_manager.h"
#include "level/wave_manager.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void WaveUI::OnStart() {
    m_Canvas = Get<Platform::Canvas>();
    if (Platform::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(false);
    LevelManager* level = LevelManager::instance();
    WaveManager* waves = level ? level->waveManager() : nullptr;
    if (!waves) return;
    m_Waves = waves;
    // Read once here, so the total shown does not follow later changes.
    m_TotalWaves = waves->totalWaves();
    waves->waveChanged.Subscribe(this, &WaveUI::UpdateDisplay);
}

void WaveUI::UpdateDisplay() {
    if (Platform::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(true);
    // If the manager is gone, the count falls back to 0 over the stored total.
    WaveManager* waves = m_Waves.Get();
    if (Platform::Text* text = display.Get())
        text->text = std::to_string(waves ? waves->waveNumber() : 0) + "/" + std::to_string(m_TotalWaves);
}

void WaveUI::OnUpdate() {
    WaveManager* waves = m_Waves.Get();
    if (Platform::Image* fill = waveFillImage.Get(); fill && waves)
        fill->SetFillAmount(waves->waveProgress());
}

void WaveUI::OnDestroy() {
    // Unsubscribes only while both the wave manager and the level manager still exist.
    if (WaveManager* waves = m_Waves.Get(); waves && LevelManager::instanceExists())
        waves->waveChanged.Unsubscribe(this, &WaveUI::UpdateDisplay);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::WaveUI) {
    type.Field("display", &Self::display).Field("waveFillImage", &Self::waveFillImage);
}

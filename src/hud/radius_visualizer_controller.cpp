/*
 * Shows one ring per radius provider of a tower's level, sized and coloured from that provider.
 * Setup takes rings from a shared list, makes missing ones from the prefab, and hangs them under
 * the ghost or the tower; hiding brings them back under this component, inactive, for the next
 * setup.
 */
#include "hud/radius_visualizer_controller.h"

#include "platform/render/renderer.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"
#include "towers/tower.h"
#include "towers/tower_radius_provider.h"

namespace Rampart {

void RadiusVisualizerController::SetupRadiusVisualizers(Tower* tower, Platform::Transform* ghost) {
    if (!tower) return;
    TowerLevel* level = tower->currentTowerLevel.Get();
    // A template's level is not instantiated: read the level template of its current level.
    if (!level && tower->currentLevel >= 0 && tower->currentLevel < static_cast<int>(tower->levels.size()))
        level = tower->levels[static_cast<std::size_t>(tower->currentLevel)].Get();
    if (!level) return;
    const std::vector<ITowerRadiusProvider*> providers = level->GetRadiusVisualizers();
    for (std::size_t i = 0; i < providers.size(); ++i) {
        // An emptied slot is refilled in place rather than appended, so ring i keeps serving
        // provider i.
        if (i >= m_RadiusVisualizers.size() || !m_RadiusVisualizers[i]) {
            Platform::SceneObject* prefab = radiusVisualizerPrefab.Get();
            if (!prefab) return;
            Platform::SceneObject* ring = Platform::Instantiate(prefab, transform());
            if (i >= m_RadiusVisualizers.size())
                m_RadiusVisualizers.emplace_back(ring);
            else
                m_RadiusVisualizers[i] = ring;
        }
        Platform::SceneObject* ring = m_RadiusVisualizers[i].Get();
        ring->SetActive(true);
        ring->transform()->SetParent(ghost ? ghost : tower->transform(), false);
        // Set after the parent, because position, scale and angles here are relative to it.
        ring->transform()->SetLocalPosition({0.0f, radiusVisualizerHeight, 0.0f});
        // The scale carries the diameter: an effect radius of 3 gives 6 on each axis.
        const float diameter = 2.0f * providers[i]->effectRadius();
        ring->transform()->SetLocalScale({diameter, diameter, diameter});
        ring->transform()->SetLocalEulerAngles(localEuler);
        if (auto* renderer = ring->Get<Platform::Renderer>())
            renderer->material()->SetColor(providers[i]->effectColor());
    }
}

void RadiusVisualizerController::HideRadiusVisualizers() {
    for (const auto& ref : m_RadiusVisualizers) {
        Platform::SceneObject* ring = ref.Get();
        if (!ring) continue;
        // Moved back here so that a hidden ring does not stay the child of a ghost or tower that
        // may go away.
        ring->transform()->SetParent(transform(), false);
        ring->SetActive(false);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::RadiusVisualizerController) {
    type.Field("radiusVisualizerPrefab", &Self::radiusVisualizerPrefab)
        .Field("radiusVisualizerHeight", &Self::radiusVisualizerHeight)
        .Field("localEuler", &Self::localEuler);
}

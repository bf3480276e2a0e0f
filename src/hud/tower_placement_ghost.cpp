#include "hud/tower_placement_ghost.h"

#include "hud/game_ui.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "towers/tower.h"

namespace Rampart {

void TowerPlacementGhost::Initialize(Tower* tower) {
    m_MeshRenderers.clear();
    std::vector<Platform::MeshRenderer*> renderers;
    sceneObject()->GetAllInChildren(renderers, true);
    for (Platform::MeshRenderer* r : renderers)
        m_MeshRenderers.emplace_back(r);
    controller = tower;
    if (GameUI* ui = GameUI::instance())
        if (RadiusVisualizerController* rings = ui->radiusVisualizerController.Get())
            rings->SetupRadiusVisualizers(tower, transform());
    ghostCollider = Get<Platform::Collider>();
    m_MoveVel = Platform::Vector3(0.0f);
    m_ValidPos = false;
}

void TowerPlacementGhost::Hide() {
    sceneObject()->SetActive(false);
}

void TowerPlacementGhost::Show() {
    // An active ghost keeps its velocity and target, so repeated calls do not make it jump.
    if (sceneObject()->activeSelf()) return;
    sceneObject()->SetActive(true);
    m_MoveVel = Platform::Vector3(0.0f);
    m_ValidPos = false;
}

void TowerPlacementGhost::Move(const Platform::Vector3& worldPosition, const Platform::Quaternion& rotation,
                               bool validLocation) {
    m_TargetPosition = worldPosition;
    // Without this snap the ghost would slide in from wherever it last stood.
    if (!m_ValidPos) {
        m_ValidPos = true;
        transform()->SetPosition(m_TargetPosition);
    }
    transform()->SetRotation(rotation);
    Platform::Material* shown = validLocation ? material.Get() : invalidPositionMaterial.Get();
    for (const auto& ref : m_MeshRenderers)
        if (Platform::MeshRenderer* r = ref.Get()) r->SetSharedMaterial(shown);
}

void TowerPlacementGhost::OnUpdate() {
    const Platform::Vector3 position = transform()->position();
    const Platform::Vector3 offset = position - m_TargetPosition;
    // The distance is compared squared, so 0.01 means 0.1 units: an offset of 0.2 (0.04) still
    // glides, while 0.05 (0.0025) stays put and clears the velocity.
    if (glm::dot(offset, offset) > 0.01f) {
        transform()->SetPosition(Platform::Math::SmoothDamp(position, m_TargetPosition, m_MoveVel, dampSpeed,
                                                            Platform::Time::deltaTime()));
    } else {
        m_MoveVel = Platform::Vector3(0.0f);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TowerPlacementGhost) {
    type.Field("dampSpeed", &Self::dampSpeed)
        .Field("material", &Self::material)
        .Field("invalidPositionMaterial", &Self::invalidPositionMaterial);
}

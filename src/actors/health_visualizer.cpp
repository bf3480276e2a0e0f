/*
 * Scales two bars to the watched record's health and turns them towards the main camera. Health
 * changes arrive by event, so the update deals only with facing. The subscription lasts until
 * destruction or reassignment, not just while the object is active, which lets a hidden bar show
 * itself again.
 */
#include "actors/health_visualizer.h"

#include "platform/render/camera.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void HealthVisualizer::AssignDamageable(DamageableBehaviour* behaviour) {
    // Detached before the reference is overwritten, since the old object could not be reached
    // afterwards.
    if (DamageableBehaviour* previous = m_Damageable.Get())
        previous->configuration.healthChanged.Unsubscribe(this, &HealthVisualizer::OnHealthChanged);
    m_Damageable = behaviour;
    if (behaviour) behaviour->configuration.healthChanged.Subscribe(this, &HealthVisualizer::OnHealthChanged);
}

void HealthVisualizer::UpdateHealth(float normalizedHealth) {
    // A health of 0.25 scales the bar to 0.25 and the background to 0.75.
    if (Platform::Transform* bar = healthBar.Get()) bar->SetLocalScale({normalizedHealth, 1.0f, 1.0f});
    if (Platform::Transform* back = backgroundBar.Get())
        back->SetLocalScale({1.0f - normalizedHealth, 1.0f, 1.0f});
    sceneObject()->SetActive(showWhenFull || normalizedHealth < 1.0f);
}

void HealthVisualizer::OnCreate() {
    if (DamageableBehaviour* behaviour = damageableBehaviour.Get()) AssignDamageable(behaviour);
}

void HealthVisualizer::OnStart() {
    // Looked up once; a main camera that changes later is not followed.
    Platform::Camera* camera = Platform::Camera::main();
    m_CameraToFace = camera ? camera->transform() : nullptr;
}

// Hidden at full health, the bar's object is inactive and costs the frame nothing; without a
// camera to face (none at the start, or it went away) there is nothing to do for good.
void HealthVisualizer::OnUpdate() {
    if (Platform::Transform* cameraTransform = m_CameraToFace.Get())
        transform()->SetForward(-cameraTransform->forward());
    else
        SetHookAwake(Hook::Update, false);
}

void HealthVisualizer::OnDestroy() {
    AssignDamageable(nullptr);
}

void HealthVisualizer::OnHealthChanged(HealthChangeInfo info) {
    // Asks the record for its share of health instead of using the event's values, which lack the
    // maximum.
    if (info.damageable) UpdateHealth(info.damageable->normalisedHealth());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HealthVisualizer) {
    type.Field("damageableBehaviour", &Self::damageableBehaviour)
        .Field("healthBar", &Self::healthBar)
        .Field("backgroundBar", &Self::backgroundBar)
        .Field("showWhenFull", &Self::showWhenFull);
}

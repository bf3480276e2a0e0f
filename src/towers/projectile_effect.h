#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "towers/projectile.h"

namespace Rampart {

class PoolableEffect;
class SelfDestroyTimer;

// Spawns a trailing effect when its projectile is fired and keeps it on the projectile; when the
// projectile goes back to its pool the effect lingers on its own timer or goes back at once.
class ProjectileEffect : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> effectPrefab;
    Platform::Ref<Platform::Transform> followTransform;

    void OnCreate() override;
    void OnDestroy() override;
    virtual void OnFired();
    void OnUpdate() override;
    void OnDisable() override;

private:
    Platform::Transform* follow() const;

    Platform::Ref<Platform::SceneObject> m_SpawnedEffect;
    Platform::Ref<SelfDestroyTimer> m_DestroyTimer;
    Platform::Ref<PoolableEffect> m_Resetter;
    IProjectile* m_Projectile = nullptr;
};

}  // namespace Rampart

#pragma once

#include <vector>

#include "actors/targetable.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Rampart {

using FiringPoints = std::vector<Platform::Ref<Platform::Transform>>;
using TargetList = std::vector<Platform::Ref<Targetable>>;

// Turns an order to attack an enemy into a shot.
class ILauncher {
public:
    virtual ~ILauncher() = default;
    // `attack` is a live instance, already taken from the pools.
    virtual void Launch(Targetable* enemy, Platform::SceneObject* attack,
                        Platform::Transform* firingPoint) = 0;
    // `attack` is the template: one instance is taken from the pools.
    virtual void Launch(Targetable* enemy, Platform::SceneObject* attack,
                        const FiringPoints& firingPoints) = 0;
    // One instance of the template per enemy, the firing points taken in turn.
    virtual void Launch(const TargetList& enemies, Platform::SceneObject* attack,
                        const FiringPoints& firingPoints) = 0;
};

class Launcher : public Platform::Component, public ILauncher {
public:
    void Launch(Targetable* enemy, Platform::SceneObject* attack,
                Platform::Transform* firingPoint) override = 0;
    void Launch(const TargetList& enemies, Platform::SceneObject* attack,
                const FiringPoints& firingPoints) override;
    void Launch(Targetable* enemy, Platform::SceneObject* attack, const FiringPoints& firingPoints) override;

    static Platform::Transform* GetRandomTransform(const FiringPoints& points);
    static void PlayParticles(Platform::ParticleSystem* particleSystem, const Platform::Vector3& origin,
                              const Platform::Vector3& lookPosition);
};

}  // namespace Rampart

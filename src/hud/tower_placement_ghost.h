/*
 * Declares a component that keeps the wanted position apart from the shown one: Move sets the
 * target and OnUpdate brings the transform towards it.
 */
#pragma once

#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "towers/tower.h"

namespace Rampart {

// The preview of a tower being placed: it glides to where the pointer puts it and shows a valid
// or an invalid material.
class TowerPlacementGhost : public Platform::Component {
public:
    Platform::Ref<Tower> controller;
    // Passed to SmoothDamp as its smoothing time, so a smaller value follows the target faster.
    float dampSpeed = 0.075f;
    Platform::Ref<Platform::Material> material;
    Platform::Ref<Platform::Material> invalidPositionMaterial;
    Platform::Ref<Platform::Collider> ghostCollider;

    virtual void Initialize(Tower* tower);
    virtual void Hide();
    virtual void Show();
    virtual void Move(const Platform::Vector3& worldPosition, const Platform::Quaternion& rotation,
                      bool validLocation);
    void OnUpdate() override;

    const Platform::Vector3& targetPosition() const { return m_TargetPosition; }
    const Platform::Vector3& moveVelocity() const { return m_MoveVel; }
    bool validPosition() const { return m_ValidPos; }

private:
    std::vector<Platform::Ref<Platform::MeshRenderer>> m_MeshRenderers;
    // SmoothDamp's velocity, carried from frame to frame and zeroed on a restart or on arrival.
    Platform::Vector3 m_MoveVel{0.0f};
    Platform::Vector3 m_TargetPosition{0.0f};
    // Tells that a target was set since the last reset, not that the tower may stand there.
    bool m_ValidPos = false;
};

}  // namespace Rampart

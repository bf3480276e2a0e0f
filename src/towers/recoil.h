#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Rampart {

class AttackAffector;

// Kicks its object back along its parent's -Z when the affector fires, then eases it home.
// Put it on a look part of the turret (the barrel), never on an object the gameplay moves.
class Recoil : public Platform::Component {
public:
    Platform::Ref<AttackAffector> affector;
    float kick = 0.25f;       // metres back at the shot
    float returnTime = 0.2f;  // seconds until the part is home again

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Starts a kick from the part's full distance (also what a shot does).
    void Kick();
    // How far back the part sits now, in metres.
    float offset() const;

private:
    Platform::Vector3 m_Rest{0.0f};
    float m_Elapsed = 0.0f;
    bool m_Moving = false;
    Platform::Ref<AttackAffector> m_Subscribed;
};

}  // namespace Rampart

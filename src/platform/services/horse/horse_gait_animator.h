#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/services/horse/horse_gait.h"

namespace Platform {

class HorseController;
class HorseModel;
class Transform;

// Swings the legs, neck, head and tail of a HorseModel with the phase of the gait, so that speed
// reads at a glance: a four-beat walk, a diagonal trot, a rocking canter, a stretched gallop,
// paddling in deep water, folded legs over a jump. The body tilts with the slope and the rider
// bobs with the stride. Reactions (a flinch when hurt, a rear at a refusal) play over the gait.
class HorseGaitAnimator : public Component {
public:
    Ref<HorseController> horse;  // none: the one on this object or above
    Ref<HorseModel> model;       // none: the one on this object or below
    Ref<Transform> rider;        // bobs with the stride; may be none
    // Metres per stride of each gait: how often the legs cycle at a given speed.
    float walkStride = 1.6f;
    float trotStride = 2.6f;
    float canterStride = 3.4f;
    float gallopStride = 4.6f;
    float legSwing = 1.0f;  // scales every swing

    // A hoof touches down: the leg (HorseModel::Leg), on the ground at a walk or faster.
    Platform::Event<int> footfall;

    float phase() const { return m_phase; }
    HorseGait shownGait() const { return m_gait; }
    // Head up and a short step back.
    void Flinch() { m_flinch = 1.0f; }
    // Up on the hind legs for a moment.
    void Rear() { m_rear = 1.0f; }
    // Lying on its side (a death) until set up again.
    void SetDown(bool down) { m_isDown = down; }
    bool isDown() const { return m_isDown; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void Pose(float dt);

    HorseGait m_gait = HorseGait::Stand;
    float m_phase = 0.0f;
    float m_previousPhase = 0.0f;
    float m_idle = 0.0f;
    float m_weight = 0.0f;  // 0 at rest, 1 in full stride: blends the swing in and out
    float m_pitch = 0.0f;
    float m_flinch = 0.0f;
    float m_rear = 0.0f;
    bool m_wasRefusing = false;
    float m_down = 0.0f;
    bool m_isDown = false;
    Vector3 m_riderRest{0.0f};
    bool m_haveRiderRest = false;
    Ref<Transform> m_seat;
    Vector3 m_seatRest{0.0f};
};

}  // namespace Platform

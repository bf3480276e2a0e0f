#pragma once

#include <array>

#include "platform/anim/clip_targets.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/services/horse/horse_gait.h"

namespace Platform {

class AnimationClip;
class HorseController;
class HorseModel;
class RiderModel;
class Transform;

// Plays the HorseModel's clips by the gait, so that speed reads at a glance: "idle" standing, a
// four-beat "walk", a diagonal "trot", a rocking "canter", a stretched "gallop", "swim" paddling in
// deep water, "jump" with folded legs in the air. A gait clip's time is the stride's phase (the
// phase moves on at speed / stride length, so the legs keep pace with the ground), and the clips
// cross-fade over `fadeTime` when the gait changes, keeping the phase. The clip's "Footfall" events
// raise `footfall` as the phase passes them. The body tilts with the jump; a RiderModel on `rider`
// plays its "ride" clip in time with the stride (its "idle" standing) and bobs with the back. Reactions (a
// flinch when hurt, a rear at a refusal, lying down) play over the clips.
class HorseGaitAnimator : public Component {
public:
    Ref<HorseController> horse;  // none: the one on this object or above; none there: it stands
    Ref<HorseModel> model;       // none: the one on this object or below
    Ref<Transform> rider;        // bobs with the stride; may be none
    // Metres per stride of each gait: how often the legs cycle at a given speed.
    float walkStride = 1.6f;
    float trotStride = 2.6f;
    float canterStride = 3.4f;
    float gallopStride = 4.6f;
    float legSwing = 1.0f;   // how much of the gait clips shows over the standing pose
    float fadeTime = 0.25f;  // seconds a gait change cross-fades
    // Seconds into the idle clip at the start, so that horses standing side by side do not
    // breathe in step.
    float idleStart = 0.0f;

    // A hoof touches down: the leg (HorseModel::Leg), on the ground at a walk or faster.
    Platform::Event<int> footfall;

    float phase() const { return m_phase; }
    HorseGait shownGait() const { return m_gait; }
    // The clip the current gait plays (fading in or fully shown); null without a model.
    const AnimationClip* shownClip() const;
    // Head up and a short step back.
    void Flinch() { m_flinch = 1.0f; }
    // Up on the hind legs for a moment.
    void Rear() { m_rear = 1.0f; }
    // Lying on its side (a death) until set up again.
    void SetDown(bool down) { m_isDown = down; }
    bool isDown() const { return m_isDown; }

    void OnStart() override;
    void OnUpdate() override;

    // The clips, in the order the animator keeps them.
    enum Motion { Idle, Walk, Trot, Canter, Gallop, Swim, Jump, MotionCount };

private:
    struct Played {
        Ref<AnimationClip> clip;
        ClipTargets targets;
        float weight = 0.0f;
    };
    void FindClips(HorseModel& model);
    void PoseRider(float moving);
    void Pose(float dt);
    void Footfalls(const AnimationClip& clip, float moved);

    HorseGait m_gait = HorseGait::Stand;
    float m_phase = 0.0f;
    float m_previousPhase = 0.0f;
    float m_idle = 0.0f;
    float m_airTime = 0.0f;
    Motion m_shown = Idle;
    std::array<Played, MotionCount> m_clips;
    bool m_haveClips = false;
    Ref<RiderModel> m_riderModel;
    Played m_riderIdle, m_riderRide;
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

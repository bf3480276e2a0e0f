/*
 * Poses the horse model and its rider each frame from the controller's gait and speed. OnStart
 * finds the horse, the model and the rest positions; Pose looks up the clips once the model is
 * built, advances one stride phase, fades the clip weights towards the wanted motion, raises
 * footfalls and samples the clips in layers. Head and leg reactions, the model root and the seat
 * come after the sampling, since they build on the pose it leaves.
 */
#include "platform/services/horse/horse_gait_animator.h"

#include <cmath>

#include "platform/anim/animation_clip.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_model.h"
#include "platform/services/horse/rider_model.h"

namespace Platform {

namespace {

// Indexed by Motion, so a name out of order would play under another gait.
constexpr const char* k_ClipNames[HorseGaitAnimator::MotionCount] = {"idle",   "walk", "trot", "canter",
                                                                     "gallop", "swim", "jump"};

HorseGaitAnimator::Motion MotionOf(HorseGait g) {
    switch (g) {
        case HorseGait::Walk:
        // Backing up plays the walk, with the phase running backwards.
        case HorseGait::Reverse:
            return HorseGaitAnimator::Walk;
        case HorseGait::Trot:
            return HorseGaitAnimator::Trot;
        case HorseGait::Canter:
            return HorseGaitAnimator::Canter;
        case HorseGait::Gallop:
            return HorseGaitAnimator::Gallop;
        case HorseGait::Swim:
            return HorseGaitAnimator::Swim;
        case HorseGait::Airborne:
            return HorseGaitAnimator::Jump;
        default:
            return HorseGaitAnimator::Idle;
    }
}

// Turns a node about its own x axis on top of the pose the clips gave it.
void Nod(Transform* t, float degrees) {
    if (t && degrees != 0.0f) t->SetLocalRotation(t->localRotation() * Math::Euler(degrees, 0.0f, 0.0f));
}

}  // namespace

const AnimationClip* HorseGaitAnimator::shownClip() const {
    return m_clips[static_cast<std::size_t>(m_shown)].clip.Get();
}

void HorseGaitAnimator::OnStart() {
    if (!horse) horse = GetInParent<HorseController>();
    if (!model) model = GetInChildren<HorseModel>();
    m_idle = idleStart;
    if (Transform* r = rider.Get()) {
        // Pose writes the rest position plus an offset each frame; adding to the current position
        // instead would drift.
        m_riderRest = r->localPosition();
        m_haveRiderRest = true;
        m_riderModel = r->sceneObject()->Get<RiderModel>();
        // The rider's seat (its parent, when that is not the horse itself) tilts with the body.
        Transform* seat = r->parent();
        if (seat && seat != transform()) {
            m_seat = seat;
            m_seatRest = seat->localPosition();
        }
    }
}

void HorseGaitAnimator::OnUpdate() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    Pose(dt);
}

void HorseGaitAnimator::FindClips(HorseModel& m) {
    for (int i = 0; i < MotionCount; ++i) {
        Played& p = m_clips[static_cast<std::size_t>(i)];
        p.clip = m.Clip(k_ClipNames[i]);
        // Looked up now, so that a gait first shown later allocates nothing.
        if (const AnimationClip* c = p.clip.Get()) p.targets.Resolve(*c, *m.root());
    }
    if (const RiderModel* r = m_riderModel.Get(); r && r->root()) {
        m_riderIdle.clip = r->Clip("idle");
        m_riderRide.clip = r->Clip("ride");
        for (Played* p : {&m_riderIdle, &m_riderRide})
            if (const AnimationClip* c = p->clip.Get()) p->targets.Resolve(*c, *r->root());
    }
    // Set even when some clips were not found; Pose shows Idle in place of those motions.
    m_haveClips = true;
}

void HorseGaitAnimator::PoseRider(float moving) {
    const RiderModel* r = m_riderModel.Get();
    Transform* root = r ? r->root() : nullptr;
    if (!root) return;
    // The ride clip is mixed over this one with weight `moving`; at 1 it would cover it, so the
    // idle clip is skipped.
    if (const AnimationClip* c = m_riderIdle.clip.Get(); c && moving < 1.0f)
        c->Sample(m_riderIdle.targets.Resolve(*c, *root), Math::Repeat(m_idle, c->length));
    if (const AnimationClip* c = m_riderRide.clip.Get(); c && moving > 0.0f)
        c->Sample(m_riderRide.targets.Resolve(*c, *root), m_phase * c->length, moving);
}

void HorseGaitAnimator::Footfalls(const AnimationClip& clip, float moved) {
    const float length = std::max(clip.length, 1e-3f);
    for (const AnimationEvent& e : clip.events()) {
        if (e.functionName != "Footfall") continue;
        // How far the event lies past the previous phase, wrapped at the end of the stride: an
        // event at 0.05 seen from 0.95 is 0.1 ahead and counts when the phase moved by 0.15. A
        // distance of 0 belongs to the frame before.
        const float ahead = Math::Repeat(e.time / length - m_previousPhase, 1.0f);
        if (ahead > 0.0f && ahead <= moved) footfall.Raise(e.intParameter);
    }
}

void HorseGaitAnimator::Pose(float dt) {
    const HorseController* h = horse.Get();
    HorseModel* m = model.Get();
    if (!m || !m->isBuilt() || !m->body()) return;
    if (!m_haveClips) FindClips(*m);
    // Without a horse to follow (a model on show) it stands.
    m_gait = h ? h->gait() : HorseGait::Stand;
    const float speed = h ? h->forwardSpeed() : 0.0f;
    const float absSpeed = std::fabs(speed);

    float stride = walkStride;
    switch (m_gait) {
        case HorseGait::Trot:
            stride = trotStride;
            break;
        case HorseGait::Canter:
            stride = canterStride;
            break;
        case HorseGait::Gallop:
            stride = gallopStride;
            break;
        default:
            break;
    }
    const bool airborne = m_gait == HorseGait::Airborne;
    const bool swimming = m_gait == HorseGait::Swim;
    // Strides per second: a speed of 6 with a stride of 3 gives 2.
    float cadence = absSpeed / std::max(stride, 0.1f);
    // Keeps the legs paddling when the horse floats in place.
    if (swimming) cadence = std::max(cadence, 0.8f);
    if (airborne) cadence = 0.0f;
    const float direction = speed < 0.0f ? -1.0f : 1.0f;
    // The cyclic clips share this phase, so a change of gait carries on at the same point of the
    // stride.
    m_phase = Math::Repeat(m_phase + direction * cadence * dt, 1.0f);
    m_idle += dt;
    m_airTime = airborne ? m_airTime + dt : 0.0f;

    const bool refusing = h && h->isRefusing();
    // Comes before m_wasRefusing is updated, so it fires on the first frame of a refusal only, and
    // only if the horse is nearly still by then.
    if (refusing && !m_wasRefusing && absSpeed < 1.0f) Rear();
    m_wasRefusing = refusing;
    m_flinch = std::max(0.0f, m_flinch - 2.5f * dt);
    m_rear = std::max(0.0f, m_rear - 1.2f * dt);

    // The gait's clip fades in, the others out; standing still shows the idle clip.
    Motion wanted = MotionOf(m_gait);
    if (wanted != Swim && wanted != Jump && absSpeed <= 0.15f) wanted = Idle;
    if (!m_clips[static_cast<std::size_t>(wanted)].clip) wanted = Idle;
    m_shown = wanted;
    // The largest weight change this frame: 0.02 seconds of a 0.2 second fade gives 0.1. A fade
    // time of 0 switches at once.
    const float fade = fadeTime > 0.0f ? dt / fadeTime : 1.0f;
    float moving = 0.0f;
    for (int i = 0; i < MotionCount; ++i) {
        Played& p = m_clips[static_cast<std::size_t>(i)];
        p.weight = Math::MoveTowards(p.weight, i == wanted ? 1.0f : 0.0f, fade);
        if (i != Idle) moving += p.weight;
    }

    // A hoof lands where the shown clip's events say.
    const float moved = Math::Repeat(m_phase - m_previousPhase, 1.0f);
    const Played& shown = m_clips[static_cast<std::size_t>(m_shown)];
    if (const AnimationClip* c = shown.clip.Get();
        c && !airborne && !swimming && shown.weight > 0.5f && moved > 0.0f && moved < 0.5f)
        Footfalls(*c, moved);
    m_previousPhase = m_phase;

    // The standing pose under the moving clips, each blended in by its share of the weight.
    const float swing = Math::Clamp01(legSwing);
    float total = std::max(0.0f, 1.0f - moving * swing);
    for (int i = 0; i < MotionCount; ++i) {
        Played& p = m_clips[static_cast<std::size_t>(i)];
        const AnimationClip* c = p.clip.Get();
        const float w = i == Idle ? total : p.weight * swing;
        if (!c || w <= 0.0f) continue;
        if (i != Idle) total += w;
        float t = m_phase * c->length;
        if (i == Idle) t = Math::Repeat(m_idle, c->length);
        // The jump runs on the time since take-off and holds its last pose in a long fall.
        if (i == Jump) t = std::min(m_airTime, c->length);
        // Dividing by the total so far makes the layers come out at their own weights. With walk
        // 0.25 and trot 0.75, walk is sampled at 0.25 / 0.25 = 1, then trot at 0.75 / 1, which
        // leaves 0.25 of the walk. Idle has to come first, as it is laid down at full weight.
        c->Sample(p.targets.Resolve(*c, *m->root()), t, i == Idle ? 1.0f : w / std::max(total, 1e-4f));
    }

    PoseRider(std::min(1.0f, moving * swing));

    // Reactions over the clips: a flinch throws the head up, a rear lifts the forelegs.
    Nod(m->neck(), -25.0f * m_flinch);
    Nod(m->head(), -10.0f * m_flinch);
    if (m_rear > 0.0f)
        for (int i = 0; i < 2; ++i) {
            Nod(m->hip(i), -40.0f * m_rear);
            Nod(m->knee(i), 70.0f * m_rear);
        }

    // The whole model: tilt with the jump, rear up, roll over when down.
    float wantPitch = 0.0f;
    // Rising tips the nose up and falling tips it down: an upward speed of 3 gives -12 degrees.
    if (airborne && h) wantPitch = Math::Clamp(-h->velocity().y * 4.0f, -20.0f, 20.0f);
    // The sine is 0 at m_rear 1 and 0 and strongest at 0.5, so the rear starts and ends without a
    // jump.
    const float rearPitch = -35.0f * std::sin(Math::kPi * Math::Clamp01(m_rear));
    m_pitch = Math::MoveTowards(m_pitch, wantPitch, 90.0f * dt);
    // Down (a death): rolled onto its side until it is up again.
    m_down = Math::MoveTowards(m_down, m_isDown ? 1.0f : 0.0f, (m_isDown ? 2.5f : 4.0f) * dt);
    const Quaternion tilt = Math::Euler(m_pitch + rearPitch, 0.0f, 80.0f * m_down);
    const Vector3 lift(0.0f, -0.45f * m_down, -0.15f * m_flinch);
    if (Transform* root = m->root()) {
        root->SetLocalPosition(lift);
        root->SetLocalRotation(tilt);
    }
    // The back's rise and fall in the stride, as the clips move the body.
    const float bob = m->body()->localPosition().y * (1.0f - m_down);
    if (Transform* seat = m_seat.Get()) {
        // Uses the same lift and tilt as the model root, turning the seat's rest offset with it,
        // so the seat stays on the back.
        seat->SetLocalPosition(lift + tilt * (m_seatRest + Vector3(0.0f, bob, 0.0f)));
        seat->SetLocalRotation(tilt);
    }
    if (Transform* r = rider.Get(); r && m_haveRiderRest)
        r->SetLocalPosition(m_riderRest + Vector3(0.0f, 0.6f * bob, 0.0f));
}

}  // namespace Platform

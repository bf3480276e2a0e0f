#include "platform/services/horse/horse_gait_animator.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_model.h"

namespace Platform {

namespace {

constexpr float k_TwoPi = 2.0f * Math::kPi;

// Per gait: where each leg is in the cycle (FL, FR, HL, HR), the swing in degrees, how far the
// knee folds, how much the neck nods and the back bobs.
struct GaitShape {
    float offsets[4];
    float swing;
    float knee;
    float nod;
    float bob;
};

const GaitShape& ShapeOf(HorseGait g) {
    static const GaitShape walk{{0.25f, 0.75f, 0.0f, 0.5f}, 18.0f, 30.0f, 4.0f, 0.02f};
    static const GaitShape trot{{0.0f, 0.5f, 0.5f, 0.0f}, 26.0f, 55.0f, 2.0f, 0.06f};
    static const GaitShape canter{{0.66f, 0.33f, 0.33f, 0.0f}, 34.0f, 65.0f, 8.0f, 0.08f};
    static const GaitShape gallop{{0.6f, 0.5f, 0.1f, 0.0f}, 44.0f, 80.0f, 10.0f, 0.1f};
    static const GaitShape swim{{0.0f, 0.5f, 0.5f, 0.0f}, 30.0f, 70.0f, 3.0f, 0.03f};
    switch (g) {
        case HorseGait::Trot:
            return trot;
        case HorseGait::Canter:
            return canter;
        case HorseGait::Gallop:
        case HorseGait::Airborne:
            return gallop;
        case HorseGait::Swim:
            return swim;
        default:
            return walk;
    }
}

}  // namespace

void HorseGaitAnimator::OnStart() {
    if (!horse) horse = GetInParent<HorseController>();
    if (!model) model = GetInChildren<HorseModel>();
    if (Transform* r = rider.Get()) {
        m_riderRest = r->localPosition();
        m_haveRiderRest = true;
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

void HorseGaitAnimator::Pose(float dt) {
    const HorseController* h = horse.Get();
    HorseModel* m = model.Get();
    if (!h || !m || !m->isBuilt()) return;
    m_gait = h->gait();
    const float speed = h->forwardSpeed();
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
    float cadence = absSpeed / std::max(stride, 0.1f);
    if (swimming) cadence = std::max(cadence, 0.8f);
    if (airborne) cadence = 0.0f;
    const float direction = speed < 0.0f ? -1.0f : 1.0f;
    m_phase = Math::Repeat(m_phase + direction * cadence * dt, 1.0f);
    m_idle += dt;
    const float wantWeight = (absSpeed > 0.15f || swimming) ? 1.0f : 0.0f;
    m_weight = Math::MoveTowards(m_weight, wantWeight, 4.0f * dt);

    if (h->isRefusing() && !m_wasRefusing && absSpeed < 1.0f) Rear();
    m_wasRefusing = h->isRefusing();
    m_flinch = std::max(0.0f, m_flinch - 2.5f * dt);
    m_rear = std::max(0.0f, m_rear - 1.2f * dt);

    const GaitShape& shape = ShapeOf(m_gait);
    const float swing = shape.swing * legSwing * m_weight;
    // A hoof lands where its cycle wraps.
    const bool onGround = !airborne && !swimming && m_gait != HorseGait::Stand && m_weight > 0.5f;
    const float moved = Math::Repeat(m_phase - m_previousPhase, 1.0f);
    if (onGround && moved > 0.0f && moved < 0.5f)
        for (int i = 0; i < 4; ++i) {
            const float before = Math::Repeat(m_previousPhase + shape.offsets[i], 1.0f);
            if (before + moved >= 1.0f) footfall.Raise(i);
        }
    m_previousPhase = m_phase;
    for (int i = 0; i < 4; ++i) {
        Transform* hip = m->hip(i);
        Transform* knee = m->knee(i);
        if (!hip || !knee) continue;
        const float a = k_TwoPi * (m_phase + shape.offsets[i]);
        float hipAngle = -swing * std::sin(a);
        // The knee folds while the leg swings forward (the hoof lifts).
        float kneeAngle = shape.knee * m_weight * std::max(0.0f, std::cos(a)) * (i < 2 ? 1.0f : -0.6f);
        if (airborne) {
            // Forelegs tucked, hind legs trailing.
            hipAngle = i < 2 ? -35.0f : 30.0f;
            kneeAngle = i < 2 ? 95.0f : -40.0f;
        }
        if (m_rear > 0.0f && i < 2) {
            hipAngle -= 40.0f * m_rear;
            kneeAngle += 70.0f * m_rear;
        }
        hip->SetLocalRotation(Math::Euler(hipAngle, 0.0f, 0.0f));
        knee->SetLocalRotation(Math::Euler(kneeAngle, 0.0f, 0.0f));
    }

    const float beat = std::sin(k_TwoPi * m_phase * (m_gait == HorseGait::Trot ? 2.0f : 1.0f));
    const float breath = std::sin(m_idle * 1.7f);
    // A gallop stretches the neck forward; a flinch throws the head up.
    const float stretch = m_gait == HorseGait::Gallop ? 12.0f : (m_gait == HorseGait::Canter ? 6.0f : 0.0f);
    if (Transform* neck = m->neck())
        neck->SetLocalRotation(Math::Euler(HorseModel::k_NeckPitch + stretch + shape.nod * m_weight * beat +
                                               (1.0f - m_weight) * 1.5f * breath - 25.0f * m_flinch,
                                           0.0f, 0.0f));
    if (Transform* head = m->head())
        head->SetLocalRotation(Math::Euler(
            HorseModel::k_HeadPitch - 0.5f * shape.nod * m_weight * beat - 10.0f * m_flinch, 0.0f, 0.0f));
    if (Transform* tail = m->tail()) {
        const float lift = m_gait == HorseGait::Gallop || airborne ? 30.0f : 0.0f;
        tail->SetLocalRotation(Math::Euler(HorseModel::k_TailPitch + lift + 4.0f * m_weight * beat, 0.0f,
                                           6.0f * std::sin(m_idle * 0.9f)));
    }

    // The body: bob with the stride, tilt with the slope or the jump, rear up.
    float wantPitch = 0.0f;
    if (airborne) wantPitch = Math::Clamp(-h->velocity().y * 4.0f, -20.0f, 20.0f);
    const float rearPitch = -35.0f * std::sin(Math::kPi * Math::Clamp01(m_rear));
    m_pitch = Math::MoveTowards(m_pitch, wantPitch, 90.0f * dt);
    // Down (a death): rolled onto its side until it is up again.
    m_down = Math::MoveTowards(m_down, m_isDown ? 1.0f : 0.0f, (m_isDown ? 2.5f : 4.0f) * dt);
    const float bob = shape.bob * m_weight * std::fabs(beat) * (1.0f - m_down);
    const Quaternion tilt = Math::Euler(m_pitch + rearPitch, 0.0f, 80.0f * m_down);
    const Vector3 lift(0.0f, bob - 0.45f * m_down, -0.15f * m_flinch);
    if (Transform* root = m->root()) {
        root->SetLocalPosition(lift);
        root->SetLocalRotation(tilt);
    }
    if (Transform* seat = m_seat.Get()) {
        seat->SetLocalPosition(lift + tilt * m_seatRest);
        seat->SetLocalRotation(tilt);
    }
    if (Transform* r = rider.Get(); r && m_haveRiderRest)
        r->SetLocalPosition(m_riderRest + Vector3(0.0f, 0.6f * bob, 0.0f));
}

}  // namespace Platform

/*
 * Drives the ridden player: OnUpdate passes input to the horse and advances the weapon swing, and
 * OnLateUpdate puts the swing's pose on the arm. Lethal damage, a downed horse or a fall leads
 * through Die to a timed Respawn. The respawning flag ties these together: while it is set, damage
 * and further deaths are ignored and OnUpdate only counts down. A negative m_armPose means there
 * is no pose to apply.
 */
#include "kit/player_controller.h"

#include "kit/checkpoint.h"
#include "kit/damageable.h"
#include "kit/damager.h"
#include "kit/player_input.h"
#include "platform/anim/animation_clip.h"
#include "platform/input/input.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_gait_animator.h"
#include "platform/services/horse/rider_model.h"
#include "platform/services/touch_input.h"

namespace Fieldkit {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

// The rider model's weapon arm, as the strike clip names it.
constexpr const char* k_StrikeArmPath = "Torso/Arm R";

}  // namespace

void PlayerController::OnCreate() {
    s_Instance = this;
    if (!horse) horse = Get<Platform::HorseController>();
    if (!animator) animator = GetInChildren<Platform::HorseGaitAnimator>(true);
    if (!damageable) damageable = Get<Damageable>();
}

void PlayerController::OnDestroy() {
    // A newer controller may have taken over the shared instance, and destroying an older one must
    // not clear it.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void PlayerController::OnStart() {
    if (!horse) Platform::Log::Warning("[PLAYER] The player controller has no horse to ride", this);
    Mount();
    m_startPosition = transform()->position();
    m_startYaw = transform()->eulerAngles().y;
    if (Checkpoint* c = startCheckpoint.Get()) m_checkpoint = c;
    FindStrikeClip();
    // Keeps a repeated OnStart from subscribing twice, which would handle each hit twice.
    if (!m_subscribed) {
        if (Damageable* d = damageable.Get()) d->onTakeDamage.AddListener(this, &PlayerController::OnDamaged);
        if (Platform::HorseController* h = horse.Get())
            h->healthDepleted.Subscribe(this, &PlayerController::OnHorseDown);
        m_subscribed = true;
    }
}

void PlayerController::Mount() {
    Platform::Transform* r = rider.Get();
    Platform::Transform* s = saddle.Get();
    // A transform cannot be its own parent, so a shared rider and saddle is left alone.
    if (!r || !s || r == s) return;
    if (r->parent() != s) r->SetParent(s, false);
    r->SetLocalPosition(Vector3(0.0f));
    r->SetLocalRotation(Math::Identity());
}

void PlayerController::FindStrikeClip() {
    // Cleared first, so that each early return leaves no track and OnLateUpdate does not move the
    // arm.
    m_strikeClip.Reset();
    m_strikeArmTrack = -1;
    const Platform::Transform* r = rider.Get();
    const Platform::RiderModel* model = r ? r->sceneObject()->Get<Platform::RiderModel>() : nullptr;
    Platform::AnimationClip* clip = model ? model->Clip("strike") : nullptr;
    if (!clip) return;
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        const Platform::TransformTrack& t = clip->tracks[i];
        if (t.path == k_StrikeArmPath && t.target == Platform::TrackTarget::Rotation && t.HasEveryValue()) {
            m_strikeClip = clip;
            m_strikeArmTrack = static_cast<int>(i);
            return;
        }
    }
    Platform::Log::Warning("[PLAYER] The rider's strike clip does not turn the weapon arm", this);
}

void PlayerController::SetCheckpoint(Checkpoint* checkpoint) {
    m_checkpoint = checkpoint;
}

Checkpoint* PlayerController::lastCheckpoint() const {
    return m_checkpoint.Get();
}

int PlayerController::strikeDamage() const {
    const Damager* w = weapon.Get();
    const Platform::HorseController* h = horse.Get();
    // UpdateAttack writes the raised damage back to the weapon, so the base is remembered from
    // before the first swing. With base 2 and a bonus of 3 each swing deals 5; reading the weapon
    // again would give 5, 8, 11.
    int base = m_haveWeaponBase ? m_weaponBaseDamage : (w ? w->damage : 0);
    if (h) base += h->settings().attackDamagePerLevel * h->abilities().attack;
    return base;
}

void PlayerController::OnDamaged(Damageable* d) {
    if (respawning) return;
    // A lethal hit goes straight to Die, without the flinch or onHurt.
    if (d && d->currentHitPoints <= 0) {
        Die();
        return;
    }
    m_hurtTime = hurtDuration;
    if (Platform::HorseGaitAnimator* a = animator.Get()) a->Flinch();
    onHurt.Invoke();
}

void PlayerController::OnHorseDown() {
    Die();
}

void PlayerController::Die() {
    if (respawning) return;
    // Set before the calls below, so a Die raised by one of them, or by the horse going down from
    // the same blow, is not counted again.
    respawning = true;
    ++m_deaths;
    m_respawnTime = respawnDelay;
    // Pose 1 makes OnLateUpdate sample the clip's end once and then let go of the arm.
    if (isAttacking()) m_armPose = 1.0f;  // the arm back at rest
    m_attackTime = -1.0f;
    if (Damager* w = weapon.Get()) w->EndStrike();
    // OnUpdate returns early while respawning and sends the horse no new input, so the last one is
    // cleared here.
    if (Platform::HorseController* h = horse.Get()) h->ClearInput();
    if (Platform::HorseGaitAnimator* a = animator.Get()) a->SetDown(true);
    onDeath.Invoke();
}

void PlayerController::Respawn() {
    Vector3 position = m_startPosition;
    float yaw = m_startYaw;
    // An empty checkpoint reference leaves the pose recorded in OnStart.
    if (Checkpoint* c = m_checkpoint.Get()) {
        Platform::Transform* t = c->spawnTransform();
        position = t->position();
        yaw = t->eulerAngles().y;
    }
    if (Platform::HorseController* h = horse.Get()) {
        h->Teleport(position, yaw);
        h->Refill();
    } else {
        transform()->SetPositionAndRotation(position, Math::Euler(0.0f, yaw, 0.0f));
    }
    if (Damageable* d = damageable.Get()) d->ResetDamage();
    m_hurtTime = 0.0f;
    if (Platform::HorseGaitAnimator* a = animator.Get()) a->SetDown(false);
    // Cleared after the move and the reset, so damage reported during them is ignored, but before
    // onRespawn, so its listeners see a living player.
    respawning = false;
    onRespawn.Invoke();
}

void PlayerController::UpdateAttack(bool pressed, float dt) {
    Damager* w = weapon.Get();
    // A press during a swing is dropped, not queued.
    if (pressed && !isAttacking()) {
        m_attackTime = 0.0f;
        if (w) {
            if (!m_haveWeaponBase) {
                m_weaponBaseDamage = w->damage;
                m_haveWeaponBase = true;
            }
            w->damage = strikeDamage();
        }
    }
    if (!isAttacking()) return;
    const float before = m_attackTime;
    m_attackTime += dt;
    if (w) {
        // True only in the frame that crosses strikeStart: with 0.2, a step from 0.19 to 0.21
        // begins the strike. A long frame that also passes strikeEnd begins and ends it in the
        // same call.
        if (before <= strikeStart && m_attackTime > strikeStart) w->BeginStrike();
        if (m_attackTime > strikeEnd) w->EndStrike();
    }
    // The strike clip swings the arm out to the right side and back, stretched over the swing.
    m_armPose = Math::Clamp01(m_attackTime / std::max(attackDuration, 0.01f));
    if (m_attackTime >= attackDuration) {
        m_attackTime = -1.0f;
        if (w) w->EndStrike();
    }
}

void PlayerController::OnLateUpdate() {
    if (m_armPose < 0.0f) return;
    const Platform::AnimationClip* clip = m_strikeClip.Get();
    Platform::Transform* arm = weaponArm.Get();
    if (clip && arm && m_strikeArmTrack >= 0) {
        const Platform::TransformTrack& track = clip->tracks[static_cast<std::size_t>(m_strikeArmTrack)];
        arm->SetLocalRotation(track.SampleRotation(m_armPose * clip->length));
    }
    // The final pose is applied once before the arm is released.
    if (m_armPose >= 1.0f) m_armPose = -1.0f;
}

void PlayerController::OnUpdate() {
    const float dt = Platform::Time::deltaTime();
    m_hurtTime = std::max(0.0f, m_hurtTime - dt);
    PlayerInput* input = PlayerInput::Instance();
    const bool blocked = respawning || m_hurtTime > 0.0f;
    // Written before the input is read below and before the early returns, so it also holds while
    // the player is down.
    if (input) input->playerControllerInputBlocked = blocked;
    Platform::HorseController* h = horse.Get();

    if (respawning) {
        if (dt > 0.0f) m_respawnTime -= dt;
        if (m_respawnTime <= 0.0f) Respawn();
        return;
    }
    if (transform()->position().y < fallRespawnHeight) {
        Die();
        return;
    }
    // Falls and respawns are handled above, so they work without a horse; steering and attacks do
    // not.
    if (!h) return;
    // The sprint and walk buttons are read directly from TouchInput, not through PlayerInput, so
    // blocking and lost control must be checked here.
    const bool live = input && !blocked && input->HaveControl();
    const Vector2 move = input ? input->MoveInput() : Vector2(0.0f);
    const bool sprint = live && !sprintButton.empty() && Platform::TouchInput::GetButton(sprintButton);
    const bool walk = live && !walkButton.empty() && Platform::TouchInput::GetButton(walkButton);
    h->SetInput(move, sprint, walk, input && input->JumpInput());
    // Called without a press too, so a swing already under way goes on while the player is hurt.
    UpdateAttack(input && input->Attack(), dt);
}

}  // namespace Fieldkit

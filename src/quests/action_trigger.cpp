/*
 * Runs one use of a trigger as a routine: optional attack animation, a wait of useTime, the
 * action, then any downtime. In this class both actions end in DoActionFor, which sends the
 * message. The collider's enabled flag is the availability record: SetAvailability writes it and
 * IsAvailable reads it.
 */
#include "quests/action_trigger.h"

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/invoke.h"
#include "platform/scene/scene_object.h"
#include "platform/services/message_system.h"
#include "quests/goal_ai.h"

namespace Rampart {

Platform::Routine ActionTrigger::UseBy(GoalAI* user) {
    // The user may be destroyed during the wait; the Ref then gives null instead of a dangling
    // pointer.
    Platform::Ref<GoalAI> who = user;
    if (playAttackAnimation && user)
        if (auto* animator = user->sceneObject()->Get<Platform::Animator>()) animator->SetTrigger("Attack");
    co_await Platform::WaitSeconds(useTime);
    DoAction(who.Get());
    EndUse();
}

Platform::Routine ActionTrigger::UseByObject(Platform::SceneObject* user) {
    Platform::Ref<Platform::SceneObject> who = user;
    if (playAttackAnimation && user)
        if (auto* animator = user->GetInChildren<Platform::Animator>()) animator->SetTrigger("Attack");
    co_await Platform::WaitSeconds(useTime);
    DoActionFor(who.Get());
    EndUse();
}

void ActionTrigger::EndUse() {
    // Without downtime the trigger stays usable at once; with it, it goes off now and returns
    // after `downtime` seconds.
    if (hasDowntime) {
        SetAvailability(false);
        Platform::Invoke(
            this, [this] { MakeAvailable(); }, downtime, "MakeAvailable");
    }
}

void ActionTrigger::DoAction(GoalAI* user) {
    // The call is virtual, so a subclass that overrides only DoActionFor serves both kinds of
    // user.
    DoActionFor(user ? user->sceneObject() : nullptr);
}

void ActionTrigger::DoActionFor(Platform::SceneObject* user) {
    Platform::MessageSystem::Send(user, message, parameter);
}

void ActionTrigger::SetAvailability(bool value) {
    for (auto* renderer : sceneObject()->GetAllInChildren<Platform::Renderer>(true))
        renderer->SetEnabled(value);
    if (auto* collider = sceneObject()->Get<Platform::Collider>()) collider->SetEnabled(value);
}

bool ActionTrigger::IsAvailable() const {
    auto* collider = sceneObject()->Get<Platform::Collider>();
    return collider && collider->enabled();
}

}  // namespace Rampart

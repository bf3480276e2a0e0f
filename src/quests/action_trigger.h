#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace Rampart {

class GoalAI;

// A usable object of the open world: a trigger volume that, when a character uses it, plays the
// user's attack animation if asked, waits, does its action (by default a quest message such as
// "Get" "Coin") and may switch itself off for a while. Its scene object's name is the target
// name that quest steps refer to.
class ActionTrigger : public Platform::Component {
public:
    bool playAttackAnimation = false;
    float useTime = 1.0f;
    bool hasDowntime = false;
    float downtime = 2.0f;
    std::string message;
    std::string parameter;

    // One use by `user`, as a routine.
    Platform::Routine UseBy(GoalAI* user);
    virtual void DoAction(GoalAI* user);
    // The same use by any character (the ridden player): the action is done for its object.
    Platform::Routine UseByObject(Platform::SceneObject* user);
    virtual void DoActionFor(Platform::SceneObject* user);

    void MakeAvailable() { SetAvailability(true); }
    void MakeUnavailable() { SetAvailability(false); }
    // Shows or hides every renderer of the object and its children and switches the collider.
    void SetAvailability(bool value);
    // Whether the trigger's own collider is enabled (a trigger on downtime is not).
    bool IsAvailable() const;

private:
    void EndUse();
};

}  // namespace Rampart

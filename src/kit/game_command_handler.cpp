/*
 * Filters incoming commands through the one-shot and cool-down rules, then runs the derived
 * class's action now or later.
 */
#include "kit/game_command_handler.h"

#include "kit/game_command_receiver.h"
#include "platform/scene/errors.h"
#include "platform/scene/invoke.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace Fieldkit {

void GameCommandHandler::OnCreate() {
    auto* receiver = Get<GameCommandReceiver>();
    if (!receiver)
        throw Platform::MissingReferenceError(TypeName() + " on \"" + sceneObject()->name +
                                              "\" needs a GameCommandReceiver on the same object");
    receiver->Register(interactionType, this);
}

void GameCommandHandler::OnInteraction() {
    if (isOneShot && isTriggered) return;
    isTriggered = true;
    if (coolDown > 0.0f) {
        const float now = Platform::Time::time();
        // Written as a negation so that a command exactly at the limit is still refused.
        if (!(now > startTime + coolDown)) return;
        // The cool-down counts from the delayed action. With a delay of 1 and a cool-down of 2, a
        // command at 10 stores 11, and the next is accepted only after 13.
        startTime = now + startDelay;
    }
    ExecuteInteraction();
}

void GameCommandHandler::ExecuteInteraction() {
    if (startDelay > 0.0f)
        Platform::Invoke(
            this, [this] { PerformInteraction(); }, startDelay, "PerformInteraction");
    else
        PerformInteraction();
}

}  // namespace Fieldkit

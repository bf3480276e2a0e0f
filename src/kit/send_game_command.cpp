/*
 * Sends one command to a receiver, subject to the one-shot and cool-down limits, then plays the
 * optional sound at once or after a delay.
 */
#include "kit/send_game_command.h"

#include "kit/game_command_receiver.h"
#include "platform/scene/invoke.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"

namespace Fieldkit {

void SendGameCommand::Send() {
    if (oneShot && isTriggered) return;
    const float now = Platform::Time::time();
    if (now - lastSendTime < coolDown) return;
    GameCommandReceiver* receiver = interactiveObject.Get();
    if (!receiver) {
        Platform::Log::Error(TypeName() + " has no receiver to send " + ToString(interactionType) + " to",
                             this);
        return;
    }
    // Recorded only once a receiver is found, so a failed send uses up neither limit, and before
    // Receive, so a one-shot stays single even if a handler calls Send again.
    isTriggered = true;
    lastSendTime = now;
    receiver->Receive(interactionType);

    if (!onSendAudio) return;
    if (audioDelay > 0.0f) {
        Platform::Invoke(
            this,
            [audio = onSendAudio] {
                if (audio) audio->Play();
            },
            audioDelay);
    } else {
        onSendAudio->Play();
    }
}

}  // namespace Fieldkit

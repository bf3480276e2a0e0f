/*
 * Starts the cutscene when the chosen object enters and schedules the finish event for one
 * duration later. The play event and the entered flag don't depend on a director being set, but
 * the finish event does.
 */
#include "cutscenes/timeline_trigger_zone.h"

#include "platform/physics/collider.h"
#include "platform/scene/invoke.h"

namespace Rampart {

void TimelineTriggerZone::OnTriggerEnter(Platform::Collider& other) {
    Platform::SceneObject* who = other.sceneObject();
    if (!who || who != triggeringObject.Get()) return;
    if (triggerType == TriggerType::Once && m_AlreadyTriggered) return;
    OnDirectorPlay.Invoke();
    Platform::CutsceneDirector* cutscene = director.Get();
    if (cutscene) {
        // Entering again restarts the cutscene from its start, and its end is counted anew.
        if (cutscene->state() != Platform::PlayState::Stopped) cutscene->Stop();
        // Drops a finish still pending from an earlier entry, which would otherwise fire partway
        // through the new run.
        Platform::CancelInvoke(this, "FinishInvoke");
        cutscene->Play();
    }
    m_AlreadyTriggered = true;
    if (cutscene) Platform::Invoke(this, "FinishInvoke", static_cast<float>(cutscene->duration()));
}

void TimelineTriggerZone::FinishInvoke() {
    OnDirectorFinish.Invoke();
}

}  // namespace Rampart

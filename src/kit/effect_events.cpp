/*
 * Resolves event names to indices and finds particle systems once at start, so that firing an
 * event needs only a hash lookup and a pass over its targets. An event fired before OnStart has
 * built the lookup is reported as not found.
 */
#include "kit/effect_events.h"

#include "platform/scene/errors.h"
#include "platform/scene/log.h"

namespace Fieldkit {

void EffectEvents::OnStart() {
    Platform::Animator* animator = Get<Platform::Animator>();
    if (!animator) throw Platform::MissingReferenceError("EffectEvents requires an animator!");
    m_Animator = animator;
    Platform::SceneLinkedStateBehaviour<EffectEvents>::Initialise(*animator, this);

    // Indices are stored instead of pointers, so reordering events afterwards would make names
    // fire the wrong entry.
    m_EventLookup.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        m_EventLookup[Platform::Animator::StringToHash(events[i].eventName)] = i;
        for (EventTarget& target : events[i].targets) {
            Platform::SceneObject* object = target.sceneObject.Get();
            target.particlesystem = object ? object->GetInChildren<Platform::ParticleSystem>(true) : nullptr;
        }
    }
}

void EffectEvents::PlayEvent(const std::string& eventName, bool inverted) {
    const auto found = m_EventLookup.find(Platform::Animator::StringToHash(eventName));
    // The index is checked again because the events list is public and may have shrunk since the
    // lookup was built.
    if (found == m_EventLookup.end() || found->second >= events.size()) {
        Platform::Log::Error("Couldn't find event " + eventName + " in this EffectEvents", sceneObject());
        return;
    }
    for (EventTarget& target : events[found->second].targets) {
        Platform::SceneObject* object = target.sceneObject.Get();
        if (!object) continue;
        // Inverting flips the configured state: true with inverted gives false and hides the
        // object, while false with inverted shows it.
        const bool show = target.state != inverted;
        object->SetActive(show);
        if (!show) continue;
        if (Platform::ParticleSystem* particles = target.particlesystem.Get()) {
            // Rewinding first makes a repeated event replay the effect from its beginning, even if
            // it is still running.
            particles->SetTime(0.0f);
            particles->Play(true);
        }
    }
}

}  // namespace Fieldkit

#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

// One object an effect event switches: shown when `state` is true (hidden when false), the other
// way round when the event is fired inverted.
struct EventTarget {
    Platform::Ref<Platform::SceneObject> sceneObject;
    bool state = true;
    // Found on the first frame in the object or below it (inactive ones included).
    Platform::Ref<Platform::ParticleSystem> particlesystem;
};

struct EventData {
    std::string eventName;
    std::vector<EventTarget> targets;
};

// Named effect events of an animated character, fired by name (usually by its animator's states
// through EffectStateMachineBehavior). An event switches its objects on or off and restarts the
// particles of those it shows.
class EffectEvents : public Platform::Component {
public:
    std::vector<EventData> events;

    void PlayEvent(const std::string& eventName, bool inverted);
    // The not-inverted form, for calls configured in content.
    void PlayEventNamed(const std::string& eventName) { PlayEvent(eventName, false); }

    // Links the animator's state behaviours to this component and builds the lookup; without an
    // animator on the object it raises an error and builds nothing.
    void OnStart() override;

private:
    // Events by the hash of their name (index into `events`); a later name replaces an earlier one.
    std::map<int, std::size_t> m_EventLookup;
    Platform::Ref<Platform::Animator> m_Animator;
};

}  // namespace Fieldkit

#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Fieldkit {

// The kit's player character, reduced to what watchers of the player need: the registered
// instance and whether it is respawning. The newest instance registers; a destroyed one counts as
// none.
class PlayerController : public Platform::Component {
public:
    // True while the character is being put back after a death: watchers ignore it then.
    bool respawning = false;

    static PlayerController* instance() { return s_Instance.Get(); }

    void OnCreate() override { s_Instance = this; }
    void OnDestroy() override {
        if (s_Instance.Get() == this) s_Instance.Reset();
    }

private:
    static inline Platform::Ref<PlayerController> s_Instance;
};

}  // namespace Fieldkit

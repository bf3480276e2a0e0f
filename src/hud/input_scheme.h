#pragma once

#include "platform/scene/component.h"

namespace Rampart {

// One way of playing (touch, or mouse and keyboard). A switcher keeps exactly one enabled.
class InputScheme : public Platform::Component {
public:
    // The player is using this scheme now.
    virtual bool shouldActivate() const = 0;
    virtual bool isDefault() const = 0;
    virtual void Activate(InputScheme* /*previousScheme*/) {
        if (!enabled()) SetEnabled(true);
    }
    virtual void Deactivate(InputScheme* /*nextScheme*/) {
        if (enabled()) SetEnabled(false);
    }
};

}  // namespace Rampart

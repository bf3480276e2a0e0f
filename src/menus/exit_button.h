#pragma once

#include "platform/ui/button.h"

namespace Rampart {

// A button that quits the application when clicked. The game always runs as an application, so
// the button switches its own object off as soon as it is created and never shows in play.
class ExitButton : public Platform::Button {
public:
    void OnCreate() override;
};

}  // namespace Rampart

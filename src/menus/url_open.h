#pragma once

#include <string>

#include "platform/scene/component.h"

namespace Rampart {

// Opens a web page in the device's browser; the address comes from the button's binding. Only
// http and https addresses are handed on.
class UrlOpen : public Platform::Component {
public:
    void OpenUrl(const std::string& url);
};

}  // namespace Rampart

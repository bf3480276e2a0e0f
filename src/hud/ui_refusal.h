#pragma once

#include <string>

#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"

namespace Rampart {

// Runs a handler's call into the interface; a refusal (the interface is in a state where the call
// is not legal) ends the handler with a warning instead of unwinding through the input events.
template <class F>
void EndHandlerOnRefusal(const Platform::Object* context, F&& call) {
    try {
        call();
    } catch (const Platform::InvalidOperationError& refusal) {
        Platform::Log::Warning(std::string("[UI] ") + refusal.what(), context);
    }
}

}  // namespace Rampart

// Registration of the key codes, so that components can have configurable keys; content names
// them by their key names ("space", "left shift", "mouse 0").

#include "platform/input/key_code.h"
#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Platform::KeyCode) {
    for (std::size_t i = 0; i < Platform::kKeyCodeCount; ++i) {
        const auto key = static_cast<Platform::KeyCode>(i);
        type.Value(Platform::KeyName(key).data(), key);  // the names are literals, so terminated
    }
}

// Registration of the input settings records, so that the project settings and the inspector
// can read and show them. The names match the input settings' own JSON form (keys by their
// lower-case names), so either reader takes the same text.

#include "platform/input/input_settings.h"
#include "platform/input/key_code.h"
#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Platform::KeyCode) {
    for (std::size_t i = 0; i < Platform::kKeyCodeCount; ++i) {
        const auto key = static_cast<Platform::KeyCode>(i);
        type.Value(Platform::KeyName(key).data(), key);  // the names are literals, so terminated
    }
}

PLATFORM_REFLECT(Platform::InputAxisType) {
    type.Value("keyOrButton", Self::KeyOrButton).Value("mouseMovement", Self::MouseMovement);
}

PLATFORM_REFLECT(Platform::MouseAxis) {
    type.Value("x", Self::X).Value("y", Self::Y).Value("wheel", Self::Wheel);
}

PLATFORM_REFLECT(Platform::InputAxis) {
    type.Field("name", &Self::name)
        .Field("type", &Self::type)
        .Field("negativeButton", &Self::negativeButton)
        .Field("positiveButton", &Self::positiveButton)
        .Field("altNegativeButton", &Self::altNegativeButton)
        .Field("altPositiveButton", &Self::altPositiveButton)
        .Field("gravity", &Self::gravity)
        .Field("sensitivity", &Self::sensitivity)
        .Field("dead", &Self::dead)
        .Field("snap", &Self::snap)
        .Field("invert", &Self::invert)
        .Field("axis", &Self::axis);
}

PLATFORM_REFLECT(Platform::InputSettings) {
    type.Field("axes", &Self::axes);
}

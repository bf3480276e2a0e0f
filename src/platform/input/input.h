#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/input_settings.h"
#include "platform/input/input_source.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/scene/math.h"

namespace Platform {

class InputSystem;

// The current world's input, as sampled at the start of this frame (see InputSystem). Reads
// before the world has an input system, or without a world, see nothing held.
class Input {
public:
    // The device's back key.
    static constexpr KeyCode kBackKey = KeyCode::Escape;

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name ("space", "left shift", "1"); an unknown name throws ArgumentError.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    static bool mousePresent();
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // Throws IndexOutOfRangeError outside 0..touchCount()-1.
    static const Touch& GetTouch(int index);
    static std::span<const Touch> touches();
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);
    // Characters typed this frame (UTF-8).
    static const std::string& inputString();

    // Setup of the current world's input (creates its input system).
    static InputSystem& System();
    static void SetSettings(InputSettings settings);
    static void SetSource(std::unique_ptr<IInputSource> source);
};

}  // namespace Platform

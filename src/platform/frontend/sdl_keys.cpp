/*
 * Translates SDL's keyboard and controller codes into the engine's KeyCode, so that
 * DeviceInput::Handle can treat both as key presses. The functions are stateless lookups, and a
 * code without a counterpart gives KeyCode::None, which SetKey drops. Controller buttons borrow
 * keyboard keys, so code that reads a key cannot tell which device pressed it.
 */
#include "platform/frontend/sdl_keys.h"

namespace Platform {

// Keycodes follow the keyboard layout, not the physical position: where the unshifted number row
// types symbols, those keys miss the digit range below. Runs that are consecutive in SDL are
// mapped by offset, and the rest go through the switch.
KeyCode KeyFromSdl(SDL_Keycode key) {
    // SDLK_c lies 2 past SDLK_a and so becomes KeyCode::A + 2. This and the next three ranges need
    // the KeyCode members to stand in the same unbroken order as SDL's; a member inserted inside a
    // run would shift the keys after it.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(key - SDLK_0));
    // The run ends at F12, as SDL numbers F13 and up separately; those keys come out as None.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
    // Starts at 1 because SDL places KP_0 after KP_9; zero therefore has its own case in the
    // switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + static_cast<int>(key - SDLK_KP_1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        default:
            return KeyCode::None;
    }
}

// The pad gives the same arrow keys that StickToArrows drives from the left stick. The triggers
// have no case here because SDL reports them as axes, which Handle stores in m_axes[4] and
// m_axes[5].
KeyCode KeyFromControllerButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::LeftControl;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::LeftAlt;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::P;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::LeftShift;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::RightShift;
        default:
            return KeyCode::None;
    }
}

// Handle calls this after KeyFromControllerButton for each press and release, so A sets Space and
// Return together and clears both. For other buttons None turns the second SetKey call into a
// no-op.
KeyCode SecondKeyFromControllerButton(SDL_GameControllerButton button) {
    return button == SDL_CONTROLLER_BUTTON_A ? KeyCode::Return : KeyCode::None;
}

}  // namespace Platform

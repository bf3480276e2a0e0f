#pragma once

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include "platform/input/key_code.h"

namespace Platform {

// The engine key for an SDL key, or None for keys the game has no name for.
KeyCode KeyFromSdl(SDL_Keycode key);
// The engine key a game controller button acts as: A jumps and confirms, B goes back, X and Y
// fire, Start pauses, the pad moves the selection.
KeyCode KeyFromControllerButton(SDL_GameControllerButton button);
// A second key for the same button (A is both jump and confirm), or None.
KeyCode SecondKeyFromControllerButton(SDL_GameControllerButton button);

}  // namespace Platform

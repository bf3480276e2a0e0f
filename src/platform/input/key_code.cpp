/*
 * Maps key codes to their text names and back through one table indexed by the enum's value, so
 * both directions agree by construction.
 */
#include "platform/input/key_code.h"

#include <array>

namespace Platform {

namespace {

// The order must follow KeyCode exactly: "space" is at index 5 because KeyCode::Space is 5. Too
// many names fail to compile and too few trip the assertion below, but two swapped names go
// unnoticed.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "none",       "backspace",   "tab",       "return",     "escape",   "space",     "delete",   "insert",
    "home",       "end",         "page up",   "page down",  "up",       "down",      "right",    "left",
    "0",          "1",           "2",         "3",          "4",        "5",         "6",        "7",
    "8",          "9",           "a",         "b",          "c",        "d",         "e",        "f",
    "g",          "h",           "i",         "j",          "k",        "l",         "m",        "n",
    "o",          "p",           "q",         "r",          "s",        "t",         "u",        "v",
    "w",          "x",           "y",         "z",          "[0]",      "[1]",       "[2]",      "[3]",
    "[4]",        "[5]",         "[6]",       "[7]",        "[8]",      "[9]",       "enter",    "[+]",
    "[-]",        "[*]",         "[/]",       "[.]",        "f1",       "f2",        "f3",       "f4",
    "f5",         "f6",          "f7",        "f8",         "f9",       "f10",       "f11",      "f12",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "left cmd", "right cmd",
    ",",          ".",           "/",         "\\",         "-",        "=",         ";",        "'",
    "[",          "]",           "`",         "mouse 0",    "mouse 1",  "mouse 2",   "mouse 3",  "mouse 4",
    "mouse 5",    "mouse 6",
};

// Every key has a name: a missing entry would leave the last one empty.
static_assert(kNames.back() == "mouse 6");

}  // namespace

// Values past the table, KeyCode::Count among them, read as "none" too. Each name is a whole
// string literal, and the key code registration relies on that terminator.
std::string_view KeyName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view("none");
}

// The match is exact, including case and spaces. "none" is found and gives KeyCode::None, whereas
// an unknown name gives nullopt, so callers can tell the two apart.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace Platform

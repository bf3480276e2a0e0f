/*
 * Converts input settings between JSON and InputAxis entries. Reading is strict: unknown members,
 * wrong types and unknown keys end in Fail(), which throws with the path of the offending value,
 * so a caller gets complete settings or none. Axes and buttons are separate lists in the JSON but
 * share one list in InputSettings; the writer uses IsButton() to sort them apart again. The
 * defaults in ReadAxis and ReadButton, the test in IsButton and the members written have to stay
 * in step for settings to survive a round trip.
 */
#include "platform/input/input_settings_json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/errors.h"

namespace Platform {

namespace {

using nlohmann::json;

// Marks a button: ReadButton sets it as gravity and sensitivity, and IsButton looks for exactly
// this value.
constexpr float kInstant = 1000.0f;

// The path leads to the value at fault, as in "axes[2].gravity: expected a number". Being
// noreturn, it lets callers use the value right after their check.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw ArgumentError(path + ": " + problem, path);
}

KeyCode ReadKey(const json& v, const std::string& path) {
    if (!v.is_string()) Fail(path, "expected a key name");
    const auto& name = v.get_ref<const std::string&>();
    // An empty name means no key, which is also how the writer stores an unset one.
    if (name.empty()) return KeyCode::None;
    const auto key = KeyFromName(name);
    if (!key) Fail(path, "unknown key '" + name + "'");
    return *key;
}

float ReadFloat(const json& v, const std::string& path) {
    if (!v.is_number()) Fail(path, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < 0.0) Fail(path, "expected a finite number of at least 0");
    return static_cast<float>(d);
}

bool ReadBool(const json& v, const std::string& path) {
    if (!v.is_boolean()) Fail(path, "expected true or false");
    return v.get<bool>();
}

// Looked up ahead of the other members, so a nameless entry is reported as that first. The member
// loops then skip "name".
std::string ReadName(const json& j, const std::string& path) {
    const auto n = j.find("name");
    if (n == j.end()) Fail(path + ".name", "missing");
    if (!n->is_string() || n->get_ref<const std::string&>().empty())
        Fail(path + ".name", "expected a non-empty name");
    return n->get<std::string>();
}

InputAxis ReadAxis(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object");
    InputAxis a;
    a.name = ReadName(j, path);
    // Defaults for an axis in JSON: a ramp of a third of a second with snap. They differ from
    // those of InputAxis itself, so a member left out here does not mean the struct's default.
    a.gravity = 3.0f;
    a.sensitivity = 3.0f;
    a.snap = true;
    // Source and axis are only collected in the loop and combined after it, because the meaning of
    // "axis" depends on "source" and the two may arrive in either order.
    int axis = 0;
    std::string source = "Buttons";
    for (const auto& [key, v] : j.items()) {
        const std::string at = path + "." + key;
        if (key == "name") continue;
        if (key == "negativeButton")
            a.negativeButton = ReadKey(v, at);
        else if (key == "positiveButton")
            a.positiveButton = ReadKey(v, at);
        else if (key == "altNegativeButton")
            a.altNegativeButton = ReadKey(v, at);
        else if (key == "altPositiveButton")
            a.altPositiveButton = ReadKey(v, at);
        else if (key == "gravity")
            a.gravity = ReadFloat(v, at);
        else if (key == "sensitivity")
            a.sensitivity = ReadFloat(v, at);
        else if (key == "dead")
            a.dead = ReadFloat(v, at);
        else if (key == "snap")
            a.snap = ReadBool(v, at);
        else if (key == "invert")
            a.invert = ReadBool(v, at);
        else if (key == "source") {
            // A source that is not a string becomes empty text and so fails the same check as an
            // unknown word.
            source = v.is_string() ? v.get<std::string>() : std::string();
            if (source != "Buttons" && source != "MouseMovement" && source != "Wheel" && source != "Joystick")
                Fail(at, "unknown source '" + source + "' (Buttons, MouseMovement, Wheel or Joystick)");
        } else if (key == "axis") {
            if (!v.is_number_integer() || (v.get<int64_t>() != 0 && v.get<int64_t>() != 1))
                Fail(at, "expected 0 (x) or 1 (y)");
            axis = static_cast<int>(v.get<int64_t>());
        } else {
            // Refusing unknown members turns a misspelling such as "gravty" into an error instead
            // of a silently used default.
            Fail(at, "unknown member");
        }
    }
    // "Buttons" needs no branch, since the type already starts as KeyOrButton. For "Wheel" a given
    // "axis" is checked but has no effect.
    if (source == "MouseMovement") {
        a.type = InputAxisType::MouseMovement;
        a.axis = axis == 0 ? MouseAxis::X : MouseAxis::Y;
    } else if (source == "Wheel") {
        a.type = InputAxisType::MouseMovement;
        a.axis = MouseAxis::Wheel;
    } else if (source == "Joystick") {
        a.type = InputAxisType::Joystick;
        a.axis = axis == 0 ? MouseAxis::X : MouseAxis::Y;
    }
    return a;
}

// A button becomes one entry per two keys: the name is held while any of them is.
void ReadButton(const json& j, const std::string& path, std::vector<InputAxis>& out) {
    if (!j.is_object()) Fail(path, "expected an object");
    InputAxis a;
    a.name = ReadName(j, path);
    a.gravity = kInstant;
    a.sensitivity = kInstant;
    std::vector<KeyCode> keys;
    for (const auto& [key, v] : j.items()) {
        const std::string at = path + "." + key;
        if (key == "name") continue;
        if (key != "keys") Fail(at, "unknown member");
        if (!v.is_array()) Fail(at, "expected a list of key names");
        for (std::size_t i = 0; i < v.size(); ++i)
            keys.push_back(ReadKey(v[i], at + "[" + std::to_string(i) + "]"));
    }
    // A button without keys still gets one entry, so its name stays in the settings.
    if (keys.empty()) keys.push_back(KeyCode::None);
    // An entry has room for two keys. Three keys A, B, C give two entries of the same name, A with
    // B and C with None.
    for (std::size_t i = 0; i < keys.size(); i += 2) {
        InputAxis e = a;
        e.positiveButton = keys[i];
        e.altPositiveButton = i + 1 < keys.size() ? keys[i + 1] : KeyCode::None;
        out.push_back(e);
    }
}

// True when the entry holds nothing that a "buttons" item could not express; with any other value
// it has to be written as an axis. Exact float comparison works because 1000 is stored exactly and
// the values are assigned, not computed.
bool IsButton(const InputAxis& a) {
    return a.type == InputAxisType::KeyOrButton && a.negativeButton == KeyCode::None &&
           a.altNegativeButton == KeyCode::None && a.gravity == kInstant && a.sensitivity == kInstant &&
           a.dead == InputAxis{}.dead && !a.snap && !a.invert;
}

// Calls `read` with each item and its path, such as "buttons[0]". A missing member counts as an
// empty list, whereas one of another type is an error.
template <class F>
void ForItems(const json& input, const char* member, F&& read) {
    const auto list = input.find(member);
    if (list == input.end()) return;
    if (!list->is_array()) Fail(member, "expected a list");
    for (std::size_t i = 0; i < list->size(); ++i)
        read((*list)[i], std::string(member) + "[" + std::to_string(i) + "]");
}

}  // namespace

InputSettings ReadInputSettings(const json& input) {
    if (!input.is_object()) Fail("input", "expected an object with \"axes\" and \"buttons\"");
    // Checked before the lists are read, so a misspelt list name is reported instead of its
    // content being skipped.
    for (const auto& [key, v] : input.items())
        if (key != "axes" && key != "buttons") Fail(key, "unknown member (expected axes and buttons)");
    InputSettings s;
    // Axes go in before buttons whatever their order in the JSON.
    ForItems(input, "axes",
             [&](const json& j, const std::string& path) { s.axes.push_back(ReadAxis(j, path)); });
    ForItems(input, "buttons", [&](const json& j, const std::string& path) { ReadButton(j, path, s.axes); });
    return s;
}

// Inverse of ReadInputSettings. Entries keep their order within each list, but reading the result
// back puts all axes ahead of the buttons.
json WriteInputSettings(const InputSettings& settings) {
    json axes = json::array(), buttons = json::array();
    for (const InputAxis& a : settings.axes) {
        if (IsButton(a)) {
            json keys = json::array();
            // Unset keys are left out. A button that was split over several entries is written as
            // several items of one name, which read back as the same entries.
            for (KeyCode k : {a.positiveButton, a.altPositiveButton})
                if (k != KeyCode::None) keys.push_back(std::string(KeyName(k)));
            buttons.push_back({{"name", a.name}, {"keys", std::move(keys)}});
            continue;
        }
        json j;
        j["name"] = a.name;
        // No "source" is written for keys, because the reader assumes "Buttons" when it is absent.
        if (a.type == InputAxisType::KeyOrButton) {
            j["negativeButton"] =
                a.negativeButton == KeyCode::None ? "" : std::string(KeyName(a.negativeButton));
            j["positiveButton"] =
                a.positiveButton == KeyCode::None ? "" : std::string(KeyName(a.positiveButton));
            j["altNegativeButton"] =
                a.altNegativeButton == KeyCode::None ? "" : std::string(KeyName(a.altNegativeButton));
            j["altPositiveButton"] =
                a.altPositiveButton == KeyCode::None ? "" : std::string(KeyName(a.altPositiveButton));
        } else if (a.type == InputAxisType::Joystick) {
            j["source"] = "Joystick";
            j["axis"] = a.axis == MouseAxis::Y ? 1 : 0;
        } else if (a.axis == MouseAxis::Wheel) {
            // The wheel has no "axis" member; the source alone tells the reader which movement is
            // meant.
            j["source"] = "Wheel";
        } else {
            j["source"] = "MouseMovement";
            j["axis"] = a.axis == MouseAxis::Y ? 1 : 0;
        }
        // Written even at default values, because the reader's defaults are not those of
        // InputAxis: a gravity of 1000 left out would come back as 3.
        j["gravity"] = a.gravity;
        j["sensitivity"] = a.sensitivity;
        j["dead"] = a.dead;
        j["snap"] = a.snap;
        j["invert"] = a.invert;
        axes.push_back(std::move(j));
    }
    return json{{"axes", std::move(axes)}, {"buttons", std::move(buttons)}};
}

}  // namespace Platform

#include "platform/input/input_settings_json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/errors.h"

namespace Platform {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw ArgumentError(path + ": " + problem, path);
}

KeyCode ReadKey(const json& v, const std::string& path) {
    if (!v.is_string()) Fail(path, "expected a key name");
    const auto& name = v.get_ref<const std::string&>();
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

InputAxis ReadAxis(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object");
    InputAxis a;
    for (const auto& [key, v] : j.items()) {
        const std::string at = path + "." + key;
        if (key == "type") {
            const std::string type = v.is_string() ? v.get<std::string>() : std::string();
            if (type == "mouseMovement")
                a.type = InputAxisType::MouseMovement;
            else if (type == "keyOrButton")
                a.type = InputAxisType::KeyOrButton;
            else
                Fail(at, "unknown type '" + type + "'");
        } else if (key == "name") {
            if (!v.is_string() || v.get_ref<const std::string&>().empty())
                Fail(at, "expected a non-empty name");
            a.name = v.get<std::string>();
        } else if (key == "negativeButton") {
            a.negativeButton = ReadKey(v, at);
        } else if (key == "positiveButton") {
            a.positiveButton = ReadKey(v, at);
        } else if (key == "altNegativeButton") {
            a.altNegativeButton = ReadKey(v, at);
        } else if (key == "altPositiveButton") {
            a.altPositiveButton = ReadKey(v, at);
        } else if (key == "gravity") {
            a.gravity = ReadFloat(v, at);
        } else if (key == "sensitivity") {
            a.sensitivity = ReadFloat(v, at);
        } else if (key == "dead") {
            a.dead = ReadFloat(v, at);
        } else if (key == "snap") {
            a.snap = ReadBool(v, at);
        } else if (key == "invert") {
            a.invert = ReadBool(v, at);
        } else if (key == "axis") {
            const std::string s = v.is_string() ? v.get<std::string>() : std::string();
            if (s == "x")
                a.axis = MouseAxis::X;
            else if (s == "y")
                a.axis = MouseAxis::Y;
            else if (s == "wheel")
                a.axis = MouseAxis::Wheel;
            else
                Fail(at, "expected \"x\", \"y\" or \"wheel\"");
        } else {
            Fail(at, "unknown member");
        }
    }
    if (a.name.empty()) Fail(path + ".name", "missing");
    return a;
}

const char* AxisName(MouseAxis a) {
    switch (a) {
        case MouseAxis::X:
            return "x";
        case MouseAxis::Y:
            return "y";
        case MouseAxis::Wheel:
            return "wheel";
    }
    return "x";
}

}  // namespace

InputSettings ReadInputSettings(const json& input) {
    if (!input.is_object()) Fail("input", "expected an object with \"axes\"");
    for (const auto& [key, v] : input.items())
        if (key != "axes") Fail(key, "unknown member");
    const auto axes = input.find("axes");
    if (axes == input.end()) Fail("axes", "missing");
    if (!axes->is_array()) Fail("axes", "expected a list");
    InputSettings s;
    for (std::size_t i = 0; i < axes->size(); ++i)
        s.axes.push_back(ReadAxis((*axes)[i], "axes[" + std::to_string(i) + "]"));
    return s;
}

json WriteInputSettings(const InputSettings& settings) {
    json axes = json::array();
    for (const InputAxis& a : settings.axes) {
        json j;
        j["name"] = a.name;
        if (a.type == InputAxisType::MouseMovement) {
            j["type"] = "mouseMovement";
            j["axis"] = AxisName(a.axis);
        } else {
            j["type"] = "keyOrButton";
            j["negativeButton"] = std::string(KeyName(a.negativeButton));
            j["positiveButton"] = std::string(KeyName(a.positiveButton));
            j["altNegativeButton"] = std::string(KeyName(a.altNegativeButton));
            j["altPositiveButton"] = std::string(KeyName(a.altPositiveButton));
        }
        j["gravity"] = a.gravity;
        j["sensitivity"] = a.sensitivity;
        j["dead"] = a.dead;
        j["snap"] = a.snap;
        j["invert"] = a.invert;
        axes.push_back(std::move(j));
    }
    return json{{"axes", std::move(axes)}};
}

}  // namespace Platform

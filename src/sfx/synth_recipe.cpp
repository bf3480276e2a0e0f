/*
 * Turns JSON text into checked synthesiser settings. The text is parsed into a tree, which is then
 * read field by field, with each reader handed the path of its value so that a failed check can
 * name the place. The first problem throws, so a caller gets a complete recipe or none. List
 * lengths are checked before their items are read, and the total rendering cost last, once both
 * layers and duration are known.
 */
#include "sfx/synth_recipe.h"

#include <array>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sfx/tone_synth.h"

namespace Tonekit {

namespace {

using nlohmann::json;

// ReadEnum casts an index in this table straight to OscType, so the order must follow the enum:
// "Saw" sits at index 3 and OscType::Saw is 3.
constexpr std::array<std::string_view, 7> kOscNames = {"Sin",      "Tan", "Square", "Saw",
                                                       "Triangle", "PWM", "Random"};
// The order must follow FilterType for the same reason.
constexpr std::array<std::string_view, 6> kFilterNames = {"PassThru", "Highpass", "Lowpass",
                                                          "Bandpass", "Bandstop", "Allpass"};

template <std::size_t N>
std::string NameList(const std::array<std::string_view, N>& names) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        // Puts " or " before the last name and commas before the others, as in "A, B or C".
        if (i) out += i + 1 == N ? " or " : ", ";
        out += names[i];
    }
    return out;
}

float ReadFloat(const json& v, const std::string& field) {
    if (!v.is_number()) throw RecipeError(field, "must be a number");
    // Read as a double so that the range can be tested before narrowing: 1e39 is finite as a
    // double but does not fit a float, and is refused.
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) throw RecipeError(field, "must be a finite number");
    return static_cast<float>(d);
}

// Accepts an exact, case-sensitive name or an index from 0 to N - 1: for a filter, "Lowpass" and 2
// give the same value, while "lowpass" throws.
template <class E, std::size_t N>
E ReadEnum(const json& v, const std::string& field, const std::array<std::string_view, N>& names,
           const char* what) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        for (std::size_t i = 0; i < N; ++i)
            if (s == names[i]) return static_cast<E>(i);
        throw RecipeError(
            field, "unknown " + std::string(what) + " \"" + s + "\" (expected " + NameList(names) + ")");
    }
    if (v.is_number_integer()) {
        // An unsigned number too large for long long turns negative here, so the lower bound
        // refuses it.
        auto i = v.get<long long>();
        if (i >= 0 && i < static_cast<long long>(N)) return static_cast<E>(i);
        throw RecipeError(field, "unknown " + std::string(what) + " " + std::to_string(i) +
                                     " (expected 0 to " + std::to_string(N - 1) + ")");
    }
    // Reached by the remaining kinds, including a number written with a fraction such as 2.0,
    // which JSON parsing stores as floating point.
    throw RecipeError(field, "must be the name of a " + std::string(what) + " (" + NameList(names) + ")");
}

Platform::Curve ReadCurve(const json& v, const std::string& field) {
    // A plain number becomes a single key at time 0 with flat tangents.
    if (v.is_number()) return Platform::Curve({{0.0f, ReadFloat(v, field), 0.0f, 0.0f}});
    if (!v.is_array()) throw RecipeError(field, "must be a number or a list of keys");
    if (v.empty()) throw RecipeError(field, "needs at least one key");
    if (v.size() > kMaxCurveKeys)
        throw RecipeError(field, "has " + std::to_string(v.size()) + " keys; at most " +
                                     std::to_string(kMaxCurveKeys) + " are allowed");
    // Keys are passed on in the order the recipe lists them; no sorting or check for equal times
    // happens here.
    std::vector<Platform::Keyframe> keys;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = field + "[" + std::to_string(i) + "]";
        const json& k = v[i];
        if (!k.is_object()) throw RecipeError(at, "must be a key {\"time\", \"value\"}");
        Platform::Keyframe key;
        // Zero is a legitimate time or value, so these flags, not the numbers, tell whether a
        // field was given. Tangents are optional and keep the defaults of Keyframe.
        bool hasTime = false, hasValue = false;
        for (const auto& [name, value] : k.items()) {
            if (name == "time") {
                key.time = ReadFloat(value, at + ".time");
                hasTime = true;
            } else if (name == "value") {
                key.value = ReadFloat(value, at + ".value");
                hasValue = true;
            } else if (name == "inTangent") {
                key.inTangent = ReadFloat(value, at + ".inTangent");
            } else if (name == "outTangent") {
                key.outTangent = ReadFloat(value, at + ".outTangent");
            } else {
                // Throwing on unknown names makes a misspelt tangent an error instead of a
                // silently ignored setting.
                throw RecipeError(at + "." + name, "unknown field of a curve key");
            }
        }
        if (!hasTime) throw RecipeError(at + ".time", "is missing");
        if (!hasValue) throw RecipeError(at + ".value", "is missing");
        keys.push_back(key);
    }
    return Platform::Curve(std::move(keys));
}

SynthLayer ReadLayer(const json& v, const std::string& field) {
    if (!v.is_object()) throw RecipeError(field, "must be an object");
    // Starts from the defaults of SynthLayer, so an empty object is a valid layer: an unfiltered
    // sine at 440 Hz.
    SynthLayer layer;
    for (const auto& [name, value] : v.items()) {
        const std::string at = field + "." + name;
        if (name == "oscType")
            layer.oscType = ReadEnum<OscType>(value, at, kOscNames, "oscillator shape");
        else if (name == "filterType")
            layer.filterType = ReadEnum<FilterType>(value, at, kFilterNames, "filter type");
        else if (name == "oscillatorFrequency")
            layer.oscillatorFrequency = ReadCurve(value, at);
        else if (name == "volumeEnvelope")
            layer.volumeEnvelope = ReadCurve(value, at);
        else if (name == "cutoffEnvelope")
            layer.cutoffEnvelope = ReadCurve(value, at);
        else if (name == "resonanceEnvelope")
            layer.resonanceEnvelope = ReadCurve(value, at);
        else
            throw RecipeError(at, "unknown field of a synth layer");
    }
    return layer;
}

}  // namespace

SynthRecipe ReadSynthRecipe(const json& recipe) {
    if (!recipe.is_object()) throw RecipeError("recipe", "must be a JSON object");
    SynthRecipe out;
    for (const auto& [name, value] : recipe.items()) {
        // A scene's component entry carries its type, while a bare recipe may leave it out.
        if (name == "type") {
            if (!value.is_string() || value.get_ref<const std::string&>() != "ToneSynth")
                throw RecipeError("type", "must be \"ToneSynth\" when given");
        } else if (name == "fxName") {
            if (!value.is_string()) throw RecipeError("fxName", "must be a string");
            out.fxName = value.get<std::string>();
        } else if (name == "duration") {
            out.duration = ReadFloat(value, "duration");
            // ReadFloat has already refused non-finite numbers, so these two comparisons cover the
            // rest; exactly 0 and exactly the maximum both pass.
            if (out.duration < 0.0f || out.duration > ToneSynth::kMaxDuration)
                throw RecipeError("duration", "must be between 0 and " +
                                                  std::to_string(static_cast<int>(ToneSynth::kMaxDuration)) +
                                                  " seconds");
        } else if (name == "playOnStart") {
            if (!value.is_boolean()) throw RecipeError("playOnStart", "must be true or false");
            out.playOnStart = value.get<bool>();
        } else if (name == "enabled") {
            // Checked for its kind but not kept: SynthRecipe has no place for it.
            if (!value.is_boolean()) throw RecipeError("enabled", "must be true or false");
        } else if (name == "audio") {
            // A scene reference to the audio source; rendering has no use for it.
        } else if (name == "layers") {
            if (!value.is_array()) throw RecipeError("layers", "must be a list of layers");
            if (value.size() > kMaxRecipeLayers)
                throw RecipeError("layers", "has " + std::to_string(value.size()) + " layers; at most " +
                                                std::to_string(kMaxRecipeLayers) + " are allowed");
            for (std::size_t i = 0; i < value.size(); ++i)
                out.layers.push_back(ReadLayer(value[i], "layers[" + std::to_string(i) + "]"));
        } else {
            throw RecipeError(name, "unknown field of a synth recipe");
        }
    }
    // Has to wait until the loop ends, because fields may come in any order and an absent duration
    // counts as its default of 5 s. The limit is 105,840,000 layer samples: 8 layers of 300 s
    // reach it exactly and pass, while 9 such layers make 119,070,000 and throw.
    const double layerSamples =
        static_cast<double>(out.layers.size()) * static_cast<double>(out.duration) * ToneSynth::kSampleRate;
    if (layerSamples > kMaxRecipeLayerSamples)
        throw RecipeError(
            "layers", std::to_string(out.layers.size()) + " layers of " + std::to_string(out.duration) +
                          " s are more than a recipe may render (" +
                          std::to_string(static_cast<long long>(kMaxRecipeLayerSamples)) + " layer samples)");
    return out;
}

namespace {

// Follows the field being read through the parser's events, so that an error can name it. Only
// used on a second pass over a text that failed: the first pass keeps the plain, fast parser.
class FieldTracker final : public nlohmann::json_sax<json> {
public:
    // Joins the open containers from the outside in, an array giving its index and an object its
    // latest key. An object at "layers", an array at index 1 and an object at "filterType" give
    // "layers[1].filterType".
    std::string Field() const {
        std::string path;
        for (const Frame& f : m_stack) {
            if (f.array)
                path += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty())
                path += (path.empty() ? "" : ".") + f.key;
        }
        // Nothing open, or no key read yet, means the fault lies outside any field.
        return path.empty() ? std::string("recipe") : path;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Push(false); }
    bool key(string_t& name) override {
        // The key stays after its value has been read, so a fault just behind the value, such as a
        // missing comma, is still reported under that field.
        if (!m_stack.empty()) m_stack.back().key = name;
        return true;
    }
    bool end_object() override { return Pop(); }
    bool start_array(std::size_t) override { return Push(true); }
    bool end_array() override { return Pop(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // Returning false ends the parse and leaves the stack as it stood at the fault, which is
        // what Field reads afterwards.
        return false;
    }

private:
    // One open container. For an array, index counts the finished elements and is therefore the
    // position of the one being read; for an object only key matters.
    struct Frame {
        bool array;
        std::string key;
        std::size_t index = 0;
    };
    bool Value() {
        // After two finished elements the index is 2, the position of the third.
        if (!m_stack.empty() && m_stack.back().array) ++m_stack.back().index;
        return true;
    }
    bool Push(bool array) {
        m_stack.push_back({array, {}});
        return true;
    }
    bool Pop() {
        if (!m_stack.empty()) m_stack.pop_back();
        // A closed container is itself a finished value of its parent, so the parent's index moves
        // on, but only after the pop has made the parent the top frame.
        return Value();
    }
    std::vector<Frame> m_stack;
};

std::string FieldAtFault(std::string_view text) {
    FieldTracker tracker;
    // The result is not needed: the text has already failed once, and only the path left in the
    // tracker counts.
    json::sax_parse(text.begin(), text.end(), &tracker);
    return tracker.Field();
}

}  // namespace

// The parse_error handler has to come first, since that type derives from json::exception and the
// general handler would otherwise catch it and lose the byte offset.
json ParseRecipeText(std::string_view text) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw RecipeError(FieldAtFault(text), "not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const json::exception& e) {
        // A number too large for a double, for one.
        std::string what = e.what();
        // The library's messages open with a bracketed identifier ending in "] "; cutting it off
        // leaves the readable part. A message without one is used whole.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw RecipeError(FieldAtFault(text), what);
    }
}

}  // namespace Tonekit

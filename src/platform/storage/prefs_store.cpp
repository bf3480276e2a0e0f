/*
 * Keeps preferences in a map in memory and mirrors them to a JSON file. Load fills the map once,
 * at construction; the setters go through Put, which marks the store dirty only on a real change.
 * EndFrame, Shutdown and the destructor all call SaveIfChanged, which writes the whole map through
 * Serialise and does nothing when clean. What the setters accept must stay within what Load can
 * read back, because one bad entry makes Load reject the entire file.
 */
#include "platform/storage/prefs_store.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/scene/log.h"
#include "platform/storage/application.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/file_io.h"
#include "platform/storage/storage_errors.h"
#include "platform/storage/utf8.h"

namespace Platform {

namespace {

constexpr std::size_t k_MaxFileBytes = k_PrefsReadLimit;
constexpr int k_FormatVersion = 1;

// The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
// those too, so they are tested first; a huge one read as int64_t could wrap into range. A number
// written as 1.0 is a float and is refused.
std::optional<int> AsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

// The float nearest to d, or nothing when d rounds to infinity. Decimals a little above FLT_MAX
// (its shortest text is one) still round to it.
std::optional<float> Narrow(double d) {
    // This is the midpoint between FLT_MAX (2^128 - 2^104) and 2^128; from there on, rounding to
    // nearest gives infinity. The text 3.4028235e38 lies above FLT_MAX but below the midpoint, so
    // it becomes FLT_MAX by the clamp below, as a plain cast of an out-of-range double is
    // undefined.
    const double k_RoundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!std::isfinite(d) || std::fabs(d) >= k_RoundsToInfinity) return std::nullopt;
    if (std::fabs(d) > FLT_MAX) return d > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(d);
}

// Whole numbers are accepted as well, so a hand-written 5 is a valid float.
std::optional<float> AsFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    return Narrow(v.get<double>());
}

// The double to write for a float: the shortest decimal that reads back to the same float when
// that survives the trip through double, else the float's exact value.
double Printable(float f) {
    // For 0.1f the text is "0.1", and the double 0.1 narrows back to 0.1f, so the file shows 0.1
    // and not 0.10000000149011612.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text - 1, f);
    *result.ptr = '\0';
    double shortest = std::strtod(text, nullptr);
    return Narrow(shortest) == f ? shortest : static_cast<double>(f);
}

}  // namespace

PrefsStore::PrefsStore(World& /*world*/) : m_file(Application::persistentDataPath() / k_FileName) {
    Load();
}

// Catches changes made after the last EndFrame or Shutdown.
PrefsStore::~PrefsStore() {
    SaveIfChanged();
}

void PrefsStore::EndFrame() {
    SaveIfChanged();
}

void PrefsStore::Shutdown() {
    SaveIfChanged();
}

// Must not throw, since the destructor calls it. The dirty flag is cleared only after the write
// succeeds, which is what makes the next frame try again.
void PrefsStore::SaveIfChanged() noexcept {
    if (!m_dirty) return;
    try {
        WriteFileAtomically(m_file, Serialise());
        m_dirty = false;
        m_reportedSaveFailure = false;
    } catch (const std::exception& e) {
        // Tried again every frame; reported once until a write succeeds.
        if (!m_reportedSaveFailure)
            Log::Error(std::string("[PREFS] Could not save the preferences: ") + e.what());
        m_reportedSaveFailure = true;
    }
}

// Writes even when nothing has changed and logs each failure. Setting the reported flag keeps
// SaveIfChanged from logging the same trouble again at the end of the frame.
bool PrefsStore::Save() {
    try {
        WriteFileAtomically(m_file, Serialise());
    } catch (const std::exception& e) {
        Log::Error(std::string("[PREFS] Could not save the preferences: ") + e.what());
        m_reportedSaveFailure = true;
        return false;
    }
    m_dirty = false;
    m_reportedSaveFailure = false;
    return true;
}

// All or nothing: entries are gathered in a local map that replaces m_values only when the whole
// file was accepted. Put is bypassed, so loading does not mark the store dirty.
void PrefsStore::Load() {
    std::string problem;
    try {
        std::optional<std::string> text = ReadFile(m_file, k_MaxFileBytes);
        if (!text) return;  // first run
        // With exceptions turned off, bad syntax gives a discarded value, which is tested below
        // before the document is used.
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        std::map<std::string, Value, std::less<>> values;
        auto section = [&](const char* name, auto convert) {
            auto it = doc.find(name);
            // A missing section counts as empty.
            if (it == doc.end()) return;
            if (!it->is_object()) {
                problem = std::string("\"") + name + "\" is not an object";
                return;
            }
            for (const auto& [key, value] : it->items()) {
                auto converted = convert(value);
                if (!converted) {
                    problem = "\"" + key + "\" in \"" + name + "\" has a value of the wrong kind";
                    return;
                }
                // The map is shared by the three sections, so "volume" under both "ints" and
                // "floats" is caught here; a key can hold only one type.
                if (!values.emplace(key, Value(*converted)).second) {
                    problem = "\"" + key + "\" appears in more than one section";
                    return;
                }
            }
        };
        if (doc.is_discarded()) {
            problem = "not valid JSON";
        } else if (!doc.is_object()) {
            // A file without a version is accepted. One with "1" or 1.0 is refused, because AsInt
            // yields nothing for them and an empty optional differs from the expected number.
            problem = "not a JSON object";
        } else if (doc.contains("version") && AsInt(doc["version"]) != k_FormatVersion) {
            problem = "an unknown format version";
        } else {
            section("ints", AsInt);
            if (problem.empty()) section("floats", AsFloat);
            if (problem.empty())
                section("strings", [](const nlohmann::json& v) {
                    return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
                });
        }
        if (problem.empty()) {
            m_values = std::move(values);
            return;
        }
    } catch (const std::exception& e) {
        // Read failures, such as a file over the size limit, arrive here and are handled like
        // damaged content.
        problem = e.what();
    }
    try {
        std::filesystem::path aside = MoveAside(m_file, k_DamagedSuffix);
        Log::Error("[PREFS] The preferences file \"" + m_file.string() + "\" could not be used (" + problem +
                   "); it was kept as \"" + aside.filename().string() + "\" and the preferences start empty");
    } catch (const FileError& e) {
        Log::Error("[PREFS] The preferences file \"" + m_file.string() + "\" could not be used (" + problem +
                   ") nor set aside (" + e.what() + "); the preferences start empty");
    }
}

// The map iterates in key order and ordered_json keeps insertion order, so equal contents give
// identical text. All three sections are written even when empty.
std::string PrefsStore::Serialise() const {
    nlohmann::ordered_json ints = nlohmann::ordered_json::object();
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_values) {
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            floats[key] = Printable(*f);
        else
            strings[key] = std::get<std::string>(value);
    }
    nlohmann::ordered_json doc;
    doc["version"] = k_FormatVersion;
    doc["ints"] = std::move(ints);
    doc["floats"] = std::move(floats);
    doc["strings"] = std::move(strings);
    return doc.dump(2) + "\n";
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // A value of another type counts as absent; nothing is converted between int and float.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it != m_values.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void PrefsStore::Put(std::string_view key, Value value) {
    // The JSON library throws when it dumps invalid UTF-8, so one such key would make every later
    // save fail.
    if (!IsValidUtf8(key)) {
        Log::Error("[PREFS] A preference key that is not valid UTF-8 was refused");
        return;
    }
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        // Variants compare by type first, so int 1 and float 1.0 differ and the entry is replaced.
        // Setting an equal value every frame causes no writes.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    m_dirty = true;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Put(key, Value(value));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity. The library would write null, which Load rejects along
    // with the rest of the file.
    if (!std::isfinite(value)) {
        Log::Error("[PREFS] SetFloat(\"" + std::string(IsValidUtf8(key) ? key : "?") +
                   "\") was given a value that is not a finite number; the old value stays");
        return;
    }
    Put(key, Value(value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    // Only the value is checked here, as Put checks the key. The log shows "?" for a key that is
    // itself invalid.
    if (!IsValidUtf8(value)) {
        Log::Error("[PREFS] SetString(\"" + std::string(IsValidUtf8(key) ? key : "?") +
                   "\") was given text that is not valid UTF-8; the old value stays");
        return;
    }
    Put(key, Value(std::string(value)));
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    // Deleting an absent key leaves the store clean, so no write follows.
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty = true;
}

void PrefsStore::DeleteAll() {
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty = true;
}

}  // namespace Platform

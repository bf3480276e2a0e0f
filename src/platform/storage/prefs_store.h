#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/scene/world_system.h"

namespace Platform {

// The world's preference store: ints, floats and strings by key, kept in "prefs.json" in the
// data folder. Loaded when the store is made (the first Prefs call of a world); written
// atomically at the end of every frame that changed it, on quit, and when Save() is called.
//
// A key holds one value of one type; setting it with another type replaces the value. Reading
// it with another type's getter gives that getter's default. Keys and strings must be valid
// UTF-8 and floats finite; other values are refused with a logged error and the old value stays.
//
// A file that cannot be read or understood is renamed aside ("prefs.json.damaged", then
// ".damaged.1", ...), an error is logged and the store starts empty.
class PrefsStore final : public IWorldSystem {
public:
    static constexpr const char* k_FileName = "prefs.json";
    static constexpr const char* k_DamagedSuffix = ".damaged";

    explicit PrefsStore(World& world);
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // After every other system's end of frame, so changes made by a scene that finished loading
    // in this frame are written with it.
    int Order() const override { return 1000; }
    void EndFrame() override;
    void Shutdown() override;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file now; false (with a logged error) when that fails. A failed write is tried
    // again at the end of the next frame.
    bool Save();

    bool hasUnsavedChanges() const { return m_dirty; }
    const std::filesystem::path& file() const { return m_file; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Put(std::string_view key, Value value);
    void SaveIfChanged() noexcept;
    std::string Serialise() const;

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
    bool m_reportedSaveFailure = false;
};

}  // namespace Platform

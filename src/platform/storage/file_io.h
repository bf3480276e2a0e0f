#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Files larger than this are refused by ReadFile unless the caller allows more: a damaged or
// foreign file must not exhaust memory.
inline constexpr std::size_t k_DefaultReadLimit = 64u * 1024u * 1024u;

// The caps of the game's kinds of file: far above anything the game writes or ships, far below
// what would hurt.
inline constexpr std::size_t k_SaveReadLimit = 16u * 1024u * 1024u;     // "save", "psave"
inline constexpr std::size_t k_ContentReadLimit = 32u * 1024u * 1024u;  // scenes, templates, assets
inline constexpr std::size_t k_RecipeReadLimit = 1u * 1024u * 1024u;    // synth recipes
inline constexpr std::size_t k_PrefsReadLimit = 16u * 1024u * 1024u;    // the preference store

// The whole content of a file, read through one open descriptor (a file replaced by an atomic
// write meanwhile is read either whole old or whole new). Nothing when no file exists; throws
// FileError when the path exists but cannot be read, is not a regular file or exceeds maxBytes.
// Opening never waits: a FIFO, a device or a folder (also behind a symbolic link) is refused
// without reading a byte of it.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = k_DefaultReadLimit);

// For tests and fuzzing: asked before every ReadFile of an existing path; a non-zero result
// fails that read with this errno value, as if the system had. An empty hook removes it.
using ReadFaultHook = std::function<int(const std::filesystem::path&)>;
void SetReadFaultHook(ReadFaultHook hook);

// Appends one line and a line break, creating the file (mode 0600) when needed. When an earlier
// append was cut short the file does not end in a line break; the new line then starts on a line
// of its own, so complete lines before it are never joined to it. Appends are not synced.
// Throws ArgumentError for a line holding a line break, FileError when writing fails.
void AppendLine(const std::filesystem::path& path, std::string_view line);

// Renames a file to its name plus suffix ("prefs.json.damaged"), or plus suffix and ".1", ".2"...
// when that name is taken; never replaces another file. Returns the new path; throws FileError.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace Platform

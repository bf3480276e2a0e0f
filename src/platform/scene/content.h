#pragma once

#include <string>
#include <string_view>

#include "platform/scene/world_system.h"

namespace Platform {

class World;

// Where the content of the run lives (scenes, templates, assets, the build list, the project
// settings) and how its files are named. Set the root before anything is loaded from it.
class Content : public IWorldSystem {
public:
    explicit Content(World& world);

    const std::string& root() const { return m_root; }
    void SetRoot(std::string root);

    // The root new worlds start with ("content" unless set, e.g. by the executable).
    static void SetDefaultRoot(std::string root);
    static const std::string& defaultRoot();

    // root/folder/id.json
    std::string PathOf(std::string_view folder, std::string_view id) const;
    std::string PathOf(std::string_view file) const;

    // An id or scene name names a file below its folder: letters, digits, spaces and "_-.()" in
    // segments separated by '/', with no empty, "." or ".." segment. Anything else is refused, so
    // content can never reach outside the content folder.
    static bool IsSafeId(std::string_view id);

    // Reads a whole file; false with the reason in `why`.
    static bool ReadFile(const std::string& path, std::string& text, std::string& why);

private:
    std::string m_root;
};

}  // namespace Platform

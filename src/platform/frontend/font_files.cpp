/*
 * Tries a list of folders in order and returns the first that holds the regular font; a missing
 * bold file falls back to the regular one, and a failed search reports the folders tried.
 */
#include "platform/frontend/font_files.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Platform {

FontFiles FontFiles::Find() {
    std::vector<std::string> folders;
    // Goes in first so that it wins over the system folders; a variable set to nothing counts as
    // unset.
    if (const char* dir = std::getenv("RAMPART_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/local/share/fonts/truetype/dejavu");
    FontFiles f;
    std::error_code ignored;
    for (const std::string& folder : folders) {
        const std::string regular = folder + "/DejaVuSans.ttf";
        const std::string bold = folder + "/DejaVuSans-Bold.ttf";
        // The error_code overload does not throw: a folder that cannot be read counts as a miss.
        if (std::filesystem::is_regular_file(regular, ignored)) {
            f.regular = regular;
            f.bold = std::filesystem::is_regular_file(bold, ignored) ? bold : regular;
            return f;
        }
    }
    f.error = "the interface font DejaVuSans.ttf is missing (looked in";
    for (const std::string& folder : folders)
        f.error += " " + folder;
    f.error += "); install the package fonts-dejavu-core (scripts/install-deps.sh does)";
    return f;
}

}  // namespace Platform

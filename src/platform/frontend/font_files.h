#pragma once

#include <string>

namespace Platform {

// Where the interface font lives: the DejaVu Sans files of the system's fonts (Debian's
// fonts-dejavu-core), unless RAMPART_FONT_DIR names another folder with the same files.
struct FontFiles {
    std::string regular;
    std::string bold;
    // Empty when found; else a message naming what is missing and how to get it.
    std::string error;

    static FontFiles Find();
};

}  // namespace Platform

#pragma once

#include <string>
#include <vector>

#include "platform/scene/content_error.h"

namespace Platform {

class World;

struct ContentReport {
    std::vector<ContentError> problems;  // in file order, each once
    int scenes = 0;
    int templates = 0;
    int assets = 0;
};

// Reads everything under the world's content root the way the game would, without running any
// hook: the project settings, the build list (every listed scene must exist), every template,
// every asset and every scene; and, if asked, the type registry. Every problem found is reported.
ContentReport ValidateContent(World& world, bool checkRegistry = true);

}  // namespace Platform

#pragma once

#include <functional>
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
// component hook: the project settings, the build list (every listed scene must exist), every
// template, every asset and every scene; and, if asked, the type registry. Then the registered
// content checks run. Every problem found is reported.
ContentReport ValidateContent(World& world, bool checkRegistry = true);

// A check the game adds for what only it understands (its levels, towers, node graphs). It runs
// after everything has been read (the world's template and asset libraries hold what loaded) and
// adds each problem it finds, naming file, object and field.
using ContentCheck = std::function<void(World& world, std::vector<ContentError>& problems)>;

// Registered from a static initialiser; checks run in the order of registration.
void RegisterContentCheck(std::string name, ContentCheck check);

// Ids of the .json files below root/folder (without the extension, "/" between folders), sorted.
std::vector<std::string> ContentIdsIn(const std::string& root, const std::string& folder);

}  // namespace Platform

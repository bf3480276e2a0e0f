#pragma once

#include <string>
#include <vector>

namespace Rampart::App {

// The sound designer's tool: `rampart sfx render RECIPE.json OUT.wav [--trim MIN] [--seed N]`.
// Takes the arguments after "sfx"; returns the process exit status (0 done, 1 failed, 2 misused).
int RunSfxCommand(const std::vector<std::string>& args);

}  // namespace Rampart::App

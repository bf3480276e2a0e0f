#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Rampart::App {

// Applies the options every mode shares (--data-dir, --device-id); false when they are wrong.
using CommonOptionsApplier = std::function<bool(const std::vector<std::string>& options)>;

// The player's tool for the save files: `rampart saves show|reset [--data-dir DIR] [--device-id ID]`.
// Takes the arguments after "saves"; returns the process exit status (0 done, 1 failed, 2 misused).
int RunSavesCommand(const std::vector<std::string>& args, const CommonOptionsApplier& applyCommonOptions);

}  // namespace Rampart::App

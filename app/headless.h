#pragma once

#include <string>
#include <vector>

namespace Rampart::App {

// Parses the command line and runs what it asks for; returns the process exit status.
int Run(const std::vector<std::string>& args);

}  // namespace Rampart::App

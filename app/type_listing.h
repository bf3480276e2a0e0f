#pragma once

#include <string>

namespace Rampart::App {

// `rampart types [NAME]`: every registered type (or the one named) with its base, fields in
// content order and methods, for the people who write content.
int RunTypes(const std::string& filter);

}  // namespace Rampart::App

#pragma once

#include <string>

namespace Rampart::App {

// `rampart validate [DIR]`: loads every scene, template and asset under the content folder and
// prints every problem; 0 when there is none, 1 otherwise.
int RunValidate(const std::string& contentDir);

// The content folder the executable was built with.
std::string DefaultContentDir();

}  // namespace Rampart::App

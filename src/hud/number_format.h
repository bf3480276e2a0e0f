#pragma once

#include <string>

namespace Rampart {

// A float in the general format of the interface: the shortest text that reads back the same
// ("12.5", "60", "0.1").
std::string FormatGeneral(float value);
// A float with two decimals ("12.50").
std::string FormatFixed2(float value);

}  // namespace Rampart

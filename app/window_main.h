#pragma once

#include "app/options.h"

namespace Rampart::App {

// Runs the game in a window. Returns the exit status, or sets `noDisplay` (and returns 0) when
// the machine has no display, so the caller can run headless instead.
int RunWindowed(const Options& options, bool& noDisplay);

}  // namespace Rampart::App

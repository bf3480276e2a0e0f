#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/validate.h"

namespace Rampart::App {

// The command line of the game and its headless runner.
struct Options {
    bool help = false;
    bool headless = false;
    long frames = 600;
    std::optional<double> seconds;
    unsigned long seed = 1;
    std::string scene;
    std::string contentDir = DefaultContentDir();
    bool autoplay = false;
    std::string dataDir;
    std::string deviceId;
    std::string error;
    // The window: its size, fullscreen, and a screenshot after some seconds of play (then exit).
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string screenshot;
    double screenshotAfter = 1.0;
    // A recording of the session's input to write, or one to play back.
    std::string record;
    std::string replay;
};

// Reads the options; a problem is left in `error` (the caller exits with status 2).
Options Parse(const std::vector<std::string>& args);
// Settings every mode shares: where data lives and who the device is. False on a bad value.
bool ApplyCommonOptions(const Options& o);
void PrintHelp();

// Strict numbers for every command: plain decimal digits (with at most one point for a decimal
// number), no sign, space, base prefix or exponent, and at most `max`.
bool ParseWholeNumber(const std::string& text, unsigned long max, unsigned long& out);
bool ParseDecimalNumber(const std::string& text, double max, double& out);

}  // namespace Rampart::App

// The game executable: the window, or the same world headless (tests, bots, benchmarks).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Rampart::App::Run(args);
}

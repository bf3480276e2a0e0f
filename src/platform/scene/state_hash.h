#pragma once

#include <cstdint>
#include <string>

namespace Platform {

class World;

// A fingerprint of a world's state: every object's name, activity and world placement, in
// hierarchy order, and whatever the game adds through a contributor (its saved records). Two runs
// that did the same things end with the same hash; a run that differs anywhere almost surely not.
uint64_t StateHash(const World& world);
std::string StateHashText(const World& world);  // sixteen hexadecimal digits

// Game code adds the state it keeps outside scene objects (registered from a static initialiser).
using StateContributor = std::string (*)();
void RegisterStateContributor(StateContributor contributor);

}  // namespace Platform

/*
 * Keeps one process-wide list of player factories, sorted by priority as they register, and offers
 * a scene to them in turn until one returns a player.
 */
#include "platform/input/autoplay.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

struct Entry {
    std::string kind;
    AutoplayerFactory factory;
    int priority = 0;
};

std::vector<Entry>& Entries() {
    // Built on first use, so static initialisers elsewhere can register in whatever order they
    // run.
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void AutoplayRegistry::Register(std::string kind, AutoplayerFactory factory, int priority) {
    auto& entries = Entries();
    // Stops at the first lower priority: adding 5 to 10, 5, 0 puts it after the existing 5.
    auto at =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.priority < priority; });
    entries.insert(at, Entry{std::move(kind), std::move(factory), priority});
}

std::unique_ptr<IAutoplayer> AutoplayRegistry::Create(World& world, std::string_view sceneName) {
    for (const Entry& e : Entries())
        if (auto player = e.factory(world, sceneName)) return player;
    return nullptr;
}

}  // namespace Platform

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class World;
class ScriptedInput;

// A scripted player: it plays a scene through the same input a person gives (pointer, keys,
// axes), set on a ScriptedInput before each frame samples it, so game code cannot tell it from a
// person. The headless runner (and the window, for demos) asks the registry for one whenever the
// active scene changes.
class IAutoplayer {
public:
    virtual ~IAutoplayer() = default;
    // Before every frame: read the world, set the input this frame should see.
    virtual void BeforeFrame(World& world, ScriptedInput& input) = 0;
    // True once there is nothing left to play (the level or run has ended).
    virtual bool finished() const { return false; }
    // One line summing up what happened, printed when the run ends.
    virtual std::string Result() const { return {}; }
};

// Game code registers a factory per kind of scene from a static initialiser. A factory looks at
// the freshly loaded scene and returns a player for it, or null when the scene is not its kind.
using AutoplayerFactory =
    std::function<std::unique_ptr<IAutoplayer>(World& world, std::string_view sceneName)>;

class AutoplayRegistry {
public:
    // Factories are asked in the order of their priority (higher first), then registration.
    static void Register(std::string kind, AutoplayerFactory factory, int priority = 0);
    // The first player a factory offers for the active scene, or null.
    static std::unique_ptr<IAutoplayer> Create(World& world, std::string_view sceneName);
};

}  // namespace Platform

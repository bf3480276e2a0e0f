#pragma once

namespace Platform {

class World;

// A facility of the world (physics, navigation, input, preferences, scene loading) that the
// frame loop calls at its phases. Systems are created on first use and live as long as the world.
class IWorldSystem {
public:
    virtual ~IWorldSystem() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    // After every component's OnFixedUpdate of one fixed step.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // Before the frame's OnStart and OnUpdate calls.
    virtual void SampleInput() {}
    // After OnUpdate (navigation moves its agents here).
    virtual void AfterUpdate(float /*deltaTime*/) {}
    // After OnLateUpdate and end-of-frame routines.
    virtual void LateFrame() {}
    // Last thing in a frame, after deferred destructions.
    virtual void EndFrame() {}
    // Before the world tears its objects down (on quit).
    virtual void Shutdown() {}
};

}  // namespace Platform

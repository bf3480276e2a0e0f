#pragma once

namespace Platform {

class World;

// Hands the project settings (content/project.json under the content root) to the facilities
// that take them: input axes and buttons, quality levels, which layers collide in physics, and
// the event system that routes
// pointers to widgets. The window and the headless runner call this once per world, before the
// first frame; problems go to the log and the built-in defaults stay.
void SetUpWorld(World& world);

}  // namespace Platform

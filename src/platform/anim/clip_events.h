#pragma once

#include <functional>

#include "platform/anim/animation_clip.h"

namespace Platform {

class Component;
class SceneObject;

// How clip events reach the methods they name: through the reflection registry. An event calls
// the registered method of that name on every component of the playing object that has one, in
// component order, passing the event's float, int (also as a bool) or string argument as the
// method takes it.
class ClipEventMethods {
public:
    // Returns how many methods were called. An event that reaches none is logged as an error
    // (once per object and name).
    static int Call(SceneObject& target, const AnimationEvent& event);
};

// Walks the events a clip passes while its play time moves from `from` to `to` seconds
// (counted from the start of play; when `loop`, the clip repeats every `length` seconds and
// passes its events again on each pass).
// An event lies in (from, to]; with `includeFrom` an event exactly at `from` counts too (the
// first step after starting at 0). Calls `fire(event)` in time order; stops early when it
// returns false.
void ForEachPassedEvent(const AnimationClip& clip, float from, float to, bool includeFrom, bool loop,
                        const std::function<bool(const AnimationEvent&)>& fire);

}  // namespace Platform

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/anim/animation_clip.h"

namespace Platform {

class Component;
class SceneObject;

// How clip events find the methods they name. A method is registered once per component type
// and name; an event calls it on every component of the playing object that has it, in
// component order. Methods take nothing, a float, an int, a string or the event itself.
class ClipEventMethods {
public:
    // Calls the named method if the component has it; false when it does not.
    using Invoker = std::function<bool(Component&, const AnimationEvent&)>;

    static void Register(std::string name, Invoker invoker);

    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Register(std::move(name), [method](Component& c, const AnimationEvent&) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)();
            return t != nullptr;
        });
    }
    template <class T, class A>
    requires(std::is_same_v<A, float> || std::is_same_v<A, int> || std::is_same_v<A, const std::string&> ||
             std::is_same_v<A, const AnimationEvent&>) static void Register(std::string name,
                                                                            void (T::*method)(A)) {
        Register(std::move(name), [method](Component& c, const AnimationEvent& e) {
            auto* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            if constexpr (std::is_same_v<A, float>)
                (t->*method)(e.floatParameter);
            else if constexpr (std::is_same_v<A, int>)
                (t->*method)(e.intParameter);
            else if constexpr (std::is_same_v<A, const std::string&>)
                (t->*method)(e.stringParameter);
            else
                (t->*method)(e);
            return true;
        });
    }

    // Calls the event's method on the object's components; returns how many were called. An
    // event that reaches no method is logged as an error (once per object and name).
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

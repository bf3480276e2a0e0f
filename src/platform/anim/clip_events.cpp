/*
 * Delivers clip events to the methods they name. ForEachPassedEvent works out which events lie in
 * the stretch of time just played and hands them to a callback until it returns false;
 * ClipEventMethods::Call takes one event and calls the matching method on the object's components.
 * ClipPlayer joins the two by using Call inside its callback.
 */
#include "platform/anim/clip_events.h"

#include <cmath>
#include <set>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace Platform {

namespace {

constexpr int kMaxCyclesPerStep = 16;

MethodArgument ArgumentFor(ArgKind parameter, const AnimationEvent& e) {
    switch (parameter) {
        case ArgKind::None:
            return MethodArgument::None();
        case ArgKind::Bool:
            return MethodArgument::Bool(e.intParameter != 0);
        case ArgKind::Int:
            return MethodArgument::Int(e.intParameter);
        case ArgKind::Float:
            return MethodArgument::Float(e.floatParameter);
        case ArgKind::String:
            return MethodArgument::String(e.stringParameter);
    }
    return MethodArgument::None();
}

}  // namespace

int ClipEventMethods::Call(SceneObject& target, const AnimationEvent& event) {
    int called = 0;
    // By index: a called method may add components to the object.
    for (std::size_t k = 0; k < target.components().size(); ++k) {
        Component* c = target.components()[k].get();
        if (!c || !c->IsAlive()) continue;
        const TypeInfo* type = TypeRegistry::TypeOf(*c);
        const MethodInfo* method = type ? type->FindMethod(event.functionName) : nullptr;
        if (!method) continue;
        method->call(c, ArgumentFor(method->parameter, event));
        ++called;
    }
    if (called == 0) {
        static std::set<std::pair<uint64_t, std::string>> reported;
        // Index and generation together form the key, so an object that reuses an index under
        // another generation is still reported.
        const uint64_t key = (uint64_t{target.id().index} << 32) | target.id().generation;
        if (reported.emplace(key, event.functionName).second)
            Log::Error("AnimationEvent '" + event.functionName + "' on object '" + target.name +
                           "' has no receiver: no component there has that method",
                       &target);
    }
    return called;
}

void ForEachPassedEvent(const AnimationClip& clip, float from, float to, bool includeFrom, bool loop,
                        const std::function<bool(const AnimationEvent&)>& fire) {
    const auto& events = clip.events();
    // Written as a negation so that a NaN bound also ends here; backward play passes nothing.
    if (events.empty() || !(to >= from)) return;
    auto passed = [&](float t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    const float length = clip.length;
    if (!loop || !(length > 0.0f)) {
        for (const AnimationEvent& e : events)
            if (passed(std::min(e.time, std::max(length, 0.0f))) && !fire(e)) return;
        return;
    }
    // Events are placed on unwrapped time, pass k starting at k * length. With length 2, from 1.5
    // and to 4.5, passes 0 to 2 are walked and an event at 0.5 fires at 2.5 and 4.5.
    const float first = std::floor(from / length);
    // A very long step walks at most 16 passes after the first; events of later passes are
    // dropped.
    const float last = std::min(std::floor(to / length), first + kMaxCyclesPerStep);
    for (float k = first; k <= last; k += 1.0f)
        for (const AnimationEvent& e : events)
            if (passed(k * length + std::min(e.time, length)) && !fire(e)) return;
}

}  // namespace Platform

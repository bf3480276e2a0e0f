#include "platform/anim/clip_events.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace Platform {

namespace {

std::map<std::string, std::vector<ClipEventMethods::Invoker>, std::less<>>& Methods() {
    static std::map<std::string, std::vector<ClipEventMethods::Invoker>, std::less<>> methods;
    return methods;
}

constexpr int kMaxCyclesPerStep = 16;

}  // namespace

void ClipEventMethods::Register(std::string name, Invoker invoker) {
    Methods()[std::move(name)].push_back(std::move(invoker));
}

int ClipEventMethods::Call(SceneObject& target, const AnimationEvent& event) {
    int called = 0;
    auto it = Methods().find(event.functionName);
    if (it != Methods().end()) {
        // Index loops: a called method may add components to the object.
        for (std::size_t k = 0; k < target.components().size(); ++k) {
            Component* c = target.components()[k].get();
            if (!c || !c->IsAlive()) continue;
            for (const Invoker& invoke : it->second)
                if (invoke(*c, event)) {
                    ++called;
                    break;
                }
        }
    }
    if (called == 0) {
        static std::set<std::pair<uint64_t, std::string>> reported;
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
    if (events.empty() || !(to >= from)) return;
    auto passed = [&](float t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    const float length = clip.length;
    if (!loop || !(length > 0.0f)) {
        for (const AnimationEvent& e : events)
            if (passed(std::min(e.time, std::max(length, 0.0f))) && !fire(e)) return;
        return;
    }
    const float first = std::floor(from / length);
    const float last = std::min(std::floor(to / length), first + kMaxCyclesPerStep);
    for (float k = first; k <= last; k += 1.0f)
        for (const AnimationEvent& e : events)
            if (passed(k * length + std::min(e.time, length)) && !fire(e)) return;
}

}  // namespace Platform

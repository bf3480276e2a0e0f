/*
 * Fills and searches the lists that describe an animation controller, and hashes names for lookup
 * by number. The adders append a default entry, set the fields given, move the version on and
 * return a reference for further setting; the finders scan in list order and give an index, or -1.
 */
#include "platform/anim/animator_controller.h"

namespace Platform {

int AnimatorNameHash(std::string_view name) {
    // 32-bit FNV-1a.
    uint32_t h = 2166136261u;
    // Bytes are read as unsigned, so one above 127 is not sign-extended before the xor. The cast
    // at the end can give a negative id: "a" hashes to 0xE40C292C, which is -468965076.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

AnimatorParameter& AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type) {
    AnimatorParameter& p = parameters.emplace_back();
    p.name = std::move(parameterName);
    p.type = type;
    // The version moves before the caller fills in the rest; later writes through the returned
    // reference do not move it.
    MarkChanged();
    return p;
}

AnimatorState& AnimatorController::AddState(std::string stateName, AnimationClip* clip, float speed) {
    AnimatorState& s = states.emplace_back();
    s.name = std::move(stateName);
    s.motion = Ref<AnimationClip>(clip);
    s.speed = speed;
    MarkChanged();
    return s;
}

AnimatorStateMachine& AnimatorController::AddStateMachine(std::string machineName) {
    AnimatorStateMachine& m = stateMachines.emplace_back();
    m.name = std::move(machineName);
    MarkChanged();
    return m;
}

AnimatorTransition& AnimatorController::AddTransition(std::string fromState, std::string toState) {
    AnimatorTransition& t = transitions.emplace_back();
    t.from = std::move(fromState);
    t.to = std::move(toState);
    MarkChanged();
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string toState) {
    return AddTransition(std::string(), std::move(toState));
}

int AnimatorController::FindState(std::string_view stateName) const {
    // Where names repeat, the first in the list wins.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateMachine(std::string_view machineName) const {
    for (std::size_t i = 0; i < stateMachines.size(); ++i)
        if (stateMachines[i].name == machineName) return static_cast<int>(i);
    return -1;
}

}  // namespace Platform

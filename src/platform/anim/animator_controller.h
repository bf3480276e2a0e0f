#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/state_behaviour.h"
#include "platform/scene/asset.h"
#include "platform/scene/errors.h"

namespace Platform {

// The same number for the same name for the whole run (and across runs): animators look up
// states and parameters by it.
int AnimatorNameHash(std::string_view name);

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater / Less compare an int or float with the
// threshold; Equals / NotEqual compare an int.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A way out of a state (or out of any state, when `from` is empty). It is taken when all its
// conditions hold and, with an exit time, when the state's normalised time passes `exitTime`
// (an exit time below 1 is passed again on every cycle). A transition needs a condition or an
// exit time. The target state blends in over `duration` seconds, starting at `offset`
// (normalised) into its clip.
struct AnimatorTransition {
    std::string from;  // empty: any state
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = true;  // for transitions from any state
    std::vector<AnimatorCondition> conditions;
};

// A state plays a clip (or nothing, then it lasts one second) at `speed`, multiplied by the
// float parameter `speedParameter` when one is named. A state may belong to a sub-state
// machine, named by `stateMachine`.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> motion;
    float speed = 1.0f;
    std::string speedParameter;
    std::string tag;
    std::string stateMachine;
    std::vector<Ref<StateMachineBehaviour>> behaviours;
};

// A group of states whose behaviours hear every state of the group and play entering and
// leaving it.
struct AnimatorStateMachine {
    std::string name;
    std::vector<Ref<StateMachineBehaviour>> behaviours;
};

// The states, parameters and transitions of one animation layer ("Base Layer"). Built in code
// or loaded from content; animators resolve it by name when they take it.
class AnimatorController : public Asset {
public:
    static constexpr const char* k_LayerName = "Base Layer";

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateMachine> stateMachines;
    std::vector<AnimatorTransition> transitions;
    // Where play starts; the first state when empty.
    std::string defaultState;

    AnimatorController() = default;
    explicit AnimatorController(std::string name_) : name(std::move(name_)) {}
    std::string DisplayName() const override { return name.empty() ? assetId() : name; }

    // Building helpers; each returns the added entry for further setting (valid until the next
    // entry of its kind is added).
    AnimatorParameter& AddParameter(std::string parameterName, AnimatorParameterType type);
    AnimatorState& AddState(std::string stateName, AnimationClip* clip = nullptr, float speed = 1.0f);
    AnimatorStateMachine& AddStateMachine(std::string machineName);
    AnimatorTransition& AddTransition(std::string fromState, std::string toState);
    AnimatorTransition& AddAnyStateTransition(std::string toState);
    // A behaviour prototype made and kept by this controller, added to a state or a sub-state
    // machine; an unknown name throws ArgumentError.
    template <class T, class... A>
    T& AddStateBehaviour(std::string_view stateName, A&&... args) {
        const int s = FindState(stateName);
        if (s < 0) throw ArgumentError("No state named '" + std::string(stateName) + "'", "stateName");
        T& b = Own(std::make_unique<T>(std::forward<A>(args)...));
        states[static_cast<std::size_t>(s)].behaviours.emplace_back(&b);
        return b;
    }
    template <class T, class... A>
    T& AddMachineBehaviour(std::string_view machineName, A&&... args) {
        const int m = FindStateMachine(machineName);
        if (m < 0)
            throw ArgumentError("No state machine named '" + std::string(machineName) + "'", "machineName");
        T& b = Own(std::make_unique<T>(std::forward<A>(args)...));
        stateMachines[static_cast<std::size_t>(m)].behaviours.emplace_back(&b);
        return b;
    }

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
    int FindStateMachine(std::string_view machineName) const;
    // Moves on every edit made through the helpers; animators rebuild when it changed.
    uint64_t version() const { return m_version; }
    void MarkChanged() { ++m_version; }
    // Animators that took it before it loaded build again.
    void OnAfterLoad() override { MarkChanged(); }

private:
    template <class T>
    T& Own(std::unique_ptr<T> b) {
        T& ref = *b;
        m_owned.push_back(std::move(b));
        MarkChanged();
        return ref;
    }

    std::vector<std::unique_ptr<StateMachineBehaviour>> m_owned;
    uint64_t m_version = 1;
};

}  // namespace Platform

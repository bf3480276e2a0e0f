#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/clip_targets.h"
#include "platform/anim/state_behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace Platform {

class Transform;

// What a state is doing, as the animator reports it.
struct AnimatorStateInfo {
    int fullPathHash = 0;   // hash of "Base Layer.[Machine.]State"
    int shortNameHash = 0;  // hash of the state's name
    int tagHash = 0;
    float normalizedTime = 0.0f;  // 0 at the start, 1 at the end of one pass; keeps counting
    float length = 0.0f;          // seconds of one pass at speed 1
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;  // the state's name or full path
    bool IsTag(std::string_view tag) const;
};

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

// Plays an animator controller on its object: one state at a time (two while a transition
// blends), moved on by parameters and exit times once a frame after the updates. Hooks of
// state behaviours run inside that step: when a transition starts the target state is
// entered, when it ends the source state is left; a transition without duration, and a jump
// with Play, leave the old state before entering the new one. The default state is entered on
// the first step. Clip events of the playing states call methods on the object's components.
class Animator : public Component {
public:
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // When false, disabling returns the animator to the default state and parameter values.
    bool keepStateOnDisable = false;

    ~Animator() override;

    static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    AnimatorController* controller() const { return m_controller.Get(); }
    // Takes the controller: copies its behaviours and starts over at its default state.
    void SetController(AnimatorController* controller);
    // Builds again from the controller (after it was edited) and starts over.
    void Rebind();
    Ref<AnimatorController> controllerRef() const { return m_controller; }
    void SetControllerRef(Ref<AnimatorController> c) { SetController(c.Get()); }
    bool isInitialized() const { return m_built; }

    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    // A trigger stays set until a transition that tests it is taken, which clears it.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(int id) const;
    int parameterCount() const { return static_cast<int>(m_params.size()); }

    // Jumps to a state (by name, full path or hash) at once, cancelling any transition.
    // layer is -1 or 0 (there is one layer).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // Blends into a state over `duration` seconds.
    // Play by name with the defaults (configured events and bindings call this as "Play").
    void PlayNamed(const std::string& stateName) { Play(std::string_view(stateName)); }
    void CrossFade(std::string_view stateName, float duration, int layer = -1, float normalizedOffset = 0.0f);
    void CrossFade(int stateHash, float duration, int layer = -1, float normalizedOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The state being blended in; an empty info when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    bool HasState(int layer, int stateHash) const;

    // This animator's copies of the controller's behaviours (states first, then machines).
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        ForEachBehaviour([&](StateMachineBehaviour& b) {
            if (auto* t = dynamic_cast<T*>(&b)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <class F>
    void ForEachBehaviour(F&& f) const {
        const_cast<Animator*>(this)->EnsureBuilt();
        for (const auto& s : m_states)
            for (const auto& b : s.behaviours)
                f(*b);
        for (const auto& m : m_machines)
            for (const auto& b : m.behaviours)
                f(*b);
    }

    // Raised for each clip event the playing states pass, after the named methods are called.
    Event<const AnimationEvent&> eventFired;

    // One step of play (the animation system calls it once a frame; tests may call it).
    void Update(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        int hash = 0;
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        int param = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        float offset = 0.0f;
        bool canTransitionToSelf = true;
        std::vector<Condition> conditions;
    };
    struct State {
        int fullHash = 0, shortHash = 0, tagHash = 0;
        int machine = -1;
        int speedParam = -1;
        float speed = 1.0f;
        Ref<AnimationClip> clip;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
        ClipTargets targets;
    };
    struct Machine {
        int pathHash = 0;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;  // seconds into the clip
        bool fresh = true;  // no step since it was entered
    };

    bool EnsureBuilt();
    void Build();
    void ResetRuntime();
    Param* FindParam(int id, AnimatorParameterType type, std::string_view name) const;
    Param* FindParamByName(std::string_view name, AnimatorParameterType type) const;
    int FindStateByHash(int hash) const;
    float Length(int state) const;
    float EffectiveSpeed(int state) const;
    AnimatorStateInfo Info(const Playing& p) const;
    bool ConditionsHold(const Transition& t) const;
    bool ExitTimeDue(const Transition& t, float n0, float n1, bool fresh) const;
    void Take(const Transition& t);
    // Hooks; each returns false when play changed under it (a jump, a new controller, or
    // destruction), so the caller stops.
    bool Enter(int state, int fromState);
    bool Exit(const Playing& p, int toState);
    bool Updated(const Playing& p);
    bool FireEvents(const Playing& p, float from, float to);
    bool StillOurs(uint64_t generation) const { return IsAlive() && m_generation == generation; }
    void JumpTo(int state, float normalizedTime);
    void StartTransition(int state, float duration, float normalizedOffset);
    void SampleCurves();

    Ref<AnimatorController> m_controller;
    uint64_t m_builtVersion = 0;
    bool m_built = false;
    bool m_pendingEnter = true;
    bool m_warnedUnbuilt = false;
    uint64_t m_generation = 0;
    int m_defaultState = 0;
    mutable std::vector<Param> m_params;
    std::vector<Transition> m_transitions;
    std::vector<std::vector<int>> m_stateTransitions;  // per state, indices into m_transitions
    std::vector<int> m_anyTransitions;
    std::vector<State> m_states;
    std::vector<Machine> m_machines;
    Playing m_current;
    Playing m_next;
    bool m_inTransition = false;
    float m_transitionElapsed = 0.0f;
    float m_transitionDuration = 0.0f;
};

template <class TComponent>
void SceneLinkedStateBehaviour<TComponent>::Initialise(Animator& animator, TComponent* component) {
    for (auto* b : animator.GetBehaviours<SceneLinkedStateBehaviour<TComponent>>())
        b->Link(component);
}

}  // namespace Platform

/*
 * Plays an animator's state machine: the controller asset is compiled into runtime tables, and
 * Update uses these to advance the playing states, fire clip events and behaviour hooks, pick a
 * transition and write the pose. Parameter setters only store values, which the next Update tests.
 * Hooks and events run game code that may jump to another state or rebuild the tables in the
 * middle of a step. Such changes raise m_generation, and the code that called the hook asks
 * StillOurs with the number it had before, dropping the rest of its work when that fails.
 * Parameters, machines and states keep the controller's order, so its indices fit both.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip_events.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

const char* ParameterTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "unknown";
}

// The path that full hashes are made from: state "Attack" in machine "Combat" gives the layer name
// followed by ".Combat.Attack", and a state outside any machine gives the layer name followed by
// ".Attack".
std::string FullPath(const AnimatorState& s) {
    std::string path = AnimatorController::k_LayerName;
    path += '.';
    if (!s.stateMachine.empty()) {
        path += s.stateMachine;
        path += '.';
    }
    return path + s.name;
}

// The controller's behaviours serve as prototypes. Each animator owns its clones, so what a
// behaviour stores while running is not shared with other animators that use the same controller.
void CloneBehaviours(const std::vector<Ref<StateMachineBehaviour>>& prototypes,
                     std::vector<std::unique_ptr<StateMachineBehaviour>>& out, const std::string& where) {
    for (const auto& ref : prototypes) {
        if (const StateMachineBehaviour* b = ref.Get())
            out.push_back(b->Clone());
        else
            Log::Error(where + " refers to a missing behaviour; it is left out");
    }
}

}  // namespace

// Matches either the full path or the bare state name, so a bare name also matches a state of that
// name in another machine.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = AnimatorNameHash(name);
    return h == fullPathHash || h == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return AnimatorNameHash(tag) == tagHash;
}

Animator::~Animator() = default;

// --- building ---

void Animator::SetController(AnimatorController* controller) {
    m_controller = Ref<AnimatorController>(controller);
    // Raised here as well as in Build, because with a null controller Build does not run, and hook
    // loops under way must still see that their state is gone.
    ++m_generation;
    // The built version alone would not force a build: the new controller may happen to carry the
    // same version number as the old one.
    m_built = false;
    m_builtVersion = 0;
    EnsureBuilt();
}

// Builds the tables again from the same controller, which puts parameters back to their defaults,
// makes fresh behaviour clones and starts over at the default state.
void Animator::Rebind() {
    ++m_generation;
    m_built = false;
    m_builtVersion = 0;
    EnsureBuilt();
}

// The gate before any use of the tables. It builds on first need and again when the controller's
// version has moved on, so editing a controller that is in use also resets this animator's
// parameters and current state. Returns false without a controller.
bool Animator::EnsureBuilt() {
    const AnimatorController* c = m_controller.Get();
    if (!c) {
        m_built = false;
        return false;
    }
    if (!m_built || m_builtVersion != c->version()) Build();
    return m_built;
}

// Turns names into hashes and indices once, so that stepping needs no string lookups. Bad
// references are logged and left out or replaced by a fallback, so the rest of the controller
// still plays.
void Animator::Build() {
    const AnimatorController& c = *m_controller.Get();
    const std::string where = "[ANIMATOR] Controller '" + c.name + "'";
    // Comes before the tables are cleared: a hook loop further up the stack may be walking
    // behaviours that the clearing destroys.
    ++m_generation;
    m_params.clear();
    for (const AnimatorParameter& p : c.parameters) {
        Param rt;
        rt.hash = AnimatorNameHash(p.name);
        rt.name = p.name;
        rt.type = p.type;
        m_params.push_back(std::move(rt));
    }
    m_machines.clear();
    for (const AnimatorStateMachine& m : c.stateMachines) {
        Machine rt;
        rt.pathHash = AnimatorNameHash(std::string(AnimatorController::k_LayerName) + "." + m.name);
        CloneBehaviours(m.behaviours, rt.behaviours, where + ": state machine '" + m.name + "'");
        m_machines.push_back(std::move(rt));
    }
    m_states.clear();
    for (const AnimatorState& s : c.states) {
        State rt;
        rt.fullHash = AnimatorNameHash(FullPath(s));
        rt.shortHash = AnimatorNameHash(s.name);
        rt.tagHash = AnimatorNameHash(s.tag);
        rt.speed = s.speed;
        rt.clip = s.motion;
        if (!s.stateMachine.empty()) {
            rt.machine = c.FindStateMachine(s.stateMachine);
            // The state is kept with a negative machine index, which the hooks read as belonging
            // to no machine.
            if (rt.machine < 0)
                Log::Error(where + ": state '" + s.name + "' names unknown state machine '" + s.stateMachine +
                           "'");
        }
        if (!s.speedParameter.empty()) {
            rt.speedParam = c.FindParameter(s.speedParameter);
            if (rt.speedParam < 0 ||
                c.parameters[static_cast<std::size_t>(rt.speedParam)].type != AnimatorParameterType::Float) {
                Log::Error(where + ": state '" + s.name + "' speed parameter '" + s.speedParameter +
                           "' is not a float parameter");
                // With -1 the state plays at its plain speed instead of being scaled by a value of
                // the wrong type.
                rt.speedParam = -1;
            }
        }
        CloneBehaviours(s.behaviours, rt.behaviours, where + ": state '" + s.name + "'");
        m_states.push_back(std::move(rt));
    }
    m_transitions.clear();
    m_anyTransitions.clear();
    m_stateTransitions.assign(m_states.size(), {});
    for (const AnimatorTransition& t : c.transitions) {
        const std::string label =
            "transition '" + (t.from.empty() ? std::string("Any State") : t.from) + "' -> '" + t.to + "'";
        Transition rt;
        // An empty source means Any State and is stored as -1. An unknown source name also gives a
        // negative index, which is why the check below looks at the name too.
        rt.from = t.from.empty() ? -1 : c.FindState(t.from);
        rt.to = c.FindState(t.to);
        if ((!t.from.empty() && rt.from < 0) || rt.to < 0) {
            Log::Error(where + ": " + label + " names an unknown state; it is left out");
            continue;
        }
        // Such a transition would be taken at every step, since an empty condition list holds and
        // a missing exit time counts as due.
        if (!t.hasExitTime && t.conditions.empty()) {
            Log::Error(where + ": " + label + " has neither conditions nor an exit time; it is left out");
            continue;
        }
        rt.hasExitTime = t.hasExitTime;
        rt.exitTime = t.exitTime;
        // A negative or non-finite duration becomes 0, which Take treats as an immediate switch.
        rt.duration = std::isfinite(t.duration) ? std::max(0.0f, t.duration) : 0.0f;
        rt.offset = std::isfinite(t.offset) ? t.offset : 0.0f;
        rt.canTransitionToSelf = t.canTransitionToSelf;
        bool ok = true;
        for (const AnimatorCondition& cond : t.conditions) {
            Condition rc;
            rc.param = c.FindParameter(cond.parameter);
            rc.mode = cond.mode;
            rc.threshold = cond.threshold;
            if (rc.param < 0) {
                Log::Error(where + ": " + label + " tests unknown parameter '" + cond.parameter +
                           "'; it is left out");
                // The whole transition goes, not just the condition: with one test fewer it would
                // fire more easily than the controller asks.
                ok = false;
                break;
            }
            rt.conditions.push_back(rc);
        }
        if (!ok) continue;
        // Transitions that were left out make these indices differ from the controller's, so the
        // lists hold positions in m_transitions. Controller order is kept within each list, and it
        // decides which transition wins.
        const int index = static_cast<int>(m_transitions.size());
        if (rt.from < 0)
            m_anyTransitions.push_back(index);
        else
            m_stateTransitions[static_cast<std::size_t>(rt.from)].push_back(index);
        m_transitions.push_back(std::move(rt));
    }
    // The first state is the fallback, for an empty default name as well as for an unknown one.
    m_defaultState = 0;
    if (!c.defaultState.empty()) {
        const int d = c.FindState(c.defaultState);
        if (d < 0)
            Log::Error(where + ": default state '" + c.defaultState +
                       "' does not exist; starting at the first state");
        else
            m_defaultState = d;
    }
    if (m_states.empty()) Log::Warning(where + " has no states");

    // Curve targets are looked up when the state first plays (a model built on create is there by
    // then), and again when one of them has gone (the model was built again).
    for (State& s : m_states)
        s.targets.Reset();

    // Set before the behaviours' OnEnable below, so that a call from there that reaches
    // EnsureBuilt finds finished tables and does not start a second build.
    m_built = true;
    m_builtVersion = c.version();
    ResetRuntime();
    for (State& s : m_states)
        for (auto& b : s.behaviours)
            b->OnEnable();
    for (Machine& m : m_machines)
        for (auto& b : m.behaviours)
            b->OnEnable();
}

// Puts parameters and playback back to the start without touching the tables or calling any hooks.
// The default state is only marked as current; its enter hooks wait for the next Update.
void Animator::ResetRuntime() {
    const AnimatorController* c = m_controller.Get();
    // The controller may have been edited since the build. When the counts differ the indices no
    // longer pair up, and the parameters keep their values until the next build.
    if (c && c->parameters.size() == m_params.size())
        for (std::size_t k = 0; k < m_params.size(); ++k) {
            m_params[k].f = c->parameters[k].defaultFloat;
            m_params[k].i = c->parameters[k].defaultInt;
            // A trigger shares the bool field but starts unset, whatever default the controller
            // gives.
            m_params[k].b = c->parameters[k].type == AnimatorParameterType::Trigger
                                ? false
                                : c->parameters[k].defaultBool;
        }
    m_current = Playing{m_states.empty() ? -1 : m_defaultState, 0.0f, true};
    m_next = Playing{};
    m_inTransition = false;
    m_transitionElapsed = m_transitionDuration = 0.0f;
    m_pendingEnter = true;
}

// --- parameters ---

Animator::Param* Animator::FindParam(int id, AnimatorParameterType type, std::string_view name) const {
    if (!const_cast<Animator*>(this)->EnsureBuilt()) {
        // Warned about once per animator, since game code often sets parameters every frame.
        if (!m_warnedUnbuilt) {
            const_cast<Animator*>(this)->m_warnedUnbuilt = true;
            Log::Warning("Animator on '" + this->name() + "' has no controller", this);
        }
        return nullptr;
    }
    // The first parameter with the hash decides: if its type is wrong the search ends with a
    // warning and a null result, so setters do nothing and getters return zero or false.
    for (Param& p : m_params)
        if (p.hash == id) {
            if (p.type == type) return &p;
            Log::Warning("Animator parameter '" + p.name + "' is a " + ParameterTypeName(p.type) +
                             ", not a " + ParameterTypeName(type),
                         this);
            return nullptr;
        }
    // The name is only known when the caller came in by name; calls by id pass an empty one, and
    // the hash is all there is to report.
    if (name.empty())
        Log::Warning("Animator parameter with hash " + std::to_string(id) + " does not exist", this);
    else
        Log::Warning("Animator parameter '" + std::string(name) + "' does not exist", this);
    return nullptr;
}

Animator::Param* Animator::FindParamByName(std::string_view name, AnimatorParameterType type) const {
    return FindParam(AnimatorNameHash(name), type, name);
}

void Animator::SetBool(std::string_view n, bool v) {
    if (Param* p = FindParamByName(n, AnimatorParameterType::Bool)) p->b = v;
}
void Animator::SetBool(int id, bool v) {
    if (Param* p = FindParam(id, AnimatorParameterType::Bool, {})) p->b = v;
}
bool Animator::GetBool(std::string_view n) const {
    const Param* p = FindParamByName(n, AnimatorParameterType::Bool);
    return p && p->b;
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id, AnimatorParameterType::Bool, {});
    return p && p->b;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (Param* p = FindParamByName(n, AnimatorParameterType::Int)) p->i = v;
}
void Animator::SetInteger(int id, int v) {
    if (Param* p = FindParam(id, AnimatorParameterType::Int, {})) p->i = v;
}
int Animator::GetInteger(std::string_view n) const {
    const Param* p = FindParamByName(n, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id, AnimatorParameterType::Int, {});
    return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view n, float v) {
    if (Param* p = FindParamByName(n, AnimatorParameterType::Float)) p->f = v;
}
void Animator::SetFloat(int id, float v) {
    if (Param* p = FindParam(id, AnimatorParameterType::Float, {})) p->f = v;
}
float Animator::GetFloat(std::string_view n) const {
    const Param* p = FindParamByName(n, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id, AnimatorParameterType::Float, {});
    return p ? p->f : 0.0f;
}
void Animator::SetTrigger(std::string_view n) {
    if (Param* p = FindParamByName(n, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorParameterType::Trigger, {})) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (Param* p = FindParamByName(n, AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorParameterType::Trigger, {})) p->b = false;
}

bool Animator::HasParameter(int id) const {
    if (!const_cast<Animator*>(this)->EnsureBuilt()) return false;
    for (const Param& p : m_params)
        if (p.hash == id) return true;
    return false;
}

// --- states ---

int Animator::FindStateByHash(int hash) const {
    // Takes a full path hash or a short name hash and returns the first match in controller order.
    // When two machines each have a state "Idle", the short name finds the earlier one, and the
    // other needs its full path.
    for (std::size_t k = 0; k < m_states.size(); ++k)
        if (m_states[k].fullHash == hash || m_states[k].shortHash == hash) return static_cast<int>(k);
    return -1;
}

// Never returns zero or less, so callers can divide by it. A state with no clip, or with a clip of
// no length, counts as one second long, which lets exit times work there too.
float Animator::Length(int state) const {
    if (state < 0) return 1.0f;
    const AnimationClip* clip = m_states[static_cast<std::size_t>(state)].clip.Get();
    return clip && clip->length > 0.0f ? clip->length : 1.0f;
}

// State speed times its speed parameter: speed 2 with the parameter at 0.5 plays at 1. A
// non-finite product becomes 0, because adding it would spoil the state's time for good.
float Animator::EffectiveSpeed(int state) const {
    const State& s = m_states[static_cast<std::size_t>(state)];
    float v = s.speed;
    if (s.speedParam >= 0) v *= m_params[static_cast<std::size_t>(s.speedParam)].f;
    return std::isfinite(v) ? v : 0.0f;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    // A state index of -1, as when the controller has no states, yields the default info.
    if (p.state < 0 || p.state >= static_cast<int>(m_states.size())) return info;
    const State& s = m_states[static_cast<std::size_t>(p.state)];
    info.fullPathHash = s.fullHash;
    info.shortNameHash = s.shortHash;
    info.tagHash = s.tagHash;
    info.length = Length(p.state);
    // Time is not wrapped, so this counts passes as well: 5 seconds into a looping 2 second clip
    // gives 2.5, halfway through the third pass.
    info.normalizedTime = p.time / info.length;
    info.speed = s.speed;
    info.speedMultiplier = s.speedParam >= 0 ? m_params[static_cast<std::size_t>(s.speedParam)].f : 1.0f;
    const AnimationClip* clip = s.clip.Get();
    info.loop = clip && clip->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    // Builds if need be, so a query made before the first Update already reports the default
    // state, though its enter hooks have not run yet.
    const_cast<Animator*>(this)->EnsureBuilt();
    return Info(m_current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int /*layer*/) const {
    return m_inTransition ? Info(m_next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int /*layer*/) const {
    return m_inTransition;
}

bool Animator::HasState(int layer, int stateHash) const {
    if (layer != 0 || !const_cast<Animator*>(this)->EnsureBuilt()) return false;
    return FindStateByHash(stateHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Looked up here only so that the warning can show the name. Without a controller the call
    // goes on to the hash overload, which returns without a word.
    if (EnsureBuilt() && FindStateByHash(AnimatorNameHash(stateName)) < 0) {
        Log::Warning("Animator.Play: state '" + std::string(stateName) + "' could not be found", this);
        return;
    }
    Play(AnimatorNameHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    // Only one layer exists; -1 is accepted as meaning it too.
    if (layer != -1 && layer != 0) {
        Log::Warning("Animator.Play: layer " + std::to_string(layer) + " does not exist", this);
        return;
    }
    if (!EnsureBuilt()) return;
    const int target = FindStateByHash(stateHash);
    if (target < 0) {
        Log::Warning("Animator.Play: state with hash " + std::to_string(stateHash) + " could not be found",
                     this);
        return;
    }
    JumpTo(target, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedOffset) {
    if (EnsureBuilt() && FindStateByHash(AnimatorNameHash(stateName)) < 0) {
        Log::Warning("Animator.CrossFade: state '" + std::string(stateName) + "' could not be found", this);
        return;
    }
    CrossFade(AnimatorNameHash(stateName), duration, layer, normalizedOffset);
}

void Animator::CrossFade(int stateHash, float duration, int layer, float normalizedOffset) {
    if (layer != -1 && layer != 0) {
        Log::Warning("Animator.CrossFade: layer " + std::to_string(layer) + " does not exist", this);
        return;
    }
    if (!EnsureBuilt()) return;
    const int target = FindStateByHash(stateHash);
    if (target < 0) {
        Log::Warning(
            "Animator.CrossFade: state with hash " + std::to_string(stateHash) + " could not be found", this);
        return;
    }
    const float offset = std::isfinite(normalizedOffset) ? normalizedOffset : 0.0f;
    // With nothing entered yet there is no pose to blend from, and a duration that is zero,
    // negative or not finite gives no usable blend, so these cases jump.
    if (m_pendingEnter || !(duration > 0.0f) || !std::isfinite(duration)) {
        JumpTo(target, offset);
        return;
    }
    StartTransition(target, duration, offset);
}

// Switches at once, dropping any blend. Normalized time becomes seconds through the state's
// length: 0.5 in a 2 second clip starts at 1 second. Playing the current state again restarts it,
// with its exit and enter hooks, but its machine is neither left nor entered.
void Animator::JumpTo(int state, float normalizedTime) {
    const uint64_t gen = ++m_generation;
    const Playing target{state, normalizedTime * Length(state), true};
    if (m_pendingEnter) {  // nothing entered yet: the first step enters the target
        m_current = target;
        return;
    }
    // The old states are copied and the new one put in place before any hook runs, so a hook that
    // asks for the current state gets the target.
    const Playing old = m_current;
    const Playing oldNext = m_next;
    const bool wasBlending = m_inTransition;
    m_inTransition = false;
    m_current = target;
    // During a blend both states have been entered, so both must be exited, the incoming one
    // first. If a hook jumps elsewhere, the rest is left to that newer jump.
    if (wasBlending && !Exit(oldNext, state)) return;
    if (!StillOurs(gen) || !Exit(old, state)) return;
    if (!StillOurs(gen)) return;
    Enter(state, wasBlending ? oldNext.state : old.state);
}

void Animator::StartTransition(int state, float duration, float normalizedOffset) {
    // The target is entered now, while the current state stays and is only exited when Update
    // finds the blend complete. In between, both advance and both get update hooks.
    m_next = Playing{state, normalizedOffset * Length(state), true};
    m_inTransition = true;
    m_transitionElapsed = 0.0f;
    m_transitionDuration = duration;
    Enter(state, m_current.state);
}

// --- hooks ---

bool Animator::Enter(int state, int fromState) {
    if (state < 0) return true;
    // Order on entering: the machine's own enter hook, when coming from outside that machine, then
    // the state's behaviours, then the machine's behaviours for the state. Exit leaves the machine
    // last, so machine hooks enclose those of its states. False tells the caller to stop, as a
    // hook has changed the animator.
    const uint64_t gen = m_generation;
    const State& s = m_states[static_cast<std::size_t>(state)];
    // -2 stands for coming from no state at all. It equals no machine index, so the first state
    // entered also enters its machine.
    const int fromMachine = fromState >= 0 ? m_states[static_cast<std::size_t>(fromState)].machine : -2;
    if (s.machine >= 0 && s.machine != fromMachine) {
        for (auto& b : m_machines[static_cast<std::size_t>(s.machine)].behaviours) {
            b->OnStateMachineEnter(*this, m_machines[static_cast<std::size_t>(s.machine)].pathHash);
            if (!StillOurs(gen)) return false;
        }
    }
    // The incoming side is tried first, because in a transition from a state to itself both sides
    // have the same index and the one being entered is m_next.
    const Playing& p = m_inTransition && m_next.state == state ? m_next : m_current;
    for (std::size_t k = 0; k < s.behaviours.size(); ++k) {
        s.behaviours[k]->OnStateEnter(*this, Info(p), 0);
        if (!StillOurs(gen)) return false;
    }
    if (s.machine >= 0)
        for (auto& b : m_machines[static_cast<std::size_t>(s.machine)].behaviours) {
            b->OnStateEnter(*this, Info(p), 0);
            if (!StillOurs(gen)) return false;
        }
    return true;
}

bool Animator::Exit(const Playing& p, int toState) {
    if (p.state < 0) return true;
    const uint64_t gen = m_generation;
    const State& s = m_states[static_cast<std::size_t>(p.state)];
    // Taken once, so that all exit hooks see the state as it was left, whatever earlier hooks do
    // to the parameters.
    const AnimatorStateInfo info = Info(p);
    for (std::size_t k = 0; k < s.behaviours.size(); ++k) {
        s.behaviours[k]->OnStateExit(*this, info, 0);
        if (!StillOurs(gen)) return false;
    }
    if (s.machine < 0) return true;
    const Machine& m = m_machines[static_cast<std::size_t>(s.machine)];
    for (auto& b : m.behaviours) {
        b->OnStateExit(*this, info, 0);
        if (!StillOurs(gen)) return false;
    }
    const int toMachine = toState >= 0 ? m_states[static_cast<std::size_t>(toState)].machine : -2;
    if (toMachine != s.machine)
        for (auto& b : m.behaviours) {
            b->OnStateMachineExit(*this, m.pathHash);
            if (!StillOurs(gen)) return false;
        }
    return true;
}

// Info is built anew for each hook, so a speed parameter changed by one behaviour shows in the
// info the next one gets.
bool Animator::Updated(const Playing& p) {
    if (p.state < 0) return true;
    const uint64_t gen = m_generation;
    const State& s = m_states[static_cast<std::size_t>(p.state)];
    for (std::size_t k = 0; k < s.behaviours.size(); ++k) {
        s.behaviours[k]->OnStateUpdate(*this, Info(p), 0);
        if (!StillOurs(gen)) return false;
    }
    if (s.machine >= 0)
        for (auto& b : m_machines[static_cast<std::size_t>(s.machine)].behaviours) {
            b->OnStateUpdate(*this, Info(p), 0);
            if (!StillOurs(gen)) return false;
        }
    return true;
}

bool Animator::FireEvents(const Playing& p, float from, float to) {
    if (p.state < 0) return true;
    const AnimationClip* clip = m_states[static_cast<std::size_t>(p.state)].clip.Get();
    if (!clip || clip->events().empty() || !sceneObject()) return true;
    const uint64_t gen = m_generation;
    bool ours = true;
    // The flag marks the first step of a play that began at the clip's very start, which sets an
    // event at time 0 apart from one already passed. A play started partway in does not get it.
    ForEachPassedEvent(*clip, from, to, p.fresh && from == 0.0f, clip->isLooping(),
                       [&](const AnimationEvent& e) {
                           ClipEventMethods::Call(*sceneObject(), e);
                           // The called method may have jumped or rebuilt the animator, in which
                           // case listeners are not told and the walk over the remaining events
                           // ends.
                           if (StillOurs(gen)) eventFired.Raise(e);
                           ours = StillOurs(gen);
                           return ours;
                       });
    return ours;
}

// --- stepping ---

bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const Param& p = m_params[static_cast<std::size_t>(c.param)];
        const float value = p.type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is stored as a float and cut to a whole number here, so 2.9
                // compares as 2.
                holds = p.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeDue(const Transition& t, float n0, float n1, bool fresh) const {
    if (!t.hasExitTime) return true;
    const float e = t.exitTime;
    if (!std::isfinite(e)) return false;
    // Below 1 the exit point comes round again on every pass: take the latest one not after n1.
    const float x = e < 1.0f ? e + std::max(0.0f, std::floor(n1 - e)) : e;
    // The start of the step is left out, since the step before ended there and has tested it. A
    // fresh state has no step before, so there it counts, and an exit time of 0 is due on the
    // first step.
    return x <= n1 && (x > n0 || (fresh && x >= n0));
}

void Animator::Take(const Transition& t) {
    // Only the triggers this transition tests are used up; others stay set until a transition that
    // tests them is taken or they are reset.
    for (const Condition& c : t.conditions) {
        Param& p = m_params[static_cast<std::size_t>(c.param)];
        if (p.type == AnimatorParameterType::Trigger) p.b = false;
    }
    if (t.duration > 0.0f) {
        StartTransition(t.to, t.duration, t.offset);
        return;
    }
    const uint64_t gen = ++m_generation;
    const Playing old = m_current;
    m_current = Playing{t.to, t.offset * Length(t.to), true};
    // Same order as in JumpTo: the new state is in place first, then the old one is exited and the
    // new one entered, unless a hook has moved the animator on.
    if (!Exit(old, t.to) || !StillOurs(gen)) return;
    Enter(t.to, old.state);
}

void Animator::Update(float deltaTime) {
    if (!EnsureBuilt() || m_current.state < 0) return;
    // Written as a negated comparison so that NaN is turned away along with negative steps.
    if (!(deltaTime >= 0.0f) || std::isinf(deltaTime)) return;
    const float dt = deltaTime * (std::isfinite(speed) ? speed : 0.0f);
    uint64_t gen = m_generation;

    if (m_pendingEnter) {
        // Cleared before the hooks run, so a Play made from an enter hook acts as a real jump
        // instead of only swapping the waiting state.
        m_pendingEnter = false;
        if (!Enter(m_current.state, -1) || !StillOurs(gen)) return;
    }

    // Advance the playing states and pass their clip events.
    const float len = Length(m_current.state);
    const float t0 = m_current.time;
    m_current.time += dt * EffectiveSpeed(m_current.state);
    // When an event or hook has moved the animator on, the step ends here without sampling, and
    // the next Update carries on from the new state.
    if (!FireEvents(m_current, t0, m_current.time)) return;
    if (m_inTransition) {
        const float nt0 = m_next.time;
        m_next.time += dt * EffectiveSpeed(m_next.state);
        if (!FireEvents(m_next, nt0, m_next.time)) return;
        // The blend runs on the animator's speed but not on the states' own: at speed 2, a 0.5
        // second blend lasts 0.25 seconds of the time passed in.
        m_transitionElapsed += dt;
        if (!Updated(m_current) || !Updated(m_next)) return;
        // Cleared only after the events above have used it, so the first step of the incoming
        // state can still fire an event at time 0.
        m_next.fresh = false;
        if (m_transitionElapsed >= m_transitionDuration) {
            gen = ++m_generation;
            const Playing old = m_current;
            m_current = m_next;
            m_inTransition = false;
            if (!Exit(old, m_current.state) || !StillOurs(gen)) return;
        }
        SampleCurves();
        // Transitions are not looked at during a blend, so a trigger set meanwhile stays set and
        // is tested once the blend is over.
        return;
    }
    if (!Updated(m_current)) return;

    // Both ends use the length read before the step, unwrapped: in a 2 second clip, going from 3.4
    // to 3.6 seconds gives 1.7 to 1.8.
    const float n0 = t0 / len, n1 = m_current.time / len;
    const bool fresh = m_current.fresh;
    m_current.fresh = false;
    const Transition* chosen = nullptr;
    // Any State transitions come before the state's own, and the first that fits wins. The
    // self-transition setting is checked only here; a state's own transition back to itself needs
    // no permission.
    for (int index : m_anyTransitions) {
        const Transition& t = m_transitions[static_cast<std::size_t>(index)];
        if (!t.canTransitionToSelf && t.to == m_current.state) continue;
        if (ConditionsHold(t) && ExitTimeDue(t, n0, n1, fresh)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (int index : m_stateTransitions[static_cast<std::size_t>(m_current.state)]) {
            const Transition& t = m_transitions[static_cast<std::size_t>(index)];
            if (ConditionsHold(t) && ExitTimeDue(t, n0, n1, fresh)) {
                chosen = &t;
                break;
            }
        }
    if (chosen) {
        Take(*chosen);
        // The hooks run by Take may have destroyed this object, and sampling would then touch its
        // members.
        if (!IsAlive()) return;
    }
    SampleCurves();
}

// The current state is written at full weight and the incoming one blended over it, so the order
// matters. At 0.1 seconds into a 0.4 second blend the incoming state has weight 0.25.
void Animator::SampleCurves() {
    auto sample = [&](const Playing& p, float weight) {
        if (p.state < 0) return;
        State& s = m_states[static_cast<std::size_t>(p.state)];
        const AnimationClip* clip = s.clip.Get();
        if (!clip || !clip->hasMotion() || !transform()) return;
        const std::vector<Transform*>& targets = s.targets.Resolve(*clip, *transform());
        const float len = Length(p.state);
        // Playing time keeps growing past the clip's end. Looping clips wrap it, so 5 seconds in a
        // 2 second clip samples at 1; others are held to the clip's range and keep the end pose.
        const float t = clip->isLooping() ? Math::Repeat(p.time, len) : Math::Clamp(p.time, 0.0f, len);
        clip->Sample(targets, t, weight);
    };
    sample(m_current, 1.0f);
    if (m_inTransition && m_transitionDuration > 0.0f)
        sample(m_next, Math::Clamp01(m_transitionElapsed / m_transitionDuration));
}

void Animator::OnEnable() {
    EnsureBuilt();
    world()->System<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    // Both the world and the system may already be gone at this point, so neither is taken for
    // granted.
    if (World* w = world())
        if (auto* s = w->FindSystem<AnimationSystem>()) s->Remove(this);
    if (!keepStateOnDisable && m_built) {
        // If a hook or event did the disabling, the raised generation ends the step in progress
        // before it works on the reset state. The playing state gets no exit hooks here, and after
        // enabling the animator enters its default state again.
        ++m_generation;
        ResetRuntime();
    }
}

}  // namespace Platform

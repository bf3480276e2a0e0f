#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/object.h"

namespace Platform {

class Animator;
struct AnimatorStateInfo;

// Code attached to a state (or a sub-state machine) of an animator controller. Behaviours are
// data assets: a controller refers to its prototypes, and every animator playing it works on its
// own copies, made when it first takes the controller, so a behaviour may keep per-animator
// state. Concrete behaviours derive through StateBehaviourOf, which copies them.
class StateMachineBehaviour : public Asset {
public:
    ~StateMachineBehaviour() override = default;
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;

    // Once, when the animator has made its copy.
    virtual void OnEnable() {}
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // Every animator update while the state plays (also while it blends in or out).
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // On behaviours of a sub-state machine: when play moves into or out of it.
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}

protected:
    StateMachineBehaviour() = default;
    // A copy carries the configuration and gets an identity of its own.
    StateMachineBehaviour(const StateMachineBehaviour&) : Asset() {}
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = delete;
};

// Supplies Clone for a behaviour type by copying it: `class Foo : public
// StateBehaviourOf<Foo> {...}`, or `StateBehaviourOf<Foo, SceneLinkedStateBehaviour<Bar>>`.
template <class Derived, class Base = StateMachineBehaviour>
class StateBehaviourOf : public Base {
public:
    std::unique_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// A behaviour that works with a component of the scene, linked by that component (usually on
// its first frame) through Initialise. Until then, or once the component is gone, `linked()`
// is null.
template <class TComponent>
class SceneLinkedStateBehaviour : public StateMachineBehaviour {
public:
    TComponent* linked() const { return m_linked.Get(); }
    void Link(TComponent* component) { m_linked = Ref<TComponent>(component); }

    // Links every behaviour of this kind on the animator's states and sub-state machines.
    static void Initialise(Animator& animator, TComponent* component);

protected:
    Ref<TComponent> m_linked;
};

}  // namespace Platform

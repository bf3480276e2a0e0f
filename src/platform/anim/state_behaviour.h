#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/object.h"

namespace Platform {

class Animator;
struct AnimatorStateInfo;

// Code attached to a state (or a sub-state machine) of an animator controller. The controller
// holds prototypes; every animator playing it works on its own copies, made when it first
// takes the controller, so a behaviour may keep per-animator state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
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
    StateMachineBehaviour(const StateMachineBehaviour&) = default;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;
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

// A list of behaviour prototypes that copies deeply, so controllers stay plain data.
class BehaviourList {
public:
    BehaviourList() = default;
    BehaviourList(const BehaviourList& other) { *this = other; }
    BehaviourList(BehaviourList&&) noexcept = default;
    BehaviourList& operator=(const BehaviourList& other) {
        if (this == &other) return *this;
        m_items.clear();
        for (const auto& b : other.m_items)
            m_items.push_back(b->Clone());
        return *this;
    }
    BehaviourList& operator=(BehaviourList&&) noexcept = default;

    template <class T, class... A>
    T& Add(A&&... args) {
        auto b = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *b;
        m_items.push_back(std::move(b));
        return ref;
    }
    void Add(std::unique_ptr<StateMachineBehaviour> b) {
        if (b) m_items.push_back(std::move(b));
    }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    StateMachineBehaviour& operator[](std::size_t i) const { return *m_items[i]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<StateMachineBehaviour>> m_items;
};

}  // namespace Platform

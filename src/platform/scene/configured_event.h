#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/type_info.h"

namespace Platform {

// One call set in content: a registered method of a target object, with a fixed argument, or
// (dynamic) handed the event's own first argument.
struct PersistentCall {
    Ref<Object> target;
    const MethodInfo* method = nullptr;
    MethodArgument argument;
    bool dynamic = false;
};

// The part of a configured event that does not depend on its arguments: the persistent calls.
class ConfiguredEventBase {
public:
    ConfiguredEventBase() = default;
    ConfiguredEventBase(const ConfiguredEventBase& other) : m_calls(other.m_calls) {}
    ConfiguredEventBase& operator=(const ConfiguredEventBase& other);
    ConfiguredEventBase(ConfiguredEventBase&& other) noexcept : m_calls(std::move(other.m_calls)) {}
    ConfiguredEventBase& operator=(ConfiguredEventBase&& other) noexcept;
    virtual ~ConfiguredEventBase() = default;

    const std::vector<PersistentCall>& persistentCalls() const { return m_calls; }
    std::size_t persistentCallCount() const { return m_calls.size(); }
    // Adds a call to a registered method of target (a component, scene object or asset). With no
    // argument, a method taking one gets the event's first argument. False, with an error in the
    // log, when the method is unknown or the argument does not fit.
    bool AddPersistentCall(Object* target, std::string_view method, MethodArgument argument = {});
    // Adds a call that is already resolved (scene loading, template copies).
    bool AddResolvedCall(PersistentCall call);
    // Finds the registered method of target's type that a call with this argument reaches on an
    // event whose first argument is `dynamicArgument`. False with the reason in `why`.
    static bool ResolveCall(Object* target, std::string_view method, MethodArgument argument,
                            ArgKind dynamicArgument, PersistentCall& out, std::string& why);
    void ClearPersistentCalls();

    // The kind of this event's first argument when methods can receive it, else None.
    virtual ArgKind dynamicArgument() const = 0;

protected:
    void InvokePersistent(const MethodArgument* dynamicArgument);

private:
    bool CanChange() const;

    std::vector<PersistentCall> m_calls;
    int m_invoking = 0;
};

namespace Detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                       std::is_same_v<D, const char*>)
        return ArgKind::String;
    else
        return ArgKind::None;
}

template <class A>
MethodArgument ToArgument(const A& value) {
    constexpr ArgKind k = ArgKindOf<A>();
    if constexpr (k == ArgKind::Bool)
        return MethodArgument::Bool(value);
    else if constexpr (k == ArgKind::Int)
        return MethodArgument::Int(static_cast<int64_t>(value));
    else if constexpr (k == ArgKind::Float)
        return MethodArgument::Float(static_cast<double>(value));
    else if constexpr (k == ArgKind::String)
        return MethodArgument::String(std::string(value));
    else
        return {};
}

template <class... Args>
struct FirstArgKind {
    static constexpr ArgKind value = ArgKind::None;
};
template <class First, class... Rest>
struct FirstArgKind<First, Rest...> {
    static constexpr ArgKind value = ArgKindOf<First>();
};
}  // namespace Detail

// An event configured in content: persistent calls resolved through the registry, then the
// listeners added at run time, called in that order. Copying copies the persistent calls only:
// listeners belong to whoever subscribed to that very event.
template <class... Args>
class ConfiguredEvent : public ConfiguredEventBase {
public:
    static constexpr ArgKind kDynamicArgument = Detail::FirstArgKind<Args...>::value;

    ConfiguredEvent() = default;
    ConfiguredEvent(const ConfiguredEvent& other) : ConfiguredEventBase(other) {}
    ConfiguredEvent& operator=(const ConfiguredEvent& other) {
        ConfiguredEventBase::operator=(other);
        return *this;
    }
    ConfiguredEvent(ConfiguredEvent&&) noexcept = default;
    ConfiguredEvent& operator=(ConfiguredEvent&&) noexcept = default;

    ArgKind dynamicArgument() const override { return kDynamicArgument; }

    void Invoke(Args... args) {
        if constexpr (kDynamicArgument != ArgKind::None) {
            if (!persistentCalls().empty()) {
                MethodArgument dynamic = Detail::ToArgument(FirstOf(args...));
                InvokePersistent(&dynamic);
            }
        } else {
            InvokePersistent(nullptr);
        }
        if (m_listeners) m_listeners->Raise(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

    template <class F>
    EventToken AddListener(F&& callable, const Object* owner = nullptr) {
        return Listeners().Subscribe(std::forward<F>(callable), owner);
    }
    template <class T>
    void AddListener(T* owner, void (T::*method)(Args...)) {
        Listeners().Subscribe(owner, method);
    }
    void RemoveListener(EventToken token) {
        if (m_listeners) m_listeners->Unsubscribe(token);
    }
    template <class T>
    void RemoveListener(T* owner, void (T::*method)(Args...)) {
        if (m_listeners) m_listeners->Unsubscribe(owner, method);
    }
    void RemoveAllListeners() {
        if (m_listeners) m_listeners->Clear();
    }
    std::size_t listenerCount() const { return m_listeners ? m_listeners->Count() : 0; }

private:
    template <class First, class... Rest>
    static const First& FirstOf(const First& first, const Rest&...) {
        return first;
    }
    Event<Args...>& Listeners() {
        if (!m_listeners) m_listeners = std::make_unique<Event<Args...>>();
        return *m_listeners;
    }

    std::unique_ptr<Event<Args...>> m_listeners;
};

}  // namespace Platform

/*
 * Stores a configured event's persistent calls, resolves them against the type registry and runs
 * them. ResolveCall does the lookup by name once and yields a method pointer, so InvokePersistent
 * needs no search. m_invoking counts the invocations in progress; while it is above zero, adding
 * to, clearing or assigning over the list is refused, because the loop is iterating the vector.
 */
#include "platform/scene/configured_event.h"

#include "platform/scene/log.h"
#include "platform/scene/type_registry.h"

namespace Platform {

ConfiguredEventBase& ConfiguredEventBase::operator=(const ConfiguredEventBase& other) {
    if (this != &other && CanChange()) m_calls = other.m_calls;
    return *this;
}

ConfiguredEventBase& ConfiguredEventBase::operator=(ConfiguredEventBase&& other) noexcept {
    // During an invocation the move is dropped without a log entry, and other keeps its calls.
    if (this != &other && m_invoking == 0) m_calls = std::move(other.m_calls);
    return *this;
}

bool ConfiguredEventBase::CanChange() const {
    if (m_invoking == 0) return true;
    Log::Error("The persistent calls of a configured event cannot change while it is being invoked");
    return false;
}

bool ConfiguredEventBase::ResolveCall(Object* target, std::string_view method, MethodArgument argument,
                                      ArgKind dynamicArgument, PersistentCall& out, std::string& why) {
    if (!IsAlive(target)) {
        why = "a configured event call needs a live target";
        return false;
    }
    const TypeInfo* type = TypeRegistry::TypeOf(*target);
    if (!type) {
        why = "the type " + RegisteredTypeName(*target) + " is not registered";
        return false;
    }
    PersistentCall call;
    call.target = Ref<Object>(target);
    // Without a fixed argument, a method taking none is preferred, then one taking the event's own
    // first argument. An int event tries None, Int and Float in that order, and a match on either
    // of the last two is marked dynamic.
    if (argument.kind == ArgKind::None) {
        call.method = type->FindMethod(method, ArgKind::None);
        if (!call.method && dynamicArgument != ArgKind::None) {
            call.method = type->FindMethod(method, dynamicArgument);
            if (!call.method && dynamicArgument == ArgKind::Int)
                call.method = type->FindMethod(method, ArgKind::Float);
            call.dynamic = call.method != nullptr;
        }
    } else {
        // The search goes from the type itself towards its bases, so a fitting method of a derived
        // type wins over one of the same name further up.
        for (const TypeInfo* t = type; t && !call.method; t = t->base)
            for (const MethodInfo& m : t->methods)
                if (m.name == method && argument.FitsParameter(m.parameter)) {
                    call.method = &m;
                    break;
                }
        // Moved only after the search, which still reads argument; the message below takes the
        // kind from call.argument for the same reason.
        call.argument = std::move(argument);
    }
    if (!call.method) {
        // This lookup ignores the argument, which lets the message tell a wrong argument from an
        // unknown name.
        const MethodInfo* any = type->FindMethod(method);
        why = type->name + (any ? " has no method " + std::string(method) + " taking " +
                                      (call.argument.kind == ArgKind::None
                                           ? std::string("no argument")
                                           : std::string("a ") + ToString(call.argument.kind))
                                : " has no registered method " + std::string(method));
        return false;
    }
    // Written only on success, so a failed resolve leaves the caller's value untouched.
    out = std::move(call);
    return true;
}

bool ConfiguredEventBase::AddPersistentCall(Object* target, std::string_view method,
                                            MethodArgument argument) {
    PersistentCall call;
    std::string why;
    if (!ResolveCall(target, method, std::move(argument), dynamicArgument(), call, why)) {
        Log::Error("Cannot add a call to " + std::string(method) + ": " + why,
                   IsAlive(target) ? target : nullptr);
        return false;
    }
    return AddResolvedCall(std::move(call));
}

bool ConfiguredEventBase::AddResolvedCall(PersistentCall call) {
    if (!CanChange()) return false;
    m_calls.push_back(std::move(call));
    return true;
}

void ConfiguredEventBase::ClearPersistentCalls() {
    if (CanChange()) m_calls.clear();
}

void ConfiguredEventBase::InvokePersistent(const MethodArgument* dynamicArgument) {
    if (m_calls.empty()) return;
    ++m_invoking;
    // The destructor lowers the count even if a call throws. It is a count and not a flag because
    // a called method may invoke this event again: it goes 1, 2, 1, 0, and the list stays locked
    // until the outermost run ends.
    struct Guard {
        int& depth;
        ~Guard() { --depth; }
    } guard{m_invoking};
    for (const PersistentCall& call : m_calls) {
        Object* target = call.target.Get();
        // A call whose target is gone is skipped, and the ones after it still run.
        if (!target || !call.method) continue;
        const MethodArgument& argument = call.dynamic && dynamicArgument ? *dynamicArgument : call.argument;
        call.method->call(target, argument);
    }
}

}  // namespace Platform

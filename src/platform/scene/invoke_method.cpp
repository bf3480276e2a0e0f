// Invoke by method name, resolved through the reflection registry.

#include "platform/scene/component.h"
#include "platform/scene/invoke.h"
#include "platform/scene/log.h"
#include "platform/scene/type_registry.h"

namespace Platform {

namespace {

// Reports and returns null for a component that isn't alive, before its type is looked up. A
// component without type information ends in the same error as an unknown method.
const MethodInfo* FindCallable(Component* owner, const std::string& methodName) {
    if (!IsAlive(owner)) {
        Log::Error("Invoke needs a live component");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::TypeOf(*owner);
    const MethodInfo* method = type ? type->FindMethod(methodName, ArgKind::None) : nullptr;
    if (!method)
        Log::Error(
            "Trying to Invoke method: " + owner->TypeName() + "." + methodName + " couldn't be called.",
            owner);
    return method;
}

// Holds the component through a Ref and asks for it at each run, doing nothing when there is none.
// The MethodInfo is held by plain pointer, so it must outlive the scheduled call.
std::function<void()> CallOf(Component* owner, const MethodInfo* method) {
    Ref<Component> target(owner);
    return [target, method] {
        if (Component* c = target.Get()) method->call(c, MethodArgument{});
    };
}

}  // namespace

InvokeHandle Invoke(Component* owner, const std::string& methodName, float delay) {
    const MethodInfo* method = FindCallable(owner, methodName);
    // The method is looked up once, here, and not again when the call runs; a failed lookup gives
    // an empty handle.
    return method ? Invoke(owner, CallOf(owner, method), delay, methodName) : InvokeHandle{};
}

InvokeHandle InvokeRepeating(Component* owner, const std::string& methodName, float delay, float repeatRate) {
    const MethodInfo* method = FindCallable(owner, methodName);
    return method ? InvokeRepeating(owner, CallOf(owner, method), delay, repeatRate, methodName)
                  : InvokeHandle{};
}

}  // namespace Platform

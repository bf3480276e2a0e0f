#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

class Component;

struct InvokeHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(const InvokeHandle&, const InvokeHandle&) = default;
};

// Call later in scaled time. Ended by the owner's destruction; cancellable by handle, by owner,
// or by owner and name. A negative repeat rate calls once.
InvokeHandle Invoke(Component* owner, std::function<void()> call, float delay, std::string name = {});
InvokeHandle InvokeRepeating(Component* owner, std::function<void()> call, float delay, float repeatRate,
                             std::string name = {});
// The same, calling a registered method without arguments by name (reflection.h); the name also
// serves CancelInvoke and IsInvoking. An unknown method logs an error and schedules nothing.
InvokeHandle Invoke(Component* owner, const std::string& methodName, float delay);
InvokeHandle InvokeRepeating(Component* owner, const std::string& methodName, float delay, float repeatRate);
void CancelInvoke(InvokeHandle handle);
void CancelInvoke(Component* owner);
void CancelInvoke(Component* owner, const std::string& name);
bool IsInvoking(Component* owner);
bool IsInvoking(Component* owner, const std::string& name);

}  // namespace Platform

#pragma once

// Resumable routines on C++20 coroutines. A member function returning Routine is started with
// StartRoutine(component, routine); it runs at once up to its first wait and then resumes at the
// frame's routine phase (or at its end, for EndOfFrame). Waits use scaled time unless they say
// otherwise. A routine ends with its component's destruction or its object's deactivation.

#include <coroutine>
#include <cstdint>
#include <exception>

#include "platform/scene/object.h"

namespace Platform {

class Component;
class RoutineScheduler;

struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

enum class RoutineWait : uint8_t { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Until, Routine };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;
        uint64_t suspendedFrame = 0;
        bool (*predicate)(const void*) = nullptr;
        const void* predicateContext = nullptr;
        RoutineHandle waitingOn;
        uint32_t slot = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from a size-classed free list, so starting routines stops allocating once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine over (to the scheduler).
    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

    // co_await on a routine starts it as a child of the awaiting routine and waits for its end.
    struct ChildAwaiter {
        Handle child;
        RoutineHandle started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), {}}; }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

// Wait a number of seconds of scaled time (at least until the next frame). Reusable.
struct WaitSeconds {
    float seconds = 0.0f;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Wait a number of seconds of real (unscaled) time.
struct WaitSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume at the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after OnLateUpdate.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume at the first routine phase of a later frame in which the predicate holds.
template <class F>
struct WaitUntil {
    F predicate;
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.predicate = [](const void* ctx) { return static_cast<bool>((*static_cast<const F*>(ctx))()); };
        p.predicateContext = &predicate;
        SuspendOn(h, RoutineWait::Until, 0.0);
    }
    void await_resume() const noexcept {}
    static void SuspendOn(Routine::Handle h, RoutineWait wait, double until);
};

void SuspendRoutine(Routine::Handle h, RoutineWait wait, double until);
template <class F>
void WaitUntil<F>::SuspendOn(Routine::Handle h, RoutineWait wait, double until) {
    SuspendRoutine(h, wait, until);
}

// co_await on a handle waits for that routine to end, for whatever reason.
struct RoutineAwaiter {
    RoutineHandle target;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle h) {
    return RoutineAwaiter{h};
}

// Start a routine owned by a component; runs it up to its first wait. An empty handle comes back
// when the component is not active (the routine does not run) or when the routine ended at once.
RoutineHandle StartRoutine(Component* owner, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(Component* owner);
bool IsRunning(RoutineHandle handle);

}  // namespace Platform

#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/object.h"

namespace Platform {

// Token of a run-time subscription made with a callable.
struct EventToken {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const EventToken&, const EventToken&) = default;
};

// A multicast event. Raising calls the subscribers present when the raise began, in subscription
// order, synchronously; subscribers whose owning engine object was destroyed are skipped.
// Raising with nobody subscribed does nothing. No allocation happens while raising.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        Entry e = MakeMember(owner, method);
        e.added = ++m_serial;
        ReserveFirst();
        m_entries.push_back(std::move(e));
    }

    // Makes room for `count` subscriptions, so that subscribing during play does not allocate.
    void Reserve(std::size_t count) { m_entries.reserve(count); }

    // Removes the most recent matching subscription.
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        Entry probe = MakeMember(owner, method);
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->removed == kNever && !it->callable && it->target == probe.target &&
                std::memcmp(it->method, probe.method, sizeof(probe.method)) == 0 &&
                it->invoke == probe.invoke) {
                Remove(*it);
                return;
            }
        }
    }

    // A callable subscription. A live owner (engine object) may be given so that the call is
    // skipped once the owner is destroyed.
    template <class F>
    EventToken Subscribe(F&& callable, const Object* owner = nullptr) {
        Entry e;
        e.callable = std::make_unique<std::function<void(Args...)>>(std::forward<F>(callable));
        e.owner = owner ? owner->id() : ObjectId{};
        e.checkOwner = owner != nullptr;
        e.token = ++m_tokens;
        e.added = ++m_serial;
        const EventToken token{e.token};
        ReserveFirst();
        m_entries.push_back(std::move(e));
        return token;
    }

    void Unsubscribe(EventToken token) {
        if (!token) return;
        for (auto& e : m_entries)
            if (e.token == token.value && e.removed == kNever) {
                Remove(e);
                return;
            }
    }

    // Removes every subscription whose owner is the given object.
    void UnsubscribeAll(const void* owner) {
        for (auto& e : m_entries)
            if (e.removed == kNever && e.target == owner) Remove(e);
    }

    void Clear() {
        for (auto& e : m_entries)
            if (e.removed == kNever) Remove(e);
    }

    bool HasSubscribers() const {
        for (const auto& e : m_entries)
            if (e.removed == kNever && (!e.checkOwner || ObjectTable::Resolve(e.owner))) return true;
        return false;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : m_entries)
            n += e.removed == kNever ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        if (m_entries.empty()) return;
        const uint64_t serial = ++m_serial;
        const std::size_t count = m_entries.size();
        ++m_depth;
        for (std::size_t i = 0; i < count; ++i) {
            // Copy what the call needs: the list may grow while the subscriber runs.
            const Entry& e = m_entries[i];
            if (e.added >= serial || e.removed < serial) continue;
            if (e.checkOwner && !ObjectTable::Resolve(e.owner)) continue;
            if (e.callable) {
                std::function<void(Args...)>* fn = e.callable.get();
                (*fn)(args...);
            } else {
                alignas(void*) unsigned char method[sizeof(e.method)];
                std::memcpy(method, e.method, sizeof(method));
                auto invoke = e.invoke;
                void* target = e.target;
                invoke(target, method, args...);
            }
        }
        if (--m_depth == 0 && m_removedCount > 0) Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    static constexpr uint64_t kNever = ~uint64_t{0};
    // Room made at the first subscription. Events of pooled objects (a unit's removal, heard by
    // every tower that has it in range) come and go all the time; starting with room for a few
    // subscribers keeps their lists from growing one step at a time during play.
    static constexpr std::size_t kFirstCapacity = 8;

    void ReserveFirst() {
        if (m_entries.capacity() == 0) m_entries.reserve(kFirstCapacity);
    }
    using Invoker = void (*)(void*, const unsigned char*, Args...);

    struct Entry {
        void* target = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        Invoker invoke = nullptr;
        std::unique_ptr<std::function<void(Args...)>> callable;
        ObjectId owner;
        bool checkOwner = false;
        uint64_t token = 0;
        uint64_t added = 0;
        uint64_t removed = kNever;
    };

    template <class T>
    static Entry MakeMember(T* owner, void (T::*method)(Args...)) {
        using M = void (T::*)(Args...);
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer too large");
        Entry e;
        e.target = static_cast<void*>(owner);
        std::memcpy(e.method, &method, sizeof(M));
        e.invoke = [](void* t, const unsigned char* m, Args... a) {
            M fn;
            std::memcpy(&fn, m, sizeof(M));
            (static_cast<T*>(t)->*fn)(a...);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            e.owner = static_cast<const Object*>(owner)->id();
            e.checkOwner = true;
        }
        return e;
    }

    void Remove(Entry& e) {
        e.removed = ++m_serial;
        ++m_removedCount;
        if (m_depth == 0) Compact();
    }

    void Compact() {
        std::size_t w = 0;
        for (std::size_t r = 0; r < m_entries.size(); ++r)
            if (m_entries[r].removed == kNever) {
                if (w != r) m_entries[w] = std::move(m_entries[r]);
                ++w;
            }
        m_entries.resize(w);
        m_removedCount = 0;
    }

    std::vector<Entry> m_entries;
    uint64_t m_serial = 0;
    uint64_t m_tokens = 0;
    int m_depth = 0;
    std::size_t m_removedCount = 0;
};

}  // namespace Platform

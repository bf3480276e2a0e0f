#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Platform {

// Identity of an engine object: a slot index and the slot's generation when the object took it.
// Index 0 is never used, so a default id names nothing.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
    explicit operator bool() const { return index != 0; }
};

class Object;

// Process-wide slot table behind every Ref. A slot's generation moves on when its object is
// destroyed, so stale handles resolve to nothing.
class ObjectTable {
public:
    static Object* Resolve(ObjectId id) {
        const std::vector<Slot>* slots = s_slots;
        if (!slots || id.index == 0 || id.index >= slots->size()) return nullptr;
        const Slot& s = (*slots)[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static ObjectId Acquire(Object* object);
    static void Release(ObjectId id);
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
    static inline std::vector<Slot>* s_slots = nullptr;  // set by the first Acquire
};

// Base of everything a Ref can point at: scene objects, components and data assets.
class Object {
public:
    Object() : m_id(ObjectTable::Acquire(this)) {}
    virtual ~Object() { ReleaseId(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return m_id; }
    // False once the object has been destroyed (even while its memory is still held).
    bool IsAlive() const { return static_cast<bool>(m_id); }
    // A short description for log lines.
    virtual std::string DisplayName() const { return {}; }

protected:
    friend class World;
    // Ends the object's identity: every Ref to it reads empty from now on.
    void ReleaseId() {
        if (m_id) ObjectTable::Release(m_id);
        m_id = {};
    }

private:
    ObjectId m_id;
};

// The one way to keep a reference to an engine object beyond the current call. Reads as empty
// once the target is destroyed; compares by identity.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_id(IdOf(target)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_id(IdOf(static_cast<T*>(other.Get()))) {}

    static Ref FromId(ObjectId id) {
        Ref r;
        r.m_id = id;
        return r;
    }

    T* Get() const {
        Object* o = ObjectTable::Resolve(m_id);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return static_cast<bool>(m_id); }  // set, whether or not still alive
    ObjectId id() const { return m_id; }
    void Reset() { m_id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static ObjectId IdOf(T* target) {
        if (!target) return {};
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(target)->id();
        else {
            const Object* o = dynamic_cast<const Object*>(target);
            return o ? o->id() : ObjectId{};
        }
    }

    ObjectId m_id;
};

// True when p is a live engine object: a destroyed object counts as absent.
inline bool IsAlive(const Object* p) {
    return p && p->IsAlive();
}

}  // namespace Platform

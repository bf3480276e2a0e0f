/*
 * Reuses objects instead of making new ones each time. m_All lists each element ever made, and
 * m_Available holds those not handed out, so an element in the first but not the second is in use.
 * Get takes from the available list and grows it when empty; Return and ReturnAll put elements
 * back through ReturnToPoolInternal. The component version overrides these steps to switch scene
 * objects on and off.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/errors.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

namespace PoolText {
// Text for an item in error messages. The branches are chosen at compile time, so a type without a
// stream operator still compiles and reads as "item"; a null pointer gives an empty string.
template <class T>
std::string Of(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        if (!item) return {};
        if constexpr (std::is_base_of_v<Platform::Object, std::remove_pointer_t<T>>)
            return item->DisplayName();
        else {
            std::ostringstream s;
            s << static_cast<const void*>(item);
            return s.str();
        }
    } else if constexpr (requires(std::ostream & o, const T& v) { o << v; }) {
        std::ostringstream s;
        s << item;
        return s.str();
    } else {
        return "item";
    }
}
}  // namespace PoolText

// A pool of objects made by a factory; the most recently returned element is handed out first.
// Elements are never dropped.
template <class T>
class Pool {
public:
    using Factory = std::function<T()>;
    using Action = std::function<void(T)>;

    Pool(Factory factory, Action reset, int initialCapacity) {
        Construct(std::move(factory), std::move(reset), initialCapacity);
    }
    explicit Pool(Factory factory) : Pool(std::move(factory), nullptr, 0) {}
    Pool(Factory factory, int initialCapacity) : Pool(std::move(factory), nullptr, initialCapacity) {}
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Goes through the virtual overload, so a derived pool that overrides only that one covers
    // both ways of getting an element.
    virtual T Get() { return Get(m_Reset); }
    virtual T Get(const Action& resetOverride) {
        if (m_Available.empty()) Grow(1);
        if (m_Available.empty()) throw Platform::InvalidOperationError("Failed to grow pool");
        // Taking from the back makes this last in, first out: after growing by A then B, the first
        // Get hands out B.
        T element = m_Available.back();
        m_Available.pop_back();
        // A given action replaces m_Reset for this call, and an empty one means no reset at all.
        if (resetOverride) resetOverride(element);
        return element;
    }
    virtual bool Contains(const T& pooledItem) const {
        return std::find(m_All.begin(), m_All.end(), pooledItem) != m_All.end();
    }
    virtual void Return(T pooledItem) {
        // Both lists are searched from the front, so the cost of a return grows with the size of
        // the pool.
        if (Contains(pooledItem) &&
            std::find(m_Available.begin(), m_Available.end(), pooledItem) == m_Available.end()) {
            ReturnToPoolInternal(pooledItem);
            return;
        }
        // Reached for a foreign item and also for one that is already available; accepting the
        // latter would list it twice and hand it to two callers.
        throw Platform::InvalidOperationError(
            "Trying to return an item to a pool that does not contain it: " + PoolText::Of(pooledItem) +
            ", " + ToString());
    }
    virtual void ReturnAll() { ReturnAll(nullptr); }
    virtual void ReturnAll(const Action& preReturn) {
        // Walks by index and copies the element, so the loop stays valid if preReturn makes the
        // pool grow and m_All reallocates.
        for (std::size_t i = 0; i < m_All.size(); ++i) {
            T element = m_All[i];
            if (std::find(m_Available.begin(), m_Available.end(), element) != m_Available.end()) continue;
            if (preReturn) preReturn(element);
            ReturnToPoolInternal(element);
        }
    }
    void Grow(int amount) {
        for (int i = 0; i < amount; ++i)
            AddNewElement();
    }

    const std::vector<T>& available() const { return m_Available; }
    const std::vector<T>& all() const { return m_All; }
    virtual std::string ToString() const {
        return "pool of " + std::to_string(m_All.size()) + " (" + std::to_string(m_Available.size()) +
               " available)";
    }

protected:
    // For derived pools that set their factory up before growing.
    Pool() = default;
    // Must run from the constructor body of the class whose AddNewElement is wanted, because
    // virtual calls during construction reach only the class being built. A capacity of 0 or less
    // makes nothing up front, leaving Get to grow the pool one element at a time.
    void Construct(Factory factory, Action reset, int initialCapacity) {
        if (!factory)
            throw Platform::ArgumentNullError("Value cannot be null. (Parameter 'factory')", "factory");
        m_Factory = std::move(factory);
        m_Reset = std::move(reset);
        if (initialCapacity > 0) {
            m_All.reserve(static_cast<std::size_t>(initialCapacity));
            m_Available.reserve(static_cast<std::size_t>(initialCapacity));
            Grow(initialCapacity);
        }
    }
    virtual void ReturnToPoolInternal(T element) { m_Available.push_back(element); }
    virtual T AddNewElement() {
        T element = m_Factory();
        m_All.push_back(element);
        m_Available.push_back(element);
        return element;
    }

    Factory m_Factory;
    Action m_Reset;
    std::vector<T> m_Available;
    std::vector<T> m_All;
};

// A pool of components whose scene objects are switched off while pooled.
template <class T>
class EngineComponentPool : public Pool<T*> {
public:
    using Base = Pool<T*>;
    using Base::Get;
    using typename Base::Action;
    using typename Base::Factory;

    // Uses the default base constructor and then Construct, so that growth runs this class's
    // AddNewElement and the first elements are switched off too.
    EngineComponentPool(Factory factory, Action reset, int initialCapacity) {
        this->Construct(std::move(factory), std::move(reset), initialCapacity);
    }
    explicit EngineComponentPool(Factory factory) : EngineComponentPool(std::move(factory), nullptr, 0) {}
    EngineComponentPool(Factory factory, int initialCapacity)
        : EngineComponentPool(std::move(factory), nullptr, initialCapacity) {}

    T* Get(const Action& resetOverride) override {
        // The reset action runs inside the base call, before the scene object is switched on, so
        // the object becomes active with its reset state in place.
        T* element = Base::Get(resetOverride);
        if (element) element->sceneObject()->SetActive(true);
        return element;
    }

protected:
    EngineComponentPool() = default;
    void ReturnToPoolInternal(T* element) override {
        if (element) element->sceneObject()->SetActive(false);
        Base::ReturnToPoolInternal(element);
    }
    T* AddNewElement() override {
        T* element = Base::AddNewElement();
        if (element) element->sceneObject()->SetActive(false);
        return element;
    }
};

}  // namespace Rampart

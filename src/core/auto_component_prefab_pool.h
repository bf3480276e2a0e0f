/*
 * Fills a pool with scene copies of one template component. When the base class grows, it calls
 * the factory set here, which copies the template and runs the initialise action once per copy;
 * the base then lists the copy and switches it off. The reset action is kept by the base instead
 * and runs on each plain Get().
 */
#pragma once

#include <functional>

#include "core/pool.h"
#include "platform/scene/instantiate.h"

namespace Rampart {

// A component pool filled by copying a template's scene object into the scene.
template <class T>
class AutoComponentPrefabPool : public EngineComponentPool<T> {
public:
    using Action = typename EngineComponentPool<T>::Action;

    explicit AutoComponentPrefabPool(const T* prefab)
        : AutoComponentPrefabPool(prefab, nullptr, nullptr, 0) {}
    AutoComponentPrefabPool(const T* prefab, Action initialize)
        : AutoComponentPrefabPool(prefab, std::move(initialize), nullptr, 0) {}
    AutoComponentPrefabPool(const T* prefab, Action initialize, Action reset)
        : AutoComponentPrefabPool(prefab, std::move(initialize), std::move(reset), 0) {}
    AutoComponentPrefabPool(const T* prefab, int initialCapacity)
        : AutoComponentPrefabPool(prefab, nullptr, nullptr, initialCapacity) {}
    AutoComponentPrefabPool(const T* prefab, Action initialize, Action reset, int initialCapacity)
        : m_Prefab(prefab), m_Initialize(std::move(initialize)) {
        // Template and initialise action first, then the copies made up front.
        this->Construct([this] { return PrefabFactory(); }, std::move(reset), 0);
        // Growing in a base constructor would be too early: bases are built before m_Prefab and
        // m_Initialize, so the factory would read members not yet set.
        if (initialCapacity > 0) this->Grow(initialCapacity);
    }

    const T* prefab() const { return m_Prefab; }
    std::string ToString() const override {
        return "pool of " + (m_Prefab ? m_Prefab->name() : std::string("nothing")) + " (" +
               std::to_string(this->m_All.size()) + " made, " + std::to_string(this->m_Available.size()) +
               " available)";
    }

private:
    T* PrefabFactory() {
        // Without a template the pool stores null elements, which is why the base checks for null
        // before switching scene objects.
        if (!m_Prefab) return nullptr;
        T* copy = Platform::Instantiate(m_Prefab);
        if (copy && m_Initialize) m_Initialize(copy);
        return copy;
    }

    const T* m_Prefab;
    Action m_Initialize;
};

}  // namespace Rampart

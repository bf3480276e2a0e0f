/*
 * Keeps one pool per poolable template and routes scene objects through it. TryGetPoolable asks
 * the manager for a copy, and GetPoolable links that copy to its pool and manager; TryPool later
 * follows the links to give it back. Objects without a usable pool are copied and destroyed in the
 * ordinary way.
 */
#include "core/pool_manager.h"

#include <algorithm>
#include <vector>

#include "platform/scene/errors.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"

namespace Rampart {

void PoolManager::OnStart() {
    // Pools made on demand before this first frame stay: their copies are out in the scene and
    // point at them (clearing the table here would free the pools under those copies). The pool
    // of a listed template that was already used on demand is that pool.
    std::vector<const Poolable*> listed;
    listed.reserve(poolables.size());
    for (const Platform::Ref<Poolable>& prefab : poolables) {
        const Poolable* p = prefab.Get();
        if (!p) continue;
        // Duplicates are looked for in this list and not in m_Pools, where a pool made on demand
        // would wrongly count as one.
        if (std::find(listed.begin(), listed.end(), p) != listed.end())
            throw Platform::ArgumentError(
                "An item with the same key has already been added. Key: " + p->name(), "key");
        listed.push_back(p);
        if (!m_Pools.count(p)) MakePool(p);
    }
}

AutoComponentPrefabPool<Poolable>& PoolManager::MakePool(const Poolable* prefab) {
    // The pool makes its initial copies during construction, each hung under the manager. It
    // enters the table only once complete, so a throw leaves no empty slot behind. Holding it by
    // unique_ptr keeps its address fixed for the copies that point at it.
    auto pool = std::make_unique<AutoComponentPrefabPool<Poolable>>(
        prefab, [this](Poolable* copy) { Initialize(copy); }, nullptr, prefab->initialPoolCapacity);
    auto& slot = m_Pools[prefab];
    slot = std::move(pool);
    return *slot;
}

Poolable* PoolManager::GetPoolable(const Poolable* poolablePrefab) {
    auto it = m_Pools.find(poolablePrefab);
    AutoComponentPrefabPool<Poolable>& pool = it == m_Pools.end() ? MakePool(poolablePrefab) : *it->second;
    Poolable* element = pool.Get();
    // Links are set at hand-out, so a copy still waiting for its first use has no pool set.
    element->pool = &pool;
    element->m_Owner = this;
    return element;
}

void PoolManager::ReturnPoolable(Poolable* poolable) {
    if (poolable && poolable->pool) poolable->pool->Return(poolable);
}

void PoolManager::Initialize(Poolable* poolable) {
    if (poolable) poolable->transform()->SetParent(transform(), false);
}

const AutoComponentPrefabPool<Poolable>* PoolManager::FindPool(const Poolable* prefab) const {
    auto it = m_Pools.find(prefab);
    return it == m_Pools.end() ? nullptr : it->second.get();
}

bool Poolable::HasLivePool() const {
    // The pools are freed along with their manager, so the raw pool pointer may be followed only
    // while its owner is still the current instance.
    return pool && m_Owner && m_Owner.Get() == PoolManager::instance();
}

void Poolable::TryPool(Platform::SceneObject* object) {
    if (!object) return;
    Poolable* p = object->Get<Poolable>();
    if (p && p->pool && PoolManager::instanceExists() && p->HasLivePool()) {
        p->Repool();
        return;
    }
    // Reached for objects without a Poolable, for copies never handed out by a manager, and for
    // those whose manager has been replaced.
    if (Platform::World* w = object->world()) w->Destroy(object);
}

Platform::SceneObject* Poolable::TryGetPoolable(const Platform::SceneObject* prefab) {
    if (!prefab) return nullptr;
    const Poolable* p = prefab->Get<Poolable>();
    if (p && PoolManager::instanceExists()) {
        Poolable* copy = PoolManager::instance()->GetPoolable(p);
        return copy ? copy->sceneObject() : nullptr;
    }
    return Platform::Instantiate(prefab);
}

void Poolable::Repool() {
    PoolManager* manager = PoolManager::instance();
    // Brings the copy back under the manager if its user moved it elsewhere. This comes before
    // Return, which switches it off and makes it available to the next caller.
    if (manager) transform()->SetParent(manager->transform(), false);
    if (pool) pool->Return(this);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Poolable) {
    type.Field("initialPoolCapacity", &Self::initialPoolCapacity);
}

PLATFORM_REFLECT(Rampart::PoolManager) {
    type.Field("poolables", &Self::poolables);
}

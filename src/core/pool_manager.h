#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/auto_component_prefab_pool.h"
#include "core/poolable.h"
#include "core/singleton.h"

namespace Rampart {

// One pool per poolable template for the scene; copies hang under the manager while pooled.
class PoolManager : public Singleton<PoolManager> {
public:
    std::vector<Platform::Ref<Poolable>> poolables;

    void OnStart() override;
    Poolable* GetPoolable(const Poolable* poolablePrefab);
    void ReturnPoolable(Poolable* poolable);
    // Every pool's initialise action: hang the copy under the manager, keeping its local placement.
    void Initialize(Poolable* poolable);

    const AutoComponentPrefabPool<Poolable>* FindPool(const Poolable* prefab) const;

private:
    AutoComponentPrefabPool<Poolable>& MakePool(const Poolable* prefab);

    std::map<const Poolable*, std::unique_ptr<AutoComponentPrefabPool<Poolable>>> m_Pools;
};

}  // namespace Rampart

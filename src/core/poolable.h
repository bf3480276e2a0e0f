#pragma once

#include "core/pool.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

class PoolManager;

// Marks a template as poolable. Callers get copies with TryGetPoolable and hand them back with
// TryPool; both fall back to plain copying and destruction without a pool manager.
class Poolable : public Platform::Component {
public:
    int initialPoolCapacity = 10;
    // The pool the copy came from; set when the pool manager hands the copy out.
    Pool<Poolable*>* pool = nullptr;

    static void TryPool(Platform::SceneObject* object);
    static Platform::SceneObject* TryGetPoolable(const Platform::SceneObject* prefab);
    template <class T>
    static T* TryGetPoolable(const Platform::SceneObject* prefab) {
        Platform::SceneObject* copy = TryGetPoolable(prefab);
        return copy ? copy->Get<T>() : nullptr;
    }

    virtual void Repool();

private:
    friend class PoolManager;
    // The manager that owns `pool`; a pool link from an earlier scene's manager counts as none.
    Platform::Ref<PoolManager> m_Owner;
    bool HasLivePool() const;
};

}  // namespace Rampart

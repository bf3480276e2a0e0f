#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/invoke.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world_system.h"

namespace Platform {

// Owns everything of a run: the scene objects (active scene and those kept across loads), the
// clock, routines, invokes and the systems. One world per process at a time; Frame(dt) runs one
// frame in this order:
//   1. clock; 2. fixed steps (OnFixedUpdate, then the systems' FixedStep: physics and contacts);
//   3. input; 4. pending OnStarts, then OnUpdate in creation order; 5. systems' AfterUpdate
//   (navigation); 6. due invokes, then routines waiting on time, frames or predicates;
//   7. OnLateUpdate, then end-of-frame routines, then systems' LateFrame; 8. deferred
//   destructions, then systems' EndFrame (preferences, a pending scene load).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this process; throws InvalidOperationError when there is none.
    static World& Current();
    static World* CurrentOrNull();

    void Frame(float deltaTime);
    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }

    SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Takes ownership of an object made inert (a template copy) and places it in the scene;
    // its hooks run unless a construction scope is open.
    SceneObject* Adopt(std::unique_ptr<SceneObject> object, Transform* parent = nullptr);

    // Deferred to the end of the frame (or a delay of scaled time). Children go with their parent.
    void Destroy(Object* target, float delay = 0.0f);
    // At once: OnDisable then OnDestroy run, Refs read empty; memory is freed at the frame's end.
    void DestroyImmediate(Object* target);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return m_roots; }
    // First active object with that name (a '/' path from a root also works), or null.
    SceneObject* Find(const std::string& nameOrPath) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& r : m_roots)
            if (T* p = r->GetInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        FindAll(out, includeInactive);
        return out;
    }
    // The same into a caller's buffer (cleared first), which keeps its room between calls.
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (const auto& r : m_roots)
            r->GetAllInChildren(out, includeInactive);
    }

    // Roots marked here survive scene unloads.
    void KeepAcrossLoads(SceneObject* object);
    bool IsKeptAcrossLoads(const SceneObject* object) const;
    // Destroys every root not kept across loads, at once (a scene unload).
    void UnloadSceneObjects();
    // Restarts the time since the level loaded.
    void ResetLevelTime();

    // While a construction scope is open, new objects and components wait; when the outermost
    // scope closes, their OnCreate/OnEnable run in creation order (a loaded scene, a template copy).
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& m_world;
    };

    template <class T>
    T& System() {
        const std::size_t slot = SystemSlot<T>();
        if (slot < m_systemSlots.size() && m_systemSlots[slot]) return static_cast<T&>(*m_systemSlots[slot]);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        AddSystem(slot, std::move(sys));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        const std::size_t slot = SystemSlot<T>();
        return slot < m_systemSlots.size() ? static_cast<T*>(m_systemSlots[slot]) : nullptr;
    }

    // Number of components the update list holds, and how many of them run in the next
    // loop (live, started and awake), for diagnostics and benchmarks.
    std::size_t updateListSize() const { return m_hooks[kUpdateHook].entries.size(); }
    std::size_t runningUpdateCount() const;
    bool isTearingDown() const { return m_tearingDown; }

    // Engine internals used by SceneObject, Component, routines and invokes.
    void OnComponentAdded(Component* c);
    void OnObjectActivated(SceneObject* o);
    void OnObjectDeactivated(SceneObject* o);
    void OnComponentEnabledChanged(Component* c);
    void OnHookAwakeChanged(Component* c);
    void RemoveFromHookList(Component* c, Component::Hook hook);
    RoutineScheduler& routines() { return *m_routines; }
    class InvokeQueue& invokes() {
        return *m_invokes;
    }

private:
    friend class SceneObject;
    struct DelayedDestroy {
        ObjectId target;
        double due;
    };
    // One per-frame hook's components in creation order, with a dense flag beside each entry
    // saying whether it runs (live, started and awake), so that the loop reads only the flags
    // and the components that run. Entries that left are holes (null, flag 0) until compacted.
    struct HookList {
        std::vector<Component*> entries;
        std::vector<uint8_t> runs;
        std::size_t holes = 0;
        uint64_t changes = 0;  // moves whenever a flag is written
        int iterating = 0;
    };
    static constexpr int kUpdateHook = static_cast<int>(Component::Hook::Update);

    // Each system type gets a small number on first use, so that finding a world's system is an
    // index into a short array (components ask for theirs every frame).
    static std::size_t NextSystemSlot();
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    void AddSystem(std::size_t slot, std::unique_ptr<IWorldSystem> system);
    void InsertSystem(std::unique_ptr<IWorldSystem> system);
    template <class F>
    void EachSystem(F&& call);
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates(Component::Hook hook);
    void CompactList(HookList& list, int which);
    void RefreshHookFlags(Component* c);
    void ProcessDestructions();
    void Awake(Component* c);
    void Enliven(Component* c);
    void Deaden(Component* c);
    void DestroyObjectNow(SceneObject* o);
    void DestroyComponentNow(Component* c);
    void DisableSubtree(SceneObject* o);
    void ActivateComponents(SceneObject* o);
    template <class F>
    void WalkActivation(SceneObject* root, bool active, F&& visit);
    void DeactivateComponents(SceneObject* o);
    void DestroySubtreeHooks(SceneObject* o);
    void ForgetSubtree(SceneObject* o);
    void ForgetComponent(Component* c);
    std::unique_ptr<SceneObject> Detach(SceneObject* o);
    void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out);
    std::vector<SceneObject*>& Scratch();
    void ReleaseScratch();

    Clock m_clock;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    HookList m_hooks[3];  // by Component::Hook
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<Component>> m_startBatch;
    std::vector<Ref<Component>> m_deferred;  // waiting for a construction scope to close
    int m_constructionDepth = 0;
    std::vector<ObjectId> m_pendingDestroy;
    std::vector<ObjectId> m_destroyBatch;
    std::vector<DelayedDestroy> m_delayedDestroy;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    std::vector<std::unique_ptr<IWorldSystem>> m_systems;
    std::vector<std::unique_ptr<IWorldSystem>> m_pendingSystems;  // made during a phase
    int m_systemPhaseDepth = 0;
    std::vector<IWorldSystem*> m_systemSlots;  // by SystemSlot<T>()
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<class InvokeQueue> m_invokes;
    std::vector<std::vector<SceneObject*>> m_scratch;
    std::size_t m_scratchDepth = 0;
    uint64_t m_nextOrder = 1;
    bool m_tearingDown = false;
};

// The current world's Destroy and DestroyImmediate.
void Destroy(Object* target, float delay = 0.0f);
void DestroyImmediate(Object* target);

}  // namespace Platform

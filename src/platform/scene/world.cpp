/*
 * Owns the scene objects and drives their components frame by frame. A component under an active
 * object wakes at once, or when the outermost ConstructionScope closes; Enliven queues its
 * OnStart, and RunUpdates calls its hooks once it has started. Every hook has a list with one run
 * flag per component, which RefreshHookFlags keeps in step with the component's state. Destruction
 * runs the closing hooks, releases the ids and moves ownership to a graveyard that Frame empties
 * near its end, so raw pointers in running code outlast the call that destroyed their object.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/scene/errors.h"
#include "platform/scene/invoke_queue.h"
#include "platform/scene/log.h"
#include "platform/scene/routine_scheduler.h"

namespace Platform {

namespace {
World* g_current = nullptr;
constexpr int kHookCount = 3;
// Indexed by Component::Hook cast to int, so the order must follow that enum.
constexpr const char* kHookNames[kHookCount] = {"OnUpdate", "OnFixedUpdate", "OnLateUpdate"};

// The first set flag at or after i (n when none): runs of sleeping or idle components are
// skipped eight flags at a time.
std::size_t NextRunning(const uint8_t* flags, std::size_t i, std::size_t n) {
    if (i < n && flags[i] != 0) return i;
    // With 12 flags and only number 10 set, a search from 0 skips the first eight as one zero
    // word, cannot read a second full word, and finds 10 byte by byte. A non-zero word only tells
    // that one of its flags is set; the byte loop below finds which. memcpy allows a read at any
    // alignment.
    while (i + sizeof(uint64_t) <= n) {
        uint64_t word;
        std::memcpy(&word, flags + i, sizeof word);
        if (word != 0) break;
        i += sizeof word;
    }
    while (i < n && flags[i] == 0)
        ++i;
    return i;
}

// An error escaping a hook is logged against its component and the frame goes on.
template <class F>
void Guarded(Component* c, const char* hook, F&& call) {
    // c can still be passed to the log when the hook destroyed its own component, because the
    // graveyard keeps the memory.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + " (in " + hook + ")", c);
    } catch (...) {
        Log::Error(std::string("Unknown error (in ") + hook + ")", c);
    }
}
}  // namespace

World::World() {
    if (g_current) throw InvalidOperationError("A world already exists in this process");
    // Set before the two helpers are built, so that World::Current() already answers in their
    // constructors.
    g_current = this;
    m_routines = std::make_unique<RoutineScheduler>(*this);
    m_invokes = std::make_unique<InvokeQueue>(*this);
}

// Systems shut down while all objects still exist. The objects go next, while routines and invokes
// are still there, because ForgetComponent calls both.
World::~World() {
    m_tearingDown = true;
    EachSystem([&](IWorldSystem& s) { s.Shutdown(); });
    // The last root is looked up anew each turn because an OnDestroy hook may add or remove roots.
    while (!m_roots.empty()) {
        SceneObject* last = m_roots.back().get();
        // DestroyObjectNow returns at once for an object already marked destroyed, which would
        // leave it in m_roots and make this loop endless; it is only detached.
        if (last->m_destroyed)
            m_graveyard.push_back(Detach(last));
        else
            DestroyObjectNow(last);
    }
    m_graveyard.clear();
    m_routines.reset();
    m_invokes.reset();
    // Popping from the back destroys the systems in reverse of their Order.
    while (!m_systems.empty())
        m_systems.pop_back();
    m_systemSlots.clear();
    g_current = nullptr;
}

World& World::Current() {
    if (!g_current) throw InvalidOperationError("There is no world");
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

std::size_t World::NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::AddSystem(std::size_t slot, std::unique_ptr<IWorldSystem> system) {
    // Slot numbers are shared by the whole process, so there may be gaps, which stay null. The
    // slot is filled before the phase check, so a system still waiting to join can already be
    // reached through it.
    if (slot >= m_systemSlots.size()) m_systemSlots.resize(slot + 1, nullptr);
    m_systemSlots[slot] = system.get();
    // A system made while a phase walks the list joins after that phase, so that no system of
    // the running phase is skipped or called twice.
    if (m_systemPhaseDepth > 0) {
        m_pendingSystems.push_back(std::move(system));
        return;
    }
    InsertSystem(std::move(system));
}

void World::InsertSystem(std::unique_ptr<IWorldSystem> system) {
    // upper_bound puts a system behind those of equal Order: with 0, 10, 10 in the list, another
    // 10 goes last.
    auto at = std::upper_bound(m_systems.begin(), m_systems.end(), system->Order(),
                               [](int order, const auto& s) { return order < s->Order(); });
    m_systems.insert(at, std::move(system));
}

// Phases can nest when a system's call starts another one. Only the outermost adds the waiting
// systems, since an insertion would shift the list under the outer loops.
template <class F>
void World::EachSystem(F&& call) {
    ++m_systemPhaseDepth;
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        call(*m_systems[i]);
    if (--m_systemPhaseDepth > 0) return;
    while (!m_pendingSystems.empty()) {
        std::vector<std::unique_ptr<IWorldSystem>> pending;
        pending.swap(m_pendingSystems);
        for (auto& sys : pending)
            InsertSystem(std::move(sys));
    }
}

// --- objects ---

SceneObject* World::CreateObject(const std::string& name, Transform* parent) {
    auto o = std::unique_ptr<SceneObject>(new SceneObject(this, name));
    SceneObject* raw = o.get();
    SceneObject* p = parent ? parent->sceneObject() : nullptr;
    // A parent that is destroyed or belongs to another world is ignored, and the object becomes a
    // root.
    if (p && (p->world() != this || p->isDestroyed())) p = nullptr;
    raw->LinkParent(p);
    (p ? p->m_children : m_roots).push_back(std::move(o));
    // The parent's flag already sums up all its ancestors, so one level is enough.
    raw->m_activeInHierarchy = raw->m_activeSelf && (p ? p->m_activeInHierarchy : true);
    return raw;
}

SceneObject* World::Adopt(std::unique_ptr<SceneObject> object, Transform* parent) {
    if (!object) return nullptr;
    // Holds back the OnCreate hooks until this function returns, so they run with the whole
    // subtree linked, registered and marked dirty. Inside an outer scope they wait for that one.
    ConstructionScope scope(*this);
    SceneObject* raw = object.get();
    SceneObject* p = parent ? parent->sceneObject() : nullptr;
    if (p && (p->world() != this || p->isDestroyed())) p = nullptr;
    raw->LinkParent(p);
    (p ? p->m_children : m_roots).push_back(std::move(object));
    std::vector<SceneObject*>& all = Scratch();
    CollectSubtree(raw, all);
    // The list has parents before children, so the parent's activity is already settled when a
    // child reads it.
    for (SceneObject* o : all) {
        o->m_world = this;
        o->m_activeInHierarchy = o->m_activeSelf && (o->m_parent ? o->m_parent->m_activeInHierarchy : true);
        for (auto& c : o->m_components)
            if (c.get() != o->m_transform) OnComponentAdded(c.get());
    }
    ReleaseScratch();
    raw->transform()->MarkDirty();
    return raw;
}

// Lists each parent before its children and includes inactive objects.
void World::CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (auto& c : o->m_children)
        CollectSubtree(c.get(), out);
}

namespace {
// Pre-order walk through the children that are active themselves.
void CollectActive(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (auto& c : o->children())
        if (c->activeSelf()) CollectActive(c.get(), out);
}
}  // namespace

// Lends out reusable vectors like a stack: a hook that starts another walk gets its own. Each call
// needs one ReleaseScratch, in reverse order. Callers hold the reference while hooks run, so
// m_scratch must be a container whose elements stay put when it grows.
std::vector<SceneObject*>& World::Scratch() {
    if (m_scratchDepth == m_scratch.size()) m_scratch.emplace_back();
    auto& v = m_scratch[m_scratchDepth++];
    v.clear();
    return v;
}

void World::ReleaseScratch() {
    --m_scratchDepth;
}

SceneObject* World::Find(const std::string& nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    // For "Level/Door/Handle" each active root named "Level" is asked for "Door/Handle". If one
    // lacks it, the next root of that name is tried.
    if (slash != std::string::npos) {
        std::string first = nameOrPath.substr(0, slash);
        for (const auto& r : m_roots)
            if (r->name == first && r->activeInHierarchy())
                if (Transform* t = r->transform()->Find(nameOrPath.substr(slash + 1)))
                    if (t->sceneObject()->activeInHierarchy()) return t->sceneObject();
        return nullptr;
    }
    // Children are pushed in reverse so that they are popped in sibling order, each followed by
    // its own subtree. An inactive object is dropped together with all below it.
    std::vector<const SceneObject*> stack;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (o->name == nameOrPath) return const_cast<SceneObject*>(o);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

SceneObject* World::FindWithTag(const std::string& tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    std::vector<const SceneObject*> stack;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (o->tag == tag) out.push_back(const_cast<SceneObject*>(o));
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return out;
}

void World::KeepAcrossLoads(SceneObject* object) {
    if (!object || object->world() != this) return;
    // UnloadSceneObjects looks at the flag of roots only, so a flag on a child would have no
    // effect.
    if (object->parent()) {
        Log::Warning("Only root objects can be kept across scene loads", object);
        return;
    }
    object->m_keepAcrossLoads = true;
}

bool World::IsKeptAcrossLoads(const SceneObject* object) const {
    return object && object->m_keepAcrossLoads;
}

void World::UnloadSceneObjects() {
    // Ids are collected first because destroying changes m_roots. If a hook destroys another
    // listed object, its id no longer resolves and it is skipped.
    std::vector<ObjectId> doomed;
    for (const auto& r : m_roots)
        if (!r->m_keepAcrossLoads) doomed.push_back(r->id());
    for (ObjectId id : doomed)
        if (auto* o = dynamic_cast<SceneObject*>(ObjectTable::Resolve(id))) DestroyObjectNow(o);
}

void World::ResetLevelTime() {
    m_clock.levelLoadTime = m_clock.time;
}

World::ConstructionScope::ConstructionScope(World& world) : m_world(world) {
    ++m_world.m_constructionDepth;
}

World::ConstructionScope::~ConstructionScope() {
    if (--m_world.m_constructionDepth > 0) return;
    std::vector<Ref<Component>> batch;
    // Swapped out before any hook runs. The depth is zero by now, so components added by these
    // hooks wake at once, and a scope opened in one fills a fresh list.
    batch.swap(m_world.m_deferred);
    for (const Ref<Component>& r : batch) {
        Component* c = r.Get();
        // Things may have changed since the component was queued. One whose object is inactive can
        // be dropped here, since ActivateComponents picks it up when the object turns active.
        if (!c || c->m_destroying || !c->m_object->m_activeInHierarchy) continue;
        if (!c->m_created)
            m_world.Awake(c);
        else if (c->m_enabled && !c->m_live)
            m_world.Enliven(c);
    }
}

// --- lifecycle ---

void World::OnComponentAdded(Component* c) {
    c->m_order = m_nextOrder++;
    for (int w = 0; w < kHookCount; ++w) {
        HookList& list = m_hooks[w];
        // The slot is the component's index in both entries and runs, which always grow and shrink
        // together.
        c->m_hookSlot[w] = static_cast<int>(list.entries.size());
        list.entries.push_back(c);
        list.runs.push_back(0);  // not started yet
    }
    if (m_constructionDepth > 0) {
        m_deferred.emplace_back(c);
        return;
    }
    if (c->m_object->m_activeInHierarchy) Awake(c);
}

void World::Awake(Component* c) {
    // Set before the hook, so a change of the enabled state inside OnCreate takes effect
    // immediately.
    c->m_created = true;
    Guarded(c, "OnCreate", [c] { c->OnCreate(); });
    // OnCreate may have destroyed or disabled the component or deactivated its object. It may also
    // have switched it off and on again, in which case it is live already and must not get
    // OnEnable twice.
    if (c->IsAlive() && !c->m_destroying && c->m_enabled && c->m_object->m_activeInHierarchy && !c->m_live)
        Enliven(c);
}

void World::Enliven(Component* c) {
    // Set before OnEnable, so a component that disables itself in that hook gets its OnDisable.
    c->m_live = true;
    RefreshHookFlags(c);
    // m_startQueued prevents a second entry when a component goes off and on before its start;
    // m_started limits OnStart to once in its life.
    if (!c->m_started && !c->m_startQueued) {
        c->m_startQueued = true;
        m_pendingStart.emplace_back(c);
    }
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::Deaden(Component* c) {
    c->m_live = false;
    RefreshHookFlags(c);
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::OnComponentEnabledChanged(Component* c) {
    // Enabling under an inactive object calls nothing now; ActivateComponents reads m_enabled
    // later.
    if (c->m_destroying || !c->m_object || c->m_object->isDestroyed()) return;
    if (!c->m_created) return;  // OnCreate will take care of it
    if (c->m_enabled && !c->m_live && c->m_object->m_activeInHierarchy)
        Enliven(c);
    else if (!c->m_enabled && c->m_live)
        Deaden(c);
}

void World::OnHookAwakeChanged(Component* c) {
    RefreshHookFlags(c);
}

// The flags follow m_live, m_started and the sleep bits; every change of those comes here.
void World::RefreshHookFlags(Component* c) {
    const bool running = c->m_live && c->m_started;
    for (int w = 0; w < kHookCount; ++w) {
        const int slot = c->m_hookSlot[w];
        // The slot is -1 once RemoveFromHookList has run.
        if (slot < 0) continue;
        const uint8_t flag = running && c->hookAwake(static_cast<Component::Hook>(w)) ? 1 : 0;
        uint8_t& at = m_hooks[w].runs[static_cast<std::size_t>(slot)];
        // changes counts real flips only, because RunUpdates repeats its search whenever the
        // number moves.
        if (at == flag) continue;
        at = flag;
        ++m_hooks[w].changes;
    }
}

std::size_t World::runningUpdateCount() const {
    const auto& runs = m_hooks[kUpdateHook].runs;
    return static_cast<std::size_t>(std::count(runs.begin(), runs.end(), uint8_t{1}));
}

void World::ActivateComponents(SceneObject* o) {
    // Loops by index and reads the size each turn, since a hook may add components.
    for (std::size_t k = 1; k < o->m_components.size(); ++k) {  // 0 is the transform
        if (o->m_destroyed || !o->m_activeInHierarchy) break;
        Component* c = o->m_components[k].get();
        if (c->m_destroying) continue;
        if (m_constructionDepth > 0) {
            m_deferred.emplace_back(c);
            continue;
        }
        if (!c->m_created)
            Awake(c);
        else if (c->m_enabled && !c->m_live)
            Enliven(c);
    }
}

void World::DeactivateComponents(SceneObject* o) {
    // Deactivating the object stops its components' routines; disabling a component alone goes
    // through Deaden and leaves them running.
    const bool anyRoutines = m_routines->mayHaveAny();
    for (std::size_t k = 1; k < o->m_components.size(); ++k) {
        Component* c = o->m_components[k].get();
        if (c->m_live) Deaden(c);
        if (anyRoutines) m_routines->StopAllFor(c);
    }
}

// Sets the activity of root and of the children active themselves, then visits them parents
// first. Childless objects (pooled units, shots) skip the walk.
template <class F>
void World::WalkActivation(SceneObject* root, bool active, F&& visit) {
    if (root->m_children.empty()) {
        root->m_activeInHierarchy = active;
        visit(root);
        return;
    }
    std::vector<SceneObject*>& objs = Scratch();
    CollectActive(root, objs);
    // All flags are set before the first visit, so a hook sees the whole subtree in its new state.
    // Children inactive by themselves are not in the list and stay inactive.
    for (SceneObject* o : objs)
        o->m_activeInHierarchy = active;
    for (std::size_t i = 0; i < objs.size(); ++i)
        visit(objs[i]);
    ReleaseScratch();
}

void World::OnObjectActivated(SceneObject* root) {
    WalkActivation(root, true, [this](SceneObject* o) { ActivateComponents(o); });
}

void World::OnObjectDeactivated(SceneObject* root) {
    WalkActivation(root, false, [this](SceneObject* o) { DeactivateComponents(o); });
}

// --- destruction ---

void World::Destroy(Object* target, float delay) {
    if (!target || !target->IsAlive()) return;
    if (delay > 0.0f) {
        // Keeps the id, not a pointer, as the target may be gone by then. The due time is in
        // scaled game time: at time 2 a delay of 0.5 is due at 2.5, and a time scale of 0 holds it
        // up.
        m_delayedDestroy.push_back({target->id(), m_clock.time + delay});
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        // Spares a second entry for an object. A component may be queued twice, but after the
        // first round its id no longer resolves.
        if (o->m_destroyPending) return;
        o->m_destroyPending = true;
    }
    m_pendingDestroy.push_back(target->id());
}

// The hooks run and the ids are released before this returns; the memory goes when the graveyard
// is emptied.
void World::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (o->world() != this) {
            Log::Error("Inert objects are destroyed by their owner", o);
            return;
        }
        DestroyObjectNow(o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(c);
    } else {
        Log::Error("Only scene objects and components are destroyed through the world");
    }
}

void World::DestroyObjectNow(SceneObject* root) {
    if (root->m_destroyed) return;
    std::vector<SceneObject*>& objs = Scratch();
    CollectSubtree(root, objs);
    // Marks the whole subtree before any hook runs, so a hook that destroys one of these objects
    // again returns without effect.
    for (SceneObject* o : objs)
        o->m_destroyed = true;
    // Every live component gets OnDisable before the first OnDestroy, and activeInHierarchy stays
    // as it was until all of those calls are done.
    for (SceneObject* o : objs)
        for (std::size_t k = 0; k < o->m_components.size(); ++k) {
            Component* c = o->m_components[k].get();
            if (c->m_live) Deaden(c);
        }
    for (SceneObject* o : objs)
        o->m_activeInHierarchy = false;
    for (SceneObject* o : objs)
        for (std::size_t k = 0; k < o->m_components.size(); ++k) {
            Component* c = o->m_components[k].get();
            // OnDestroy is only for components whose OnCreate was called. m_destroying is set
            // before the hook, so destroying the component again from inside it does nothing.
            if (c->m_created && !c->m_destroying && c != o->m_transform) {
                c->m_destroying = true;
                Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            c->m_destroying = true;
        }
    // Ids are released after the last hook, so that the hooks can still look up the other objects
    // of the subtree.
    for (SceneObject* o : objs) {
        for (auto& c : o->m_components)
            ForgetComponent(c.get());
        o->ReleaseId();
    }
    ReleaseScratch();
    // The root owns its children, so this one entry keeps the entire subtree.
    if (auto owned = Detach(root)) m_graveyard.push_back(std::move(owned));
}

void World::DestroyComponentNow(Component* c) {
    if (c->m_destroying) return;
    SceneObject* o = c->m_object;
    if (c == o->m_transform) {
        Log::Error("A transform cannot be destroyed; destroy its scene object instead", o);
        return;
    }
    c->m_destroying = true;
    if (c->m_live) Deaden(c);
    if (c->m_created) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    ForgetComponent(c);
    // Searched only now because the hooks above may have changed the list.
    auto& list = o->m_components;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            m_graveyard.push_back(std::move(list[i]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

// Cuts every tie by which the world could still call the component. It has to run before the
// memory is freed, as the hook lists hold raw pointers.
void World::ForgetComponent(Component* c) {
    for (int w = 0; w < kHookCount; ++w)
        RemoveFromHookList(c, static_cast<Component::Hook>(w));
    m_routines->StopAllFor(c);
    m_invokes->CancelAllFor(c);
    c->m_live = false;
    c->ReleaseId();
}

std::unique_ptr<SceneObject> World::Detach(SceneObject* o) {
    auto& list = o->m_parent ? o->m_parent->m_children : m_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) {
            auto owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // Cleared last, because m_parent decides above which list holds the object.
            o->LinkParent(nullptr);
            return owned;
        }
    return nullptr;
}

void World::RemoveFromHookList(Component* c, Component::Hook hook) {
    const int which = static_cast<int>(hook);
    int& slot = c->m_hookSlot[which];
    if (slot < 0) return;
    HookList& list = m_hooks[which];
    // Leaves a hole instead of erasing, so the slots of other components and the index of a
    // running loop stay right. The zero flag keeps RunUpdates away from the null entry.
    list.entries[static_cast<std::size_t>(slot)] = nullptr;
    list.runs[static_cast<std::size_t>(slot)] = 0;
    ++list.changes;
    slot = -1;
    ++list.holes;
}

// Closes the holes, keeping the order; sleeping entries stay where they are among the others.
void World::CompactList(HookList& list, int which) {
    // Waits while any loop, nested ones included, is walking the list; the outermost RunUpdates
    // compacts it when done.
    if (list.holes == 0 || list.iterating > 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.entries.size(); ++r) {
        Component* c = list.entries[r];
        if (!c) continue;
        // With entries A, null, B, B moves from slot 2 to 1 and is told so, and the list ends with
        // two entries and no holes.
        c->m_hookSlot[which] = static_cast<int>(w);
        list.entries[w] = c;
        list.runs[w] = list.runs[r];
        ++w;
    }
    list.entries.resize(w);
    list.runs.resize(w);
    list.holes = 0;
}

void World::ProcessDestructions() {
    if (!m_delayedDestroy.empty()) {
        for (std::size_t i = 0; i < m_delayedDestroy.size();) {
            if (m_delayedDestroy[i].due <= m_clock.time + kTimeTolerance) {
                m_pendingDestroy.push_back(m_delayedDestroy[i].target);
                m_delayedDestroy.erase(m_delayedDestroy.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // OnDestroy may destroy more; those go in the same frame.
    for (int round = 0; round < 16 && !m_pendingDestroy.empty(); ++round) {
        // After 16 rounds whatever is still pending waits for the next frame, so hooks that keep
        // destroying new objects cannot hang this one.
        m_destroyBatch.clear();
        m_destroyBatch.swap(m_pendingDestroy);
        for (ObjectId id : m_destroyBatch)
            if (Object* o = ObjectTable::Resolve(id)) DestroyImmediate(o);
    }
}

// --- the frame ---

void World::RunStarts() {
    if (m_pendingStart.empty()) return;
    m_startBatch.clear();
    // Components that go live during these hooks land in the emptied list and start in the next
    // frame.
    m_startBatch.swap(m_pendingStart);
    for (const Ref<Component>& r : m_startBatch) {
        Component* c = r.Get();
        if (!c) continue;
        c->m_startQueued = false;
        // A component disabled before its start is passed over; with m_startQueued cleared, the
        // next Enliven queues it again.
        if (!c->m_live || c->m_started) continue;
        // Set before the hook, so an OnStart that throws is not repeated and the component still
        // gets its updates.
        c->m_started = true;
        RefreshHookFlags(c);
        Guarded(c, "OnStart", [c] { c->OnStart(); });
    }
    m_startBatch.clear();
}

// Walks the flags and calls only the components flagged to run, in list order. A hook may
// change flags anywhere (wake, sleep, enable, destroy): each flag is read when the loop reaches
// it, so a change ahead of the loop counts in this loop and one behind it in the next. Entries
// added during the loop are not started, so the loop ends at the size it began with.
void World::RunUpdates(Component::Hook hook) {
    const int which = static_cast<int>(hook);
    HookList& list = m_hooks[which];
    ++list.iterating;
    const std::size_t n = list.runs.size();
    std::size_t i = NextRunning(list.runs.data(), 0, n);
    while (i < n) {
        Component* c = list.entries[i];
        // Components are scattered in memory: the next one that runs is fetched while this one
        // works. If the call changes any flag of the list, the next one is looked up again.
        const std::size_t next = NextRunning(list.runs.data(), i + 1, n);
        if (next < n) __builtin_prefetch(list.entries[next]);
        const uint64_t changesBefore = list.changes;
        try {
            if (hook == Component::Hook::Update)
                c->OnUpdate();
            else if (hook == Component::Hook::FixedUpdate)
                c->OnFixedUpdate();
            else
                c->OnLateUpdate();
        } catch (const std::exception& e) {
            Log::Error(std::string(e.what()) + " (in " + kHookNames[which] + ")", c);
        }
        // Say 5 was found as next and the call put it to sleep: changes has moved, so the search
        // runs again from i + 1 and may give 6. With no change the earlier result still holds.
        i = list.changes == changesBefore ? next : NextRunning(list.runs.data(), i + 1, n);
    }
    --list.iterating;
    CompactList(list, which);
}

void World::RunFixedSteps() {
    Clock& c = m_clock;
    // The remainder carries over: with a step of 0.125, a frame of 0.3125 runs two steps and
    // leaves 0.0625 for the next.
    c.fixedAccumulator += c.deltaTime;
    const double step = c.fixedDeltaTime;
    // With a maximum of 0.25 and a step of 0.125 the limit is 2 + 1 = 3 steps, the extra one for
    // the carried remainder.
    const int maxSteps = static_cast<int>(std::ceil(c.maximumDeltaTime / c.fixedDeltaTime)) + 1;
    int steps = 0;
    // The small margin keeps rounding in the sum from delaying a step that is due. It can leave
    // the remainder just below zero, which the last line of this function sets right.
    while (c.fixedAccumulator + 1e-9 >= step && steps < maxSteps) {
        c.inFixedStep = true;
        c.fixedTime += step;
        RunUpdates(Component::Hook::FixedUpdate);
        EachSystem([&](IWorldSystem& s) { s.FixedStep(c.fixedDeltaTime); });
        c.fixedAccumulator -= step;
        ++steps;
    }
    c.inFixedStep = false;
    // A time scale above 1 can exceed the limit: at scale 4, a frame of 0.25 adds 1.0, three steps
    // of 0.125 leave 0.625, and that backlog is dropped instead of growing each frame.
    if (steps == maxSteps && c.fixedAccumulator > step) c.fixedAccumulator = 0.0;
    if (c.fixedAccumulator < 0.0) c.fixedAccumulator = 0.0;
}

void World::Frame(float deltaTime) {
    // Written as a negation so that NaN is refused too, since every comparison with NaN is false.
    if (!(deltaTime >= 0.0f) || std::isinf(deltaTime)) {
        Log::Error("Frame time must be a finite, non-negative number of seconds");
        return;
    }
    Clock& c = m_clock;
    ++c.frameCount;
    c.unscaledDeltaTime = deltaTime;
    c.unscaledTime += deltaTime;
    c.realtime += deltaTime;
    // The limit applies before the scale: 0.5 seconds with a maximum of 0.25 and a scale of 2
    // gives 0.5. The unscaled clocks take the full frame time.
    c.deltaTime = std::min(deltaTime, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;

    // Fixed steps come before input sampling and before RunStarts, so a component that starts in
    // this frame gets its first OnFixedUpdate in a later one, but its first OnUpdate right away.
    RunFixedSteps();
    EachSystem([&](IWorldSystem& s) { s.SampleInput(); });
    RunStarts();
    RunUpdates(Component::Hook::Update);
    EachSystem([&](IWorldSystem& s) { s.AfterUpdate(c.deltaTime); });
    // Invokes and routines run between the two update hooks, so OnLateUpdate sees what they
    // changed.
    m_invokes->RunDue();
    m_routines->ResumeDue();
    RunUpdates(Component::Hook::LateUpdate);
    m_routines->ResumeEndOfFrame();
    EachSystem([&](IWorldSystem& s) { s.LateFrame(); });
    // Queued targets go only after every hook of the frame has run. EndFrame follows the emptying
    // of the graveyard, so systems must not use raw pointers to destroyed objects there.
    ProcessDestructions();
    m_graveyard.clear();
    EachSystem([&](IWorldSystem& s) { s.EndFrame(); });
}

// Without a world this does nothing, so it may be called after the world has gone.
void Destroy(Object* target, float delay) {
    if (World* w = World::CurrentOrNull()) w->Destroy(target, delay);
}

void DestroyImmediate(Object* target) {
    if (World* w = World::CurrentOrNull()) w->DestroyImmediate(target);
}

}  // namespace Platform

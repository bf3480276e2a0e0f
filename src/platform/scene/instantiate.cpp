/*
 * Duplicates a scene object with its components and children and, for Instantiate, places the copy
 * in the current world. The work takes two passes: CopyObject builds the objects and records every
 * pair in the remap, then CopyFieldsOf copies the field values. Splitting them lets a field refer
 * to an object that is built later in the walk. The copy stays outside the world until Adopt takes
 * ownership, by which time its fields and references are complete.
 */
#include "platform/scene/instantiate.h"

#include <vector>

#include "platform/scene/log.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

// One component pair waiting for its fields; the pointers are borrowed from the two hierarchies.
struct Copied {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

void CopyObject(const SceneObject& from, SceneObject& to, ObjectRemap& remap,
                std::vector<Copied>& components) {
    to.tag = from.tag;
    to.layer = from.layer;
    to.SetActive(from.activeSelf());
    remap.Add(from, to);
    for (const auto& c : from.components()) {
        const TypeInfo* type = TypeRegistry::TypeOf(*c);
        // The new object already has its transform, so that one is paired with the source's
        // instead of being created.
        if (c.get() == from.transform()) {
            remap.Add(*c, *to.transform());
            if (type) components.push_back({c.get(), to.transform(), type});
            continue;
        }
        // The component is left out of the copy and the rest goes on. With no remap entry,
        // references to it still point at the original.
        if (!type || !type->create) {
            Log::Error("Cannot copy a component of type " + c->TypeName() +
                           ": it is not registered as a type content can make",
                       &from);
            continue;
        }
        std::unique_ptr<Object> made = type->create();
        auto* component = static_cast<Component*>(made.release());
        to.AddComponent(std::unique_ptr<Component>(component));
        remap.Add(*c, *component);
        components.push_back({c.get(), component, type});
    }
    for (const auto& child : from.children()) {
        SceneObject* copy = to.AddInertChild(child->name);
        CopyObject(*child, *copy, remap, components);
    }
}

void CopyFieldsOf(const std::vector<Copied>& components, ObjectRemap& remap) {
    // Find is a binary search, so the pairs must be sorted once the last one has been added.
    remap.Seal();
    for (const Copied& c : components)
        CopyFields(*c.type, c.type->fromObject(const_cast<Component*>(c.from)), c.type->fromObject(c.to),
                   remap);
}

std::vector<Copied>& Scratch() {
    static std::vector<Copied> scratch;
    return scratch;
}

// Copies may nest (a component's OnCreate instantiating another), so the scratch list is only
// borrowed when free.
struct ScratchLease {
    // Used when the shared list is taken. `list` may point at this member, so a lease must stay
    // where it was constructed.
    std::vector<Copied> own;
    std::vector<Copied>* list;
    static inline bool busy = false;
    bool leased = false;
    ScratchLease() {
        if (!busy) {
            busy = leased = true;
            list = &Scratch();
            // Clearing drops the old entries but keeps the capacity, so later copies can reuse the
            // memory.
            list->clear();
        } else {
            list = &own;
        }
    }
    ~ScratchLease() {
        // Only the holder of the shared list frees it; a nested lease leaves the flag set for the
        // outer one.
        if (leased) busy = false;
    }
};

}  // namespace

std::unique_ptr<SceneObject> CopyHierarchy(const SceneObject& source, ObjectRemap& remap) {
    ScratchLease lease;
    auto root = SceneObject::CreateInert(source.name);
    CopyObject(source, *root, remap, *lease.list);
    CopyFieldsOf(*lease.list, remap);
    return root;
}

SceneObject* CopyHierarchyInto(const SceneObject& source, SceneObject& inertParent, ObjectRemap& remap) {
    ScratchLease lease;
    SceneObject* root = inertParent.AddInertChild(source.name);
    // Without a new child nothing has been copied and the remap is unchanged.
    if (!root) return nullptr;
    CopyObject(source, *root, remap, *lease.list);
    CopyFieldsOf(*lease.list, remap);
    return root;
}

namespace {

SceneObject* Place(const SceneObject* original, const Vector3* position, const Quaternion* rotation,
                   Transform* parent, ObjectRemap& remap) {
    if (!IsAlive(original)) {
        Log::Error("The object to instantiate is null or destroyed");
        return nullptr;
    }
    World* world = World::CurrentOrNull();
    if (!world) {
        Log::Error("Instantiate needs a world");
        return nullptr;
    }
    std::unique_ptr<SceneObject> copy = CopyHierarchy(*original, remap);
    // Position and rotation come as a pair: rotation is dereferenced whenever position is set.
    // With neither, the copy keeps the source's local placement, now relative to the new parent.
    if (position) {
        Transform* t = copy->transform();
        if (parent) {
            t->SetLocalPosition(parent->InverseTransformPoint(*position));
            // The requested pose is in world space, so the parent's rotation is taken out: a
            // parent turned 90 degrees and a request for the same 90 degrees give a local rotation
            // of identity.
            t->SetLocalRotation(glm::inverse(parent->rotation()) * *rotation);
        } else {
            t->SetLocalPosition(*position);
            t->SetLocalRotation(*rotation);
        }
    }
    return world->Adopt(std::move(copy), parent);
}

}  // namespace

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
    ObjectRemap remap;
    return Place(original, nullptr, nullptr, parent, remap);
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    ObjectRemap remap;
    return Place(original, &position, &rotation, parent, remap);
}

// Copies the whole object that owns the component, children included, then uses the remap to find
// the matching component in the copy.
Component* InstantiateComponent(const Component* original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent) {
    if (!IsAlive(original) || !original->sceneObject()) {
        Log::Error("The component to instantiate is null or destroyed");
        return nullptr;
    }
    ObjectRemap remap;
    if (!Place(original->sceneObject(), position, rotation, parent, remap)) return nullptr;
    // The copy's own hooks may have destroyed it already.
    auto* copy = static_cast<Component*>(remap.Find(original->id()));
    // Null also results when the component's type could not be copied, although the rest of the
    // object has been placed by then.
    return IsAlive(copy) ? copy : nullptr;
}

}  // namespace Platform

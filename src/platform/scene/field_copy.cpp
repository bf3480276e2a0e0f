/*
 * Copies registered fields from one object to another by walking their type descriptions,
 * recursing through base types, records and list elements. CopyFields visits the fields and
 * CopyValue handles each value by its kind. The remap travels down the whole recursion, so
 * references nested at any depth are redirected too.
 */
#include "platform/scene/field_copy.h"

#include "platform/scene/configured_event.h"

namespace Platform {

void CopyValue(const ValueType& type, const void* from, void* to, const ObjectRemap& remap) {
    switch (type.kind) {
        case FieldKind::Ref: {
            ObjectId id = type.refGet(from);
            Object* copy = remap.Find(id);
            // A target outside the copied hierarchy has no entry, so the copy shares the
            // original's reference.
            type.refSet(to, copy ? copy->id() : id);
            return;
        }
        case FieldKind::List:
        case FieldKind::Array: {
            const std::size_t n = type.count(from);
            // Only a List is resized to match; an Array is written at its existing size.
            if (type.kind == FieldKind::List) type.resize(to, n);
            for (std::size_t i = 0; i < n; ++i)
                CopyValue(*type.element, type.At(from, i), type.at(to, i), remap);
            return;
        }
        case FieldKind::Record:
            CopyFields(*type.record, from, to, remap);
            return;
        case FieldKind::Event: {
            const ConfiguredEventBase* source = type.event(const_cast<void*>(from));
            ConfiguredEventBase* target = type.event(to);
            // Cleared first, so calls the target already holds are not kept beside the copied
            // ones.
            target->ClearPersistentCalls();
            for (const PersistentCall& call : source->persistentCalls()) {
                PersistentCall c = call;
                if (Object* copy = remap.Find(call.target.id())) c.target = Ref<Object>(copy);
                target->AddResolvedCall(std::move(c));
            }
            return;
        }
        default:
            type.assign(to, from);
            return;
    }
}

void CopyFields(const TypeInfo& type, const void* from, void* to, const ObjectRemap& remap) {
    // Walk both objects in step: the owner pointers of one field differ only by the object.
    if (type.base) CopyFields(*type.base, type.toBase(const_cast<void*>(from)), type.toBase(to), remap);
    for (const FieldInfo& field : type.fields)
        field.read(from, [&](const void* value) {
            // The write runs inside the read callback, while the pointer to the source value is
            // still available.
            field.modify(to, [&](void* target) { CopyValue(*field.type, value, target, remap); });
        });
}

}  // namespace Platform

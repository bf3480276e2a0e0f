/*
 * Turns a C++ type into a ValueType, a table of kind and function pointers through which code
 * holding only a void* can assign, resize, index or resolve a field's value. ValueTypeOf<T> keeps
 * one static instance per type, made by MakeValueType, which picks a branch at compile time and
 * goes back to ValueTypeOf for container elements. Enum, record and reference descriptions point
 * at shared storage that registration fills in, so a field can be described before its own type is
 * registered.
 */
#pragma once

// ValueTypeOf<T>(): the description of a field's C++ type, made once per type.

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/curve.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_info.h"

namespace Platform {

// Declared ahead because MakeValueType needs it for elements, while its definition needs
// MakeValueType.
template <class T>
const ValueType& ValueTypeOf();

namespace Detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
// Matches a vector with any allocator.
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {
    using Element = T;
    static constexpr std::size_t size = N;
};

// Both pointers must point at a real T; nothing checks this at run time.
template <class T>
void Assign(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

// Starts every kind that plain assignment can copy. Lists, arrays, records and events do not go
// through here, so their assign stays null.
template <class T>
ValueType Plain(FieldKind kind) {
    ValueType v;
    v.kind = kind;
    v.assign = &Assign<T>;
    return v;
}

template <class T>
ValueType MakeRef() {
    ValueType v = Plain<Ref<T>>(FieldKind::Ref);
    // SceneObject must match exactly, the other categories by base class. The tests need T to be a
    // complete type where the field is registered.
    if constexpr (std::is_same_v<T, SceneObject>)
        v.refTarget = RefTarget::SceneObject;
    else if constexpr (std::is_base_of_v<Component, T>)
        v.refTarget = RefTarget::Component;
    else if constexpr (std::is_base_of_v<Asset, T>)
        v.refTarget = RefTarget::Asset;
    else
        v.refTarget = RefTarget::Object;
    // Takes only the address of the description; its name stays empty until T registers.
    // Ref<Object> leaves refType null.
    if constexpr (std::is_class_v<T> && !std::is_same_v<T, Object>) v.refType = &TypeStorage<T>();
    // Null is refused in both branches, since dynamic_cast turns a null pointer into null.
    v.refAccepts = [](Object* o) {
        if constexpr (std::is_same_v<T, Object>)
            return o != nullptr;
        else
            return dynamic_cast<T*>(o) != nullptr;
    };
    v.refGet = [](const void* r) { return static_cast<const Ref<T>*>(r)->id(); };
    // Nothing here tests that the id belongs to a T; refAccepts is the test for that.
    v.refSet = [](void* r, ObjectId id) { *static_cast<Ref<T>*>(r) = Ref<T>::FromId(id); };
    return v;
}

template <class T>
ValueType MakeValueType() {
    static_assert(!std::is_pointer_v<T>, "Keep engine objects in fields as Ref<T>, never as raw pointers");
    static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "Register fields of plain value types");
    // bool must come before the integers: is_integral holds for it too, and it would end up as an
    // 8-bit unsigned integer.
    if constexpr (std::is_same_v<T, bool>) {
        return Plain<T>(FieldKind::Bool);
    } else if constexpr (std::is_integral_v<T>) {
        ValueType v = Plain<T>(FieldKind::Int);
        v.intBytes = sizeof(T);
        v.intSigned = std::is_signed_v<T>;
        return v;
    } else if constexpr (std::is_same_v<T, float>) {
        return Plain<T>(FieldKind::Float);
    } else if constexpr (std::is_same_v<T, double>) {
        return Plain<T>(FieldKind::Double);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Plain<T>(FieldKind::String);
    } else if constexpr (std::is_enum_v<T>) {
        ValueType v = Plain<T>(FieldKind::Enum);
        v.enumInfo = &EnumStorage<T>();
        return v;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Plain<T>(FieldKind::Vec2);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Plain<T>(FieldKind::Vec3);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        return Plain<T>(FieldKind::Vec4);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return Plain<T>(FieldKind::Quat);
    } else if constexpr (std::is_same_v<T, Color>) {
        return Plain<T>(FieldKind::Color);
    } else if constexpr (std::is_same_v<T, Curve>) {
        return Plain<T>(FieldKind::Curve);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return Plain<T>(FieldKind::LayerMask);
    } else if constexpr (IsRef<T>::value) {
        return MakeRef<typename IsRef<T>::Target>();
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        static_assert(!std::is_same_v<E, bool>,
                      "std::vector<bool> has no addressable elements; use a vector of char");
        ValueType v;
        v.kind = FieldKind::List;
        v.element = &ValueTypeOf<E>();
        v.count = [](const void* c) { return static_cast<const T*>(c)->size(); };
        v.resize = [](void* c, std::size_t n) { static_cast<T*>(c)->resize(n); };
        // The index is not checked and must be below count. A resize can move the elements, so
        // pointers obtained before it must not be used afterwards.
        v.at = [](void* c, std::size_t i) -> void* { return &(*static_cast<T*>(c))[i]; };
        return v;
    } else if constexpr (IsStdArray<T>::value) {
        using E = typename IsStdArray<T>::Element;
        // resize stays null because the length is part of the type; code that handles both
        // container kinds has to tell them apart before resizing.
        ValueType v;
        v.kind = FieldKind::Array;
        v.element = &ValueTypeOf<E>();
        v.fixedCount = IsStdArray<T>::size;
        v.count = [](const void*) { return IsStdArray<T>::size; };
        v.at = [](void* c, std::size_t i) -> void* { return &(*static_cast<T*>(c))[i]; };
        return v;
    } else if constexpr (std::is_base_of_v<ConfiguredEventBase, T>) {
        ValueType v;
        v.kind = FieldKind::Event;
        // A void* must first become the exact T* it came from; only then may it convert to the
        // base, which can lie at another address.
        v.event = [](void* e) -> ConfiguredEventBase* { return static_cast<T*>(e); };
        v.eventArgument = T::kDynamicArgument;
        return v;
    } else {
        static_assert(std::is_class_v<T>, "Unsupported field type");
        static_assert(!std::is_base_of_v<Object, T>,
                      "Engine objects are referred to with Ref<T>, not embedded");
        ValueType v;
        v.kind = FieldKind::Record;
        // The record's fields are not visited here, so a record holding a vector of itself ends
        // the recursion at this point.
        v.record = &TypeStorage<T>();
        return v;
    }
}

}  // namespace Detail

// The static is built once, and its address stays the same until exit. That is why element can
// point at it and all fields of type T share it.
template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType type = Detail::MakeValueType<T>();
    return type;
}

}  // namespace Platform

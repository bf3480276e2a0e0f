#pragma once

// Descriptions of registered types, their fields, enums and callable methods. reflection.h
// explains how a type is registered; this header is what scene loading, template copies, the
// JSON writer and reader and the inspector read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/object.h"

namespace Platform {

class ConfiguredEventBase;
struct TypeInfo;
struct EnumInfo;

// A non-owning reference to a callable; hands a lambda down a call without allocating.
template <class Signature>
class FunctionRef;

template <class R, class... A>
class FunctionRef<R(A...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
    FunctionRef(F&& f)  // NOLINT: implicit by design
        : m_target(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          m_call([](void* t, A... a) -> R { return (*static_cast<std::remove_reference_t<F>*>(t))(a...); }) {}
    R operator()(A... a) const { return m_call(m_target, a...); }

private:
    void* m_target;
    R (*m_call)(void*, A...);
};

enum class FieldKind : uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Curve,
    LayerMask,
    Ref,
    List,
    Array,
    Record,
    Event,
};
const char* ToString(FieldKind kind);

// What a Ref<T> may point at, by the category of T.
enum class RefTarget : uint8_t { Object, SceneObject, Component, Asset };

// Kinds of the one argument a callable method may take.
enum class ArgKind : uint8_t { None, Bool, Int, Float, String };
const char* ToString(ArgKind kind);

// The argument of a method call made by name (configured events, button bindings).
struct MethodArgument {
    ArgKind kind = ArgKind::None;
    bool boolValue = false;
    int64_t intValue = 0;
    double floatValue = 0.0;
    std::string stringValue;

    static MethodArgument None() { return {}; }
    static MethodArgument Bool(bool v) {
        MethodArgument a;
        a.kind = ArgKind::Bool;
        a.boolValue = v;
        return a;
    }
    static MethodArgument Int(int64_t v) {
        MethodArgument a;
        a.kind = ArgKind::Int;
        a.intValue = v;
        return a;
    }
    static MethodArgument Float(double v) {
        MethodArgument a;
        a.kind = ArgKind::Float;
        a.floatValue = v;
        return a;
    }
    static MethodArgument String(std::string v) {
        MethodArgument a;
        a.kind = ArgKind::String;
        a.stringValue = std::move(v);
        return a;
    }
    // Whether a method whose parameter is of kind `parameter` can take this argument (an integer
    // also passes as a float).
    bool FitsParameter(ArgKind parameter) const {
        return kind == parameter || (parameter == ArgKind::Float && kind == ArgKind::Int);
    }
    double AsFloat() const { return kind == ArgKind::Int ? static_cast<double>(intValue) : floatValue; }
    friend bool operator==(const MethodArgument&, const MethodArgument&) = default;
};

// The type of a field's value. One instance per C++ type, made by ValueTypeOf<T>() (value_type.h).
struct ValueType {
    FieldKind kind = FieldKind::Bool;

    // Int
    uint8_t intBytes = 0;
    bool intSigned = false;
    // Enum
    EnumInfo* enumInfo = nullptr;
    // Ref
    RefTarget refTarget = RefTarget::Object;
    TypeInfo* refType = nullptr;  // the T of Ref<T> when T is a class the registry can describe
    bool (*refAccepts)(Object*) = nullptr;
    ObjectId (*refGet)(const void* ref) = nullptr;
    void (*refSet)(void* ref, ObjectId id) = nullptr;
    // List, Array
    const ValueType* element = nullptr;
    std::size_t fixedCount = 0;
    std::size_t (*count)(const void* container) = nullptr;
    void (*resize)(void* container, std::size_t n) = nullptr;  // lists only
    void* (*at)(void* container, std::size_t i) = nullptr;
    // Record
    TypeInfo* record = nullptr;
    // Event
    ConfiguredEventBase* (*event)(void* value) = nullptr;
    ArgKind eventArgument = ArgKind::None;  // the event's first argument, if methods can take it
    // Every kind but List, Array, Record and Event: plain assignment.
    void (*assign)(void* to, const void* from) = nullptr;

    const void* At(const void* container, std::size_t i) const { return at(const_cast<void*>(container), i); }
};

// A readable description of a value type for messages ("float", "list of Rampart::PlayerItem").
std::string Describe(const ValueType& type);

// A configurable field: a data member or a property with a getter and a setter.
struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    const TypeInfo* owner = nullptr;
    bool isProperty = false;
    // `owner` is a pointer to the owning type (TypeInfo::fields' type, not a derived one).
    std::function<void(const void* owner, FunctionRef<void(const void* value)>)> read;
    // Runs the callback on the value; a property's setter then receives the changed value.
    std::function<void(void* owner, FunctionRef<void(void* value)>)> modify;
};

// A method that configured events and bindings call by name.
struct MethodInfo {
    std::string name;
    ArgKind parameter = ArgKind::None;
    const TypeInfo* owner = nullptr;
    // Calls the method on target (an object of the owning type or a derived one).
    std::function<void(Object* target, const MethodArgument& argument)> call;
};

struct EnumInfo {
    std::string name;  // empty until registered
    std::vector<std::pair<std::string, int64_t>> values;
    int64_t (*load)(const void* value) = nullptr;
    void (*store)(void* value, int64_t v) = nullptr;

    const std::string* NameOf(int64_t v) const {
        for (const auto& [n, x] : values)
            if (x == v) return &n;
        return nullptr;
    }
    bool ValueOf(std::string_view n, int64_t& out) const {
        for (const auto& [name_, x] : values)
            if (name_ == n) {
                out = x;
                return true;
            }
        return false;
    }
};

enum class TypeCategory : uint8_t { Record, Component, Asset, SceneObject };
const char* ToString(TypeCategory category);

struct TypeInfo {
    std::string name;  // with namespace; empty until registered
    TypeCategory category = TypeCategory::Record;
    const std::type_info* cppType = nullptr;
    TypeInfo* base = nullptr;
    void* (*toBase)(void* self) = nullptr;          // a pointer to this type as a pointer to base
    void* (*fromObject)(Object* object) = nullptr;  // an engine object as this type, or null
    std::unique_ptr<Object> (*create)() = nullptr;  // components and assets that content can make
    std::vector<FieldInfo> fields;                  // own fields, in declaration order
    std::vector<MethodInfo> methods;
    bool registered = false;

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    // Searches the base types too.
    const FieldInfo* FindField(std::string_view fieldName) const;
    // The first method of that name here or in a base; with a kind, only one taking that kind.
    const MethodInfo* FindMethod(std::string_view methodName) const;
    const MethodInfo* FindMethod(std::string_view methodName, ArgKind parameter) const;
    // Every field, base fields first; `self` points at this type, the callback gets the owner pointer.
    void ForEachField(void* self, FunctionRef<void(const FieldInfo&, void* owner)> f) const;
    void ForEachField(const void* self, FunctionRef<void(const FieldInfo&, const void* owner)> f) const;
    std::size_t FieldCount() const { return fields.size() + (base ? base->FieldCount() : 0); }
};

// The one description of T, filled in when T registers.
template <class T>
TypeInfo& TypeStorage() {
    static TypeInfo info = [] {
        TypeInfo t;
        t.cppType = &typeid(T);
        return t;
    }();
    return info;
}

template <class E>
EnumInfo& EnumStorage() {
    static EnumInfo info = [] {
        EnumInfo e;
        e.load = [](const void* v) { return static_cast<int64_t>(*static_cast<const E*>(v)); };
        e.store = [](void* v, int64_t x) { *static_cast<E*>(v) = static_cast<E>(x); };
        return e;
    }();
    return info;
}

}  // namespace Platform

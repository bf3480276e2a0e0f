#pragma once

// Reflection: one registry of the component, asset and record types, their configurable fields,
// their enums and the methods that configured events and button bindings call by name. Scene
// loading, template copies, the JSON writer and reader of save records and the inspector all work
// from it.
//
// Registering a type is one block in the type's .cpp, at file scope (outside any namespace):
//
//     #include "platform/scene/reflection.h"
//
//     PLATFORM_REFLECT(Rampart::Tower) {
//         type.Base<Rampart::Targetable>()              // the nearest registered base; components
//             .Field("towerName", &Self::towerName)     // default to Platform::Component, assets
//             .Field("levels", &Self::levels)           // to Platform::Asset
//             .Field("m_Dimensions", &Self::m_Dimensions)
//             .Method("Kill", &Self::Kill)              // no argument
//             .Method("SetLevel", &Self::SetLevel);     // one bool, int, float or string argument
//     }
//
//     PLATFORM_REFLECT(Rampart::LevelState) {           // enums register their names
//         type.Value("Intro", Self::Intro).Value("Building", Self::Building);
//     }
//
//     PLATFORM_REFLECT(Rampart::LevelSaveData) {        // a plain record embedded in others
//         type.Field("id", &Self::id).Field("numberOfStars", &Self::numberOfStars);
//     }
//
// `Self` names the registered type inside the block; the name with its namespace is the macro
// argument as written. List fields in declaration order: content and saved JSON follow that order,
// base fields first. A class whose private members are registered grants access with
//     template <class> friend struct Platform::Reflector;     (platform/scene/reflector.h)
// Properties go through a getter and a setter: .Property("enabled", &Self::enabled, &Self::SetEnabled).
// Abstract types get no factory; .Abstract() also keeps a constructible base out of content.
//
// Field types: bool, integers, float, double, std::string, registered enums, Vector2/3/4,
// Quaternion, Color, Curve, LayerMask, Ref<T> (scene objects, components, templates, assets),
// std::vector and std::array of these, registered records, and ConfiguredEvent<Args...>.
// TypeRegistry::Problems() lists registration mistakes (the test suite checks it stays empty).

#include <memory>
#include <string>
#include <type_traits>

#include "platform/scene/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/reflector.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_info.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/value_type.h"

namespace Platform {

// Builds the description of a class type T.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(const char* name) : m_info(TypeStorage<T>()) {
        m_info.name = name;
        m_info.cppType = &typeid(T);
        if constexpr (std::is_same_v<T, SceneObject>)
            m_info.category = TypeCategory::SceneObject;
        else if constexpr (std::is_base_of_v<Component, T>)
            m_info.category = TypeCategory::Component;
        else if constexpr (std::is_base_of_v<Asset, T>)
            m_info.category = TypeCategory::Asset;
        else
            m_info.category = TypeCategory::Record;
        if constexpr (std::is_base_of_v<Object, T>)
            m_info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            m_info.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>)
            Base<Component>();
        else if constexpr (std::is_base_of_v<Asset, T> && !std::is_same_v<T, Asset>)
            Base<Asset>();
        TypeRegistry::Add(m_info);
    }

    // The nearest registered base type; void for none.
    template <class B>
    TypeBuilder& Base() {
        if constexpr (std::is_void_v<B>) {
            m_info.base = nullptr;
            m_info.toBase = nullptr;
        } else {
            static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                          "Base<B>() needs a base class of T");
            m_info.base = &TypeStorage<B>();
            m_info.toBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
        }
        return *this;
    }

    // No factory: content cannot create this type itself, only derived ones.
    TypeBuilder& Abstract() {
        m_info.create = nullptr;
        return *this;
    }

    template <class C, class M>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field() needs a member of the registered type");
        static_assert(!std::is_function_v<M>, "Field() needs a data member; use Property() for accessors");
        FieldInfo f = Start(name, ValueTypeOf<std::remove_cv_t<M>>());
        f.read = [member](const void* owner, FunctionRef<void(const void*)> fn) {
            fn(&(static_cast<const C&>(*static_cast<const T*>(owner)).*member));
        };
        f.modify = [member](void* owner, FunctionRef<void(void*)> fn) {
            fn(&(static_cast<C&>(*static_cast<T*>(owner)).*member));
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class G, class S>
    TypeBuilder& Property(const char* name, G (C::*getter)() const, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>, "Property() needs accessors of the registered type");
        using V = std::remove_cvref_t<G>;
        FieldInfo f = Start(name, ValueTypeOf<V>());
        f.isProperty = true;
        f.read = [getter](const void* owner, FunctionRef<void(const void*)> fn) {
            const V value = (static_cast<const C&>(*static_cast<const T*>(owner)).*getter)();
            fn(&value);
        };
        f.modify = [getter, setter](void* owner, FunctionRef<void(void*)> fn) {
            C& self = static_cast<C&>(*static_cast<T*>(owner));
            V value = (self.*getter)();
            fn(&value);
            (self.*setter)(value);
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class R>
    TypeBuilder& Method(const char* name, R (C::*method)()) {
        return AddMethod<C>(name, ArgKind::None,
                            [method](C& self, const MethodArgument&) { (self.*method)(); });
    }
    template <class C, class R>
    TypeBuilder& Method(const char* name, R (C::*method)() const) {
        return AddMethod<C>(name, ArgKind::None,
                            [method](C& self, const MethodArgument&) { (self.*method)(); });
    }
    template <class C, class R, class A>
    TypeBuilder& Method(const char* name, R (C::*method)(A)) {
        return AddOneArg<C, A>(name, [method](C& self, auto&& a) { (self.*method)(a); });
    }
    template <class C, class R, class A>
    TypeBuilder& Method(const char* name, R (C::*method)(A) const) {
        return AddOneArg<C, A>(name, [method](C& self, auto&& a) { (self.*method)(a); });
    }

private:
    FieldInfo Start(const char* name, const ValueType& type) {
        FieldInfo f;
        f.name = name;
        f.type = &type;
        f.owner = &m_info;
        return f;
    }

    template <class C, class F>
    TypeBuilder& AddMethod(const char* name, ArgKind kind, F body) {
        static_assert(std::is_base_of_v<Object, T>, "Only engine objects have methods called by name");
        static_assert(std::is_base_of_v<C, T>, "Method() needs a method of the registered type");
        MethodInfo m;
        m.name = name;
        m.parameter = kind;
        m.owner = &m_info;
        m.call = [body](Object* target, const MethodArgument& argument) {
            if (T* self = dynamic_cast<T*>(target)) body(static_cast<C&>(*self), argument);
        };
        m_info.methods.push_back(std::move(m));
        return *this;
    }

    template <class C, class A, class F>
    TypeBuilder& AddOneArg(const char* name, F call) {
        using D = std::remove_cvref_t<A>;
        constexpr ArgKind kind = Detail::ArgKindOf<D>();
        static_assert(kind != ArgKind::None && !std::is_same_v<D, const char*>,
                      "Methods called by name take no argument or one bool, integer, float or string");
        return AddMethod<C>(name, kind, [call](C& self, const MethodArgument& a) {
            if constexpr (kind == ArgKind::Bool)
                call(self, a.boolValue);
            else if constexpr (kind == ArgKind::Int)
                call(self, static_cast<D>(a.intValue));
            else if constexpr (kind == ArgKind::Float)
                call(self, static_cast<D>(a.AsFloat()));
            else
                call(self, D(a.stringValue));
        });
    }

    TypeInfo& m_info;
};

// Builds the description of an enum E: its values by name.
template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(const char* name) : m_info(EnumStorage<E>()) {
        m_info.name = name;
        TypeRegistry::AddEnum(m_info);
    }
    EnumBuilder& Value(const char* name, E value) {
        m_info.values.emplace_back(name, static_cast<int64_t>(value));
        return *this;
    }

private:
    EnumInfo& m_info;
};

template <class T>
using BuilderOf = std::conditional_t<std::is_enum_v<T>, EnumBuilder<T>, TypeBuilder<T>>;

namespace Detail {
template <class T>
bool RegisterType(const char* name) {
    BuilderOf<T> builder(name);
    Reflector<T>::Describe(builder);
    return true;
}
}  // namespace Detail

}  // namespace Platform

#define PLATFORM_REFLECT_JOIN2(a, b) a##b
#define PLATFORM_REFLECT_JOIN(a, b) PLATFORM_REFLECT_JOIN2(a, b)

// Registers TYPE under NAME; PLATFORM_REFLECT(TYPE) uses the type as written for its name.
#define PLATFORM_REFLECT_NAMED(TYPE, NAME)                                                   \
    template <>                                                                              \
    struct Platform::Reflector<TYPE> {                                                       \
        using Self = TYPE;                                                                   \
        static void Describe(::Platform::BuilderOf<TYPE>& type);                             \
    };                                                                                       \
    [[maybe_unused]] static const bool PLATFORM_REFLECT_JOIN(platformReflected_, __LINE__) = \
        ::Platform::Detail::RegisterType<TYPE>(NAME);                                        \
    void Platform::Reflector<TYPE>::Describe([[maybe_unused]] ::Platform::BuilderOf<TYPE>& type)

#define PLATFORM_REFLECT(TYPE) PLATFORM_REFLECT_NAMED(TYPE, #TYPE)

#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/type_info.h"

namespace Platform {

// The one registry of component, asset and record types and of enums (see reflection.h for how
// a type registers). Lookups are by the registered name (with namespace) or by C++ type.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const std::type_info& type);
    template <class T>
    static const TypeInfo* Find() {
        const TypeInfo& t = TypeStorage<T>();
        return t.registered ? &t : nullptr;
    }
    // The registered type of an engine object's exact dynamic type, or null.
    static const TypeInfo* TypeOf(const Object& object);
    static const EnumInfo* FindEnum(std::string_view name);
    // Every registered type, by name.
    static std::vector<const TypeInfo*> All();
    static std::vector<const EnumInfo*> AllEnums();

    // Registration problems (duplicate names, unregistered bases or field types, fields the
    // content format cannot tell apart), one line each; empty when the registry is sound.
    static std::vector<std::string> Problems();

    // Used by the builders in reflection.h.
    static void Add(TypeInfo& type);
    static void AddEnum(EnumInfo& info);
    static void AddProblem(std::string problem);
    // Moves on whenever a type registers (lets lookups cache safely).
    static uint64_t generation();
};

// The registered name of an object's type, or its C++ name when it has none.
std::string RegisteredTypeName(const Object& object);

}  // namespace Platform

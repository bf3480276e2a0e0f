/*
 * Keeps one process-wide table of registered types and enums and answers lookups by name or by C++
 * type. Registration ends in Add or AddEnum, which store pointers to descriptions owned elsewhere,
 * so these must outlive the tables. Name clashes are recorded as they happen, while unregistered
 * bases and field types are looked for only when Problems runs, so types may register in any
 * order. The TypeInfo methods walk the base chain to find or visit fields and methods, and the
 * text functions word kinds and types for messages.
 */
#include "platform/scene/type_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <typeindex>
#include <unordered_map>

namespace Platform {

namespace {

// The maps use std::less<> so that a string_view finds its key without building a string. Being
// ordered, they also make All, AllEnums and Problems go through the names sorted.
struct Registry {
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::map<std::string, EnumInfo*, std::less<>> enums;
    // Holds only what was noticed during registration; Problems() copies it and adds the checks
    // that need the complete tables.
    std::vector<std::string> problems;
    // Moves up on Add and AddEnum, also when the same description is added again; AddProblem
    // leaves it alone.
    uint64_t generation = 1;
};

// A local static is built on first use, so a type that registers from another file's static
// initializer finds the tables ready.
Registry& State() {
    static Registry registry;
    return registry;
}

// __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the raw
// mangled name is returned, so a message is never left without a name.
std::string Demangle(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                             std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(t.name());
}

// Checks a field's value type; `where` names the field for the message.
void CheckValueType(const ValueType& v, const std::string& where, std::vector<std::string>& out) {
    // Kinds not listed pass unchecked. A Ref to an unregistered class is among them: it is no
    // problem, and Describe just leaves the class name out.
    switch (v.kind) {
        case FieldKind::Enum:
            if (v.enumInfo->name.empty()) out.push_back(where + ": its enum type is not registered");
            break;
        case FieldKind::Record:
            // This test comes first because an unregistered record still has an empty name and the
            // default category Record; only its C++ type can name it in the message.
            if (!v.record->registered)
                out.push_back(where + ": its record type " + Demangle(*v.record->cppType) +
                              " is not registered");
            else if (v.record->category != TypeCategory::Record)
                out.push_back(where + ": " + v.record->name +
                              " is not a plain record; refer to it with Ref<T>");
            break;
        case FieldKind::List:
        case FieldKind::Array:
            // Nested containers add one suffix per level: an unregistered enum in a list of lists
            // is reported as "T.f (element) (element): its enum type is not registered".
            CheckValueType(*v.element, where + " (element)", out);
            break;
        default:
            break;
    }
}

}  // namespace

const char* ToString(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "integer";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Vec2:
            return "Vector2";
        case FieldKind::Vec3:
            return "Vector3";
        case FieldKind::Vec4:
            return "Vector4";
        case FieldKind::Quat:
            return "Quaternion";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Curve:
            return "Curve";
        case FieldKind::LayerMask:
            return "LayerMask";
        case FieldKind::Ref:
            return "reference";
        case FieldKind::List:
            return "list";
        case FieldKind::Array:
            return "array";
        case FieldKind::Record:
            return "record";
        case FieldKind::Event:
            return "configured event";
    }
    // Reached only by a value outside the enum. The switch has no default case, so that a compiler
    // can warn when a new kind is not handled.
    return "?";
}

const char* ToString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
    }
    return "?";
}

const char* ToString(TypeCategory category) {
    switch (category) {
        case TypeCategory::Record:
            return "record";
        case TypeCategory::Component:
            return "component";
        case TypeCategory::Asset:
            return "asset";
        case TypeCategory::SceneObject:
            return "scene object";
    }
    return "?";
}

// Containers describe their element by recursion: a vector of std::array<int32_t, 4> gives "list
// of array of 4 int32". Integer widths come from the byte count, 4 * 8 = 32 here.
std::string Describe(const ValueType& type) {
    switch (type.kind) {
        case FieldKind::Int:
            return std::string(type.intSigned ? "int" : "uint") + std::to_string(type.intBytes * 8);
        case FieldKind::Enum:
            return type.enumInfo->name.empty() ? "enum" : "enum " + type.enumInfo->name;
        case FieldKind::Ref: {
            const char* what = type.refTarget == RefTarget::SceneObject ? "scene object"
                               : type.refTarget == RefTarget::Component ? "component"
                               : type.refTarget == RefTarget::Asset     ? "asset"
                                                                        : "object";
            std::string r = std::string("reference to ") + what;
            // refType is null for a Ref<Object>, and its name is empty until the class registers.
            if (type.refType && type.refType->registered) r += " " + type.refType->name;
            return r;
        }
        case FieldKind::List:
            return "list of " + Describe(*type.element);
        case FieldKind::Array:
            return "array of " + std::to_string(type.fixedCount) + " " + Describe(*type.element);
        case FieldKind::Record:
            return type.record->registered ? type.record->name : "record";
        default:
            return ToString(type.kind);
    }
}

// Starts at this type, so an own field hides a base's field of the same name. The field found may
// belong to a base; its read and modify then need a pointer to that base, as ForEachField produces
// it.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

// The kind must match exactly: asking for Int does not find a method taking Float, although
// FitsParameter would let an integer argument through. A caller who wants that conversion has to
// ask again with Float.
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, ArgKind parameter) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName && m.parameter == parameter) return &m;
    return nullptr;
}

// A base part may lie at another address than the whole object, so toBase converts the pointer at
// each level. Whoever sets base must set toBase as well.
void TypeInfo::ForEachField(void* self, FunctionRef<void(const FieldInfo&, void*)> f) const {
    if (base) base->ForEachField(toBase(self), f);
    for (const FieldInfo& field : fields)
        f(field, self);
}

// The const_cast only serves toBase, which takes a plain void*; the callback still gets a const
// pointer.
void TypeInfo::ForEachField(const void* self, FunctionRef<void(const FieldInfo&, const void*)> f) const {
    if (base) base->ForEachField(static_cast<const void*>(toBase(const_cast<void*>(self))), f);
    for (const FieldInfo& field : fields)
        f(field, self);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& s = State();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    auto& s = State();
    auto it = s.byType.find(std::type_index(type));
    return it == s.byType.end() ? nullptr : it->second;
}

// typeid on a polymorphic reference gives the dynamic type. An unregistered class derived from a
// registered one therefore gives null, not its base.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) {
    return Find(typeid(object));
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) {
    auto& s = State();
    auto it = s.enums.find(name);
    return it == s.enums.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, t] : State().byName)
        out.push_back(t);
    return out;
}

std::vector<const EnumInfo*> TypeRegistry::AllEnums() {
    std::vector<const EnumInfo*> out;
    for (const auto& [name, e] : State().enums)
        out.push_back(e);
    return out;
}

// The name and cppType must be filled in before the call. When two types share a name, the first
// keeps it in byName, but the second still counts as registered and is found by its C++ type.
// Adding the same TypeInfo twice is no clash.
void TypeRegistry::Add(TypeInfo& type) {
    auto& s = State();
    auto [it, inserted] = s.byName.emplace(type.name, &type);
    if (!inserted && it->second != &type)
        s.problems.push_back("two C++ types are registered as " + type.name + ": " +
                             Demangle(*it->second->cppType) + " and " + Demangle(*type.cppType));
    s.byType[std::type_index(*type.cppType)] = &type;
    type.registered = true;
    ++s.generation;
}

void TypeRegistry::AddEnum(EnumInfo& info) {
    auto& s = State();
    auto [it, inserted] = s.enums.emplace(info.name, &info);
    if (!inserted && it->second != &info) s.problems.push_back("two enums are registered as " + info.name);
    ++s.generation;
}

void TypeRegistry::AddProblem(std::string problem) {
    State().problems.push_back(std::move(problem));
}

uint64_t TypeRegistry::generation() {
    return State().generation;
}

// Works everything out anew on each call, so a base or field type registered since the last call
// is no longer reported.
std::vector<std::string> TypeRegistry::Problems() {
    auto& s = State();
    std::vector<std::string> out = s.problems;
    for (const auto& [name, t] : s.byName) {
        if (t->base && !t->base->registered)
            out.push_back(name + ": its base " + Demangle(*t->base->cppType) + " is not registered");
        // One set serves the whole base chain, so a field that repeats a base's field name is
        // caught. The same fault shows up again under each registered type derived from it.
        std::set<std::string, std::less<>> seen;
        for (const TypeInfo* b = t; b; b = b->base)
            for (const FieldInfo& f : b->fields) {
                if (!seen.insert(f.name).second)
                    out.push_back(name + ": field " + f.name + " is registered twice (here or in a base)");
                CheckValueType(*f.type, name + "." + f.name, out);
            }
        if (t->category == TypeCategory::Component || t->category == TypeCategory::Asset)
            if (seen.count("type"))
                out.push_back(name +
                              ": a field named \"type\" cannot be told apart from the type in content");
    }
    // Only names must be unique. Two names may share a value, and EnumInfo::NameOf then gives the
    // one listed first.
    for (const auto& [name, e] : s.enums) {
        std::set<std::string, std::less<>> names;
        for (const auto& [n, v] : e->values)
            if (!names.insert(n).second) out.push_back(name + ": enum value " + n + " is registered twice");
    }
    return out;
}

std::string RegisteredTypeName(const Object& object) {
    if (const TypeInfo* t = TypeRegistry::TypeOf(object)) return t->name;
    return Demangle(typeid(object));
}

}  // namespace Platform

#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/content_error.h"
#include "platform/scene/type_info.h"
#include "platform/scene/type_registry.h"

namespace Platform {

class SceneObject;
class Asset;

// How the reader turns the reference forms of content into engine objects. Each lookup returns
// null with the reason in `why` when the target does not resolve.
class IReferenceResolver {
public:
    virtual ~IReferenceResolver() = default;
    // An object of the file being read, by its path of names from a root ("Level/Towers/Arrow").
    virtual SceneObject* FindObject(std::string_view path, std::string& why) = 0;
    // The root of a template, by id.
    virtual SceneObject* FindTemplate(std::string_view id, std::string& why) = 0;
    virtual Asset* FindAsset(std::string_view id, std::string& why) = 0;
    // The layer that a name stands for in the project settings, or -1.
    virtual int FindLayer(std::string_view name) = 0;
};

// Where the reader is (file, object, field path) and where its errors go. Reading goes on after
// an error so that a validator sees every problem; a loader gives up if any was found.
class ReadContext {
public:
    explicit ReadContext(std::vector<ContentError>& errors, IReferenceResolver* resolver = nullptr)
        : m_errors(errors), m_resolver(resolver) {}

    // Where errors say they are; the texts must outlive the context.
    std::string_view file;
    std::string_view objectPath;
    // Save records written by a later version may carry members this one does not know.
    bool ignoreUnknownMembers = false;

    IReferenceResolver* resolver() const { return m_resolver; }
    void Error(std::string message);
    std::size_t errorCount() const { return m_errors.size(); }

    void PushField(std::string_view name);
    void PushIndex(std::size_t index);
    void Pop();
    const std::string& fieldPath() const { return m_path; }

private:
    std::vector<ContentError>& m_errors;
    IReferenceResolver* m_resolver;
    std::string m_path;
    std::vector<std::size_t> m_marks;
};

// Reads the members of `json` into the registered fields of `object` (a pointer to `type`).
// Absent members keep their values; members that are neither fields nor in `reserved` are errors.
void ReadFields(ReadContext& ctx, const TypeInfo& type, void* object, const nlohmann::json& json,
                std::initializer_list<std::string_view> reserved = {});
void ReadValue(ReadContext& ctx, const ValueType& type, void* value, const nlohmann::json& json);
// The target of a reference form ({"object"...}, {"asset"...}, {"template"...}); null (with an
// error) when it does not resolve or is not accepted by `type`.
Object* ReadReference(ReadContext& ctx, const ValueType& type, const nlohmann::json& json);

// Parses JSON text; on failure adds one error (with the line and column) and returns nothing.
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                        std::vector<ContentError>& errors);

// Reads a registered record (or any registered type without references) from JSON text.
// Throws ContentFormatError on malformed text.
void ReadJson(std::string_view text, const TypeInfo& type, void* object, bool ignoreUnknownMembers = false);

template <class T>
void FromJson(std::string_view text, T& into, bool ignoreUnknownMembers = false) {
    const TypeInfo* type = TypeRegistry::Find<T>();
    if (!type)
        throw InvalidOperationError("The type " + std::string(typeid(T).name()) + " is not registered");
    ReadJson(text, *type, &into, ignoreUnknownMembers);
}

template <class T>
T FromJson(std::string_view text, bool ignoreUnknownMembers = false) {
    T record{};
    FromJson(text, record, ignoreUnknownMembers);
    return record;
}

}  // namespace Platform

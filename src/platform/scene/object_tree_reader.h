#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/content_error.h"
#include "platform/scene/json_reader.h"

namespace Platform {

class World;
class SceneObject;
class Component;
struct TypeInfo;

// Reads the object form of scenes and templates into inert hierarchies (no hook runs on them):
// {"name", "tag", "layer", "active", "transform", "components", "children"}, or a template
// instance {"template", overrides...}. Reading is two passes so that references may point
// forwards: AddRoot creates the objects and components, ReadFields then fills the components'
// fields (it can be run a slice at a time). The JSON must outlive the reader. Problems are added
// to `errors`; reading goes on so that every problem is found.
class ObjectTreeReader : public IReferenceResolver {
public:
    ObjectTreeReader(World& world, std::string file, std::vector<ContentError>& errors);
    ~ObjectTreeReader() override;

    // Pass 1: an object and everything below it as a new root.
    SceneObject* AddRoot(const nlohmann::json& object);
    // Pass 2: reads the fields of up to `budget` components; true once all are read.
    bool ReadFields(std::size_t budget = std::numeric_limits<std::size_t>::max());
    std::size_t pendingCount() const { return m_pending.size(); }
    std::size_t readCount() const { return m_read; }
    // Scene objects made so far (instances count every object they copy).
    std::size_t objectCount() const { return m_objects; }

    std::vector<std::unique_ptr<SceneObject>>& roots() { return m_roots; }
    bool hasErrors() const { return m_errors.size() > m_errorsAtStart; }

    SceneObject* FindObject(std::string_view path, std::string& why) override;
    SceneObject* FindTemplate(std::string_view id, std::string& why) override;
    Asset* FindAsset(std::string_view id, std::string& why) override;
    int FindLayer(std::string_view name) override;

private:
    struct Pending {
        const nlohmann::json* fields;
        Component* component;
        const TypeInfo* type;
        std::string objectPath;
        bool isOverride;
    };

    void ReadObject(const nlohmann::json& j, SceneObject& object, const std::string& path, int depth,
                    bool isInstance);
    SceneObject* MakeObject(const nlohmann::json& j, SceneObject* parent, const std::string& parentPath,
                            int depth);
    void ReadComponents(const nlohmann::json& list, SceneObject& object, const std::string& path);
    void ReadOverrides(const nlohmann::json& list, SceneObject& instance, const std::string& path);
    void Error(const std::string& path, const std::string& field, std::string message);

    World& m_world;
    std::string m_file;
    std::vector<ContentError>& m_errors;
    std::size_t m_errorsAtStart;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    std::vector<Pending> m_pending;
    std::size_t m_read = 0;
    std::size_t m_objects = 0;
    // Roots by name for path lookups, made when first needed.
    std::unordered_map<std::string_view, std::vector<SceneObject*>> m_rootsByName;
    std::size_t m_indexedRoots = 0;
};

}  // namespace Platform

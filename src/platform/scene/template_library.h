#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/content_error.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world_system.h"

namespace Platform {

class World;

// Templates by id, loaded once from <content root>/templates/ID.json (one object in the scene
// object form, which may itself be an instance of another template) and kept for the rest of the run as inert
// prototypes: no hook ever runs on them, their fields can be read, and Instantiate copies them into the
// scene. A failed load is remembered.
class TemplateLibrary : public IWorldSystem {
public:
    explicit TemplateLibrary(World& world);
    ~TemplateLibrary() override;

    // The template's root object, or null with the file's first problem in the log.
    SceneObject* Load(std::string_view id);
    // The same, adding every problem to `errors` instead of logging.
    SceneObject* Load(std::string_view id, std::vector<ContentError>& errors);
    // For references: the same, except that a template still being read (a reference cycle
    // through assets or other templates) is returned as it is; its fields fill in shortly.
    SceneObject* LoadForReference(std::string_view id, std::vector<ContentError>& errors);
    // The first component of type T on the template's root.
    template <class T>
    T* Load(std::string_view id) {
        SceneObject* root = Load(id);
        return root ? root->Get<T>() : nullptr;
    }
    // The id of a template's root, or null for an object that is not one.
    const std::string* IdOf(const SceneObject* root) const;
    // Adds a template made in code (tests, generated content); an id already taken is refused.
    SceneObject* Add(std::string id, std::unique_ptr<SceneObject> root);
    std::size_t loadedCount() const;

    void Shutdown() override;

private:
    struct Entry {
        std::unique_ptr<SceneObject> root;
        std::vector<ContentError> errors;
        bool loading = false;
        SceneObject* reading = nullptr;  // the root while its fields are read
    };

    World& m_world;
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace Platform

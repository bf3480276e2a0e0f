/*
 * Reads templates on demand and keeps one entry per id, whether the load worked or failed. Load
 * answers from the entry if there is one; otherwise it reads the file, builds the objects and then
 * fills in their fields. Both steps can lead back here for other templates, so the entry's loading
 * and reading marks show how far an outer call has come.
 */
#include "platform/scene/template_library.h"

#include <nlohmann/json.hpp>

#include "platform/scene/content.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/log.h"
#include "platform/scene/object_tree_reader.h"
#include "platform/scene/world.h"

namespace Platform {

TemplateLibrary::TemplateLibrary(World& world) : m_world(world) {}

TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::Shutdown() {
    // This destroys the prototypes, so root pointers handed out earlier are invalid afterwards.
    m_entries.clear();
}

SceneObject* TemplateLibrary::Load(std::string_view id) {
    std::vector<ContentError> errors;
    SceneObject* root = Load(id, errors);
    // front() needs an error to be there, so a path that returns null from the other Load has to
    // add one.
    if (!root) Log::Error(errors.front().ToString());
    return root;
}

const std::string* TemplateLibrary::IdOf(const SceneObject* root) const {
    // Entries of failed loads hold a null root; without the check on the argument, a null would
    // match one of them.
    for (const auto& [id, e] : m_entries)
        if (root && e.root.get() == root) return &id;
    return nullptr;
}

std::size_t TemplateLibrary::loadedCount() const {
    std::size_t n = 0;
    for (const auto& [id, e] : m_entries)
        n += e.root ? 1 : 0;
    return n;
}

SceneObject* TemplateLibrary::Add(std::string id, std::unique_ptr<SceneObject> root) {
    if (!root || !root->isInert()) {
        Log::Error("A template must be an inert object");
        return nullptr;
    }
    // An id whose load failed has an entry too, so it also counts as taken.
    if (m_entries.count(id)) {
        Log::Error("A template with the id \"" + id + "\" exists already");
        return nullptr;
    }
    Entry& e = m_entries[id];
    e.root = std::move(root);
    return e.root.get();
}

SceneObject* TemplateLibrary::LoadForReference(std::string_view id, std::vector<ContentError>& errors) {
    // This must come before Load, which would report the unfinished template as containing itself.
    if (auto it = m_entries.find(id); it != m_entries.end() && it->second.reading) return it->second.reading;
    return Load(id, errors);
}

SceneObject* TemplateLibrary::Load(std::string_view id, std::vector<ContentError>& errors) {
    // An id that is not valid gives an empty path, which is reported further down.
    const std::string path =
        Content::IsSafeId(id) ? m_world.System<Content>().PathOf("templates", id) : std::string();
    if (auto it = m_entries.find(id); it != m_entries.end()) {
        // An outer call is still reading this id: if a holds an instance of b and b one of a, the
        // second request for a ends here.
        if (it->second.loading) {
            errors.push_back(
                {path,
                 {},
                 {},
                 "the template \"" + std::string(id) +
                     "\" contains an instance of itself (directly or through what it refers to)"});
            return nullptr;
        }
        if (it->second.root) return it->second.root.get();
        // A remembered failure repeats its errors without reading the file again.
        errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
        return nullptr;
    }
    // Nested loads may add entries meanwhile; references into a std::map stay valid through that.
    Entry& entry = m_entries[std::string(id)];
    // Kept apart from the caller's list, which may already hold errors of other templates that
    // must not fail this one.
    std::vector<ContentError> found;
    std::string text, why;
    if (path.empty()) {
        found.push_back({std::string(id), {}, {}, Quoted(id) + " is not a valid template id"});
    } else if (!Content::ReadFile(path, text, why)) {
        found.push_back({path, {}, {}, why});
    } else if (std::optional<nlohmann::json> json = ParseJson(text, path, found)) {
        entry.loading = true;
        ObjectTreeReader reader(m_world, path, found);
        if (SceneObject* root = reader.AddRoot(*json)) {
            // The objects exist from here on, so references may point at the root while its fields
            // are being read.
            entry.reading = root;
            reader.ReadFields();
            entry.reading = nullptr;
        }
        entry.loading = false;
        if (found.empty()) {
            entry.root = std::move(reader.roots().front());
            return entry.root.get();
        }
    }
    entry.errors = found;
    errors.insert(errors.end(), found.begin(), found.end());
    return nullptr;
}

}  // namespace Platform

/*
 * Builds hierarchies of scene objects from parsed JSON in two stages. AddRoot creates the objects,
 * applies tags, layers, active flags and transforms at once, and queues the fields of components;
 * ReadFields then works through the queue in budgeted steps. The split lets a field refer to an
 * object that appears later in the file, so all roots should be added before the first ReadFields
 * call. Problems are recorded and reading goes on with what remains. The queue holds addresses
 * inside the JSON, which must stay in place until ReadFields returns true.
 */
#include "platform/scene/object_tree_reader.h"

#include <nlohmann/json.hpp>

#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace Platform {

using nlohmann::json;

namespace {

// Roots are depth 0, so 64 levels below a root are accepted and the next is refused. The limit
// bounds the recursion between MakeObject and ReadObject; levels inside a copied template are not
// counted.
constexpr int kMaxDepth = 64;

std::size_t CountObjects(const SceneObject& o) {
    std::size_t n = 1;
    for (const auto& c : o.children())
        n += CountObjects(*c);
    return n;
}

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

ObjectTreeReader::ObjectTreeReader(World& world, std::string file, std::vector<ContentError>& errors)
    : m_world(world), m_file(std::move(file)), m_errors(errors), m_errorsAtStart(errors.size()) {}

ObjectTreeReader::~ObjectTreeReader() = default;

void ObjectTreeReader::Error(const std::string& path, const std::string& field, std::string message) {
    m_errors.push_back({m_file, path, field, std::move(message)});
}

SceneObject* ObjectTreeReader::AddRoot(const json& object) {
    return MakeObject(object, nullptr, {}, 0);
}

// Makes one object and, through ReadObject, everything below it. Without a parent, the object is
// stored in m_roots. A null result means the object itself was refused; faults in its members are
// recorded and the object stays.
SceneObject* ObjectTreeReader::MakeObject(const json& j, SceneObject* parent, const std::string& parentPath,
                                          int depth) {
    if (depth > kMaxDepth) {
        Error(parentPath, "children", "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
        return nullptr;
    }
    if (!j.is_object()) {
        Error(parentPath, parent ? "children" : "", "expected an object {\"name\", \"components\", ...}");
        return nullptr;
    }
    auto nameIt = j.find("name");
    const bool named = nameIt != j.end() && nameIt->is_string();
    if (nameIt != j.end() && !named) Error(parentPath, "name", "expected a string");

    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            Error(parentPath, "template", "expected the id of a template");
            return nullptr;
        }
        const std::string& id = t->get_ref<const std::string&>();
        // The template's own messages go to a separate list so that this file reports one error
        // for it. Load has to leave a message there when it returns null, because front() needs a
        // non-empty vector.
        std::vector<ContentError> inner;
        SceneObject* source = m_world.System<TemplateLibrary>().Load(id, inner);
        if (!source) {
            Error(Join(parentPath, named ? nameIt->get<std::string>() : id), "template",
                  "the template \"" + id + "\" does not load: " + inner.front().ToString());
            return nullptr;
        }
        ObjectRemap remap;
        SceneObject* copy;
        if (parent) {
            copy = CopyHierarchyInto(*source, *parent, remap);
        } else {
            m_roots.push_back(CopyHierarchy(*source, remap));
            copy = m_roots.back().get();
        }
        if (!copy) return nullptr;
        m_objects += CountObjects(*copy);
        // The new name has to be set before the path is joined, as messages and children below use
        // that path.
        if (named) copy->name = nameIt->get<std::string>();
        ReadObject(j, *copy, Join(parentPath, copy->name), depth, true);
        return copy;
    }

    // A name of the wrong kind was reported above, so this covers just a missing one. Either way
    // the object is made with the name ?, so faults deeper down are still found in the same pass.
    if (!named && nameIt == j.end()) Error(parentPath, "name", "an object needs a name");
    const std::string name = named ? nameIt->get<std::string>() : std::string("?");
    SceneObject* object;
    if (parent) {
        object = parent->AddInertChild(name);
    } else {
        m_roots.push_back(SceneObject::CreateInert(name));
        object = m_roots.back().get();
    }
    ++m_objects;
    ReadObject(j, *object, Join(parentPath, name), depth, false);
    return object;
}

void ObjectTreeReader::ReadObject(const json& j, SceneObject& object, const std::string& path, int depth,
                                  bool isInstance) {
    ProjectSettings& settings = m_world.System<ProjectSettings>();
    // nlohmann::json iterates keys in sorted order, not file order, so an instance's children and
    // components are handled before its overrides. Overrides can therefore name objects and
    // components that the instance itself adds, and are queued after the fields of those
    // components.
    for (const auto& [key, value] : j.items()) {
        if (key == "name" || (isInstance && key == "template")) {
            continue;
        } else if (key == "tag") {
            if (!value.is_string())
                Error(path, key, "expected a tag name");
            else if (!settings.IsTag(value.get_ref<const std::string&>()))
                Error(path, key,
                      "the tag \"" + value.get<std::string>() + "\" is not defined in the project settings");
            else
                object.tag = value.get<std::string>();
        } else if (key == "layer") {
            // Stays -1 for anything but a string or a whole number from 0 to 31, so 32, 1.5 and
            // true all end in the error below. For an unknown name, the check relies on
            // NameToLayer returning a negative number.
            int layer = -1;
            if (value.is_string())
                layer = settings.NameToLayer(value.get_ref<const std::string&>());
            else if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < 32)
                layer = value.get<int>();
            if (layer < 0)
                Error(path, key,
                      "expected a layer: a name from the project settings or a number from 0 to 31 (" +
                          value.dump().substr(0, 40) + ")");
            else
                object.layer = layer;
        } else if (key == "active") {
            if (!value.is_boolean())
                Error(path, key, "expected true or false");
            else
                object.SetActive(value.get<bool>());
        } else if (key == "transform") {
            const TypeInfo* type = TypeRegistry::Find<Transform>();
            ReadContext ctx(m_errors, this);
            ctx.file = m_file;
            ctx.objectPath = path;
            ctx.PushField("transform");
            Platform::ReadFields(ctx, *type, object.transform(), value);
        } else if (key == "components") {
            ReadComponents(value, object, path);
        } else if (key == "children") {
            if (!value.is_array()) {
                Error(path, key, "expected a list of objects");
                continue;
            }
            for (const json& child : value)
                MakeObject(child, &object, path, depth + 1);
        } else if (isInstance && key == "overrides") {
            ReadOverrides(value, object, path);
        } else {
            Error(path, key,
                  isInstance
                      ? "unknown member of a template instance (expected template, name, tag, layer, active, "
                        "transform, overrides, components, children)"
                      : "unknown member of an object (expected name, tag, layer, active, transform, "
                        "components, children)");
        }
    }
}

void ObjectTreeReader::ReadComponents(const json& list, SceneObject& object, const std::string& path) {
    if (!list.is_array()) {
        Error(path, "components", "expected a list of components {\"type\": ..., fields}");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string where = "components[" + std::to_string(i) + "]";
        auto t = entry.is_object() ? entry.find("type") : entry.end();
        if (t == entry.end() || !t->is_string()) {
            Error(path, where, "a component is an object with its \"type\" and its fields");
            continue;
        }
        const std::string& name = t->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Find(name);
        if (type == TypeRegistry::Find<Transform>()) {
            Error(path, where, "the transform is given under \"transform\", not as a component");
            continue;
        }
        if (!type || type->category != TypeCategory::Component) {
            Error(path, where + ".type", Quoted(name) + " is not a registered component type");
            continue;
        }
        if (!type->create) {
            Error(path, where + ".type", name + " is abstract: content cannot make one");
            continue;
        }
        // The category check above is what permits the static cast to Component. The object takes
        // ownership while the queue keeps the bare pointer, so the component has to live until
        // ReadFields has passed it.
        std::unique_ptr<Object> made = type->create();
        auto* component = static_cast<Component*>(made.release());
        object.AddComponent(std::unique_ptr<Component>(component));
        m_pending.push_back({&entry, component, type, path, false});
    }
}

// Applies changes to the instance or to an object inside it. The active flag takes effect at once,
// even if the component part of the same entry is then refused; fields wait in the queue.
void ObjectTreeReader::ReadOverrides(const json& list, SceneObject& instance, const std::string& path) {
    if (!list.is_array()) {
        Error(path, "overrides", "expected a list of overrides {\"object\", \"component\", \"fields\"}");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string where = "overrides[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            Error(path, where, "expected an override {\"object\", \"component\", \"fields\", \"active\"}");
            continue;
        }
        // The flag lets every unknown member be reported before the entry is skipped; a continue
        // in the inner loop would only move on to the next member.
        bool ok = true;
        for (const auto& [key, value] : entry.items())
            if (key != "object" && key != "component" && key != "fields" && key != "active") {
                Error(path, where + "." + key,
                      "unknown member of an override (expected object, component, fields, active)");
                ok = false;
            }
        if (!ok) continue;
        SceneObject* target = &instance;
        if (auto o = entry.find("object"); o != entry.end()) {
            if (!o->is_string()) {
                Error(path, where + ".object", "expected the path of an object inside the instance");
                continue;
            }
            const std::string& rel = o->get_ref<const std::string&>();
            if (!rel.empty()) {
                Transform* t = instance.transform()->Find(rel);
                if (!t) {
                    Error(path, where + ".object", "the instance has no object \"" + rel + "\"");
                    continue;
                }
                target = t->sceneObject();
            }
        }
        // target differs from the instance only after "object" was found to be a non-empty string,
        // which is what makes indexing the const JSON valid: operator[] needs the key to exist
        // there.
        const std::string targetPath =
            target == &instance ? path : path + "/" + entry["object"].get<std::string>();
        if (auto a = entry.find("active"); a != entry.end()) {
            if (!a->is_boolean())
                Error(path, where + ".active", "expected true or false");
            else
                target->SetActive(a->get<bool>());
        }
        auto c = entry.find("component");
        auto f = entry.find("fields");
        if (f != entry.end() && c == entry.end()) {
            Error(path, where + ".fields",
                  "fields are overridden on a component: name it with \"component\"");
            continue;
        }
        if (c == entry.end()) continue;
        if (!c->is_string()) {
            Error(path, where + ".component", "expected a component type");
            continue;
        }
        const std::string& typeName = c->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || type->category != TypeCategory::Component) {
            Error(path, where + ".component", Quoted(typeName) + " is not a registered component type");
            continue;
        }
        Component* component = nullptr;
        // The first match wins, so when an object has two components of the type, an override
        // reaches only the first.
        for (const auto& existing : target->components())
            if (type->fromObject(existing.get())) {
                component = existing.get();
                break;
            }
        if (!component) {
            Error(targetPath, where + ".component", "the object has no " + typeName);
            continue;
        }
        if (f == entry.end()) continue;
        m_pending.push_back({&*f, component, type, targetPath, true});
    }
}

// Reads up to budget queued entries and returns true once none are left; m_read remembers the
// position between calls. With 5 entries and a budget of 2, three calls read 2, 2 and 1 and return
// false, false and true. A budget of 0 makes no progress.
bool ObjectTreeReader::ReadFields(std::size_t budget) {
    for (std::size_t done = 0; m_read < m_pending.size() && done < budget; ++done) {
        // p refers into m_pending, so nothing may append to the queue while an entry is being
        // read; growth could move it.
        const Pending& p = m_pending[m_read++];
        ReadContext ctx(m_errors, this);
        ctx.file = m_file;
        ctx.objectPath = p.objectPath;
        ctx.PushField(p.type->name);
        void* self = p.type->fromObject(p.component);
        // A component entry carries its type beside the fields, so that key is passed along as an
        // exception; an override's fields object holds fields alone.
        if (p.isOverride)
            Platform::ReadFields(ctx, *p.type, self, *p.fields);
        else
            Platform::ReadFields(ctx, *p.type, self, *p.fields, {"type"});
    }
    return m_read == m_pending.size();
}

SceneObject* ObjectTreeReader::FindObject(std::string_view path, std::string& why) {
    // The name index is rebuilt when the number of roots has changed. A root renamed after that
    // keeps its old entry until another root is added.
    if (m_indexedRoots != m_roots.size()) {
        m_rootsByName.clear();
        for (const auto& root : m_roots)
            m_rootsByName[root->name].push_back(root.get());
        m_indexedRoots = m_roots.size();
    }
    const std::size_t slash = path.find('/');
    if (auto it = m_rootsByName.find(path.substr(0, slash)); it != m_rootsByName.end()) {
        // Roots may share a name. For A/B each root called A is tried until one has a B, while a
        // plain A gives the first in m_roots order.
        for (SceneObject* root : it->second) {
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform()->Find(std::string(path.substr(slash + 1))))
                return t->sceneObject();
        }
    }
    why = "there is no object \"" + std::string(path) + "\" in this file";
    return nullptr;
}

// Only the first message of a failed load goes into why; nothing is added to m_errors here, so
// reporting is left to the caller. FindAsset does the same.
SceneObject* ObjectTreeReader::FindTemplate(std::string_view id, std::string& why) {
    std::vector<ContentError> inner;
    SceneObject* t = m_world.System<TemplateLibrary>().LoadForReference(id, inner);
    if (!t) why = "the template \"" + std::string(id) + "\" does not load: " + inner.front().ToString();
    return t;
}

Asset* ObjectTreeReader::FindAsset(std::string_view id, std::string& why) {
    std::vector<ContentError> inner;
    Asset* a = m_world.System<AssetLibrary>().Load(id, inner);
    if (!a) why = "the asset \"" + std::string(id) + "\" does not load: " + inner.front().ToString();
    return a;
}

int ObjectTreeReader::FindLayer(std::string_view name) {
    return m_world.System<ProjectSettings>().NameToLayer(name);
}

}  // namespace Platform

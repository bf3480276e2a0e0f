/*
 * Turns asset ids into shared objects. Load tries the built-in prefixes first, then splits an id
 * at '#' to ask the owning asset for a part, then looks in m_entries, and only after that reads
 * the file, creates the object through the type registry and fills its fields. That last step
 * leaves either an asset or a list of errors in m_entries, which answers later requests until
 * Shutdown. References met while fields are read come back through AssetResolver into Load, so
 * loads can nest.
 */
#include "platform/scene/asset_library.h"

#include <nlohmann/json.hpp>

#include "platform/scene/content.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/template_library.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

// Assets live outside scenes: they may refer to other assets and to templates, never to objects.
class AssetResolver : public IReferenceResolver {
public:
    explicit AssetResolver(World& world) : m_world(world) {}
    SceneObject* FindObject(std::string_view path, std::string& why) override {
        why = "an asset cannot refer to the scene object \"" + std::string(path) +
              "\" (only to assets and templates)";
        return nullptr;
    }
    SceneObject* FindTemplate(std::string_view id, std::string& why) override {
        std::vector<ContentError> errors;
        SceneObject* t = m_world.System<TemplateLibrary>().LoadForReference(id, errors);
        if (!t) why = "the template \"" + std::string(id) + "\" does not load: " + errors.front().ToString();
        return t;
    }
    Asset* FindAsset(std::string_view id, std::string& why) override {
        std::vector<ContentError> errors;
        Asset* a = m_world.System<AssetLibrary>().Load(id, errors);
        // Reading front() relies on Load adding at least one error whenever it returns null.
        if (!a) why = "the asset \"" + std::string(id) + "\" does not load: " + errors.front().ToString();
        return a;
    }
    int FindLayer(std::string_view name) override {
        return m_world.System<ProjectSettings>().NameToLayer(name);
    }

private:
    World& m_world;
};

}  // namespace

AssetLibrary::AssetLibrary(World& world) : m_world(world) {}

AssetLibrary::~AssetLibrary() = default;

void AssetLibrary::Shutdown() {
    m_entries.clear();
}

Asset* AssetLibrary::Find(std::string_view id) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second.asset.get();
}

std::size_t AssetLibrary::loadedCount() const {
    std::size_t n = 0;
    // Entries of failed loads have no asset and those still being read are flagged as loading, so
    // neither kind is counted.
    for (const auto& [id, e] : m_entries)
        n += e.asset && !e.loading ? 1 : 0;
    return n;
}

Asset* AssetLibrary::Add(std::string id, std::unique_ptr<Asset> asset) {
    if (!asset) return nullptr;
    // The map also holds ids whose load failed, so those are refused here too.
    if (m_entries.count(id)) {
        Log::Error("An asset with the id \"" + id + "\" exists already");
        return nullptr;
    }
    asset->SetAssetId(id);
    Entry& e = m_entries[id];
    e.asset = std::move(asset);
    return e.asset.get();
}

Asset* AssetLibrary::Load(std::string_view id) {
    std::vector<ContentError> errors;
    Asset* a = Load(id, errors);
    if (!a) Log::Error(errors.front().ToString());
    return a;
}

namespace {

std::vector<std::pair<std::string, AssetLibrary::BuiltInProvider>>& BuiltIns() {
    // A function-local static is built on first use, so registering from another file's static
    // initialiser works whatever order the files initialise in.
    static std::vector<std::pair<std::string, AssetLibrary::BuiltInProvider>> providers;
    return providers;
}

}  // namespace

void AssetLibrary::RegisterBuiltIn(std::string prefix, BuiltInProvider provider) {
    BuiltIns().emplace_back(std::move(prefix), provider);
}

Asset* AssetLibrary::Load(std::string_view id, std::vector<ContentError>& errors) {
    // The first matching prefix decides: an unknown name under it is an error and never falls
    // through to the files. With the prefix "primitives/", the id "primitives/Cube" hands "Cube"
    // to the provider, while "primitives/" alone does not match because nothing follows the
    // prefix.
    for (const auto& [prefix, provider] : BuiltIns())
        if (id.size() > prefix.size() && id.substr(0, prefix.size()) == prefix) {
            if (Asset* builtIn = provider(id.substr(prefix.size()))) return builtIn;
            errors.push_back(
                {std::string(id), {}, {}, "\"" + std::string(id) + "\" is not a built-in asset"});
            return nullptr;
        }
    if (const std::size_t hash = id.find('#'); hash != std::string_view::npos) {
        // A part of another asset: "audio/game#Music".
        const std::string_view owner = id.substr(0, hash), part = id.substr(hash + 1);
        // The split is at the first '#', so the owner contains none and this recursion goes one
        // level deep. The owner is remembered like any other asset, but a missing part is looked
        // up afresh each time.
        Asset* whole = Load(owner, errors);
        if (!whole) return nullptr;
        if (Asset* sub = part.empty() ? nullptr : whole->FindSubAsset(part)) return sub;
        errors.push_back(
            {std::string(id),
             {},
             {},
             "the asset \"" + std::string(owner) + "\" has no part named \"" + std::string(part) + "\""});
        return nullptr;
    }
    if (auto it = m_entries.find(id); it != m_entries.end()) {
        // While an asset is being read, references to it (cycles) see the asset being filled.
        if (it->second.asset) return it->second.asset.get();
        errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
        return nullptr;
    }
    const Content& content = m_world.System<Content>();
    const std::string path = Content::IsSafeId(id) ? content.PathOf("assets", id) : std::string();
    // Problems gather here rather than in errors, which may already hold the caller's earlier
    // ones; the found.empty() test below must speak for this asset alone.
    std::vector<ContentError> found;
    auto fail = [&](std::string message) { found.push_back({path, {}, {}, std::move(message)}); };
    // Nested loads may insert more entries while this one is filled; references into a std::map
    // survive insertions, so entry stays valid.
    Entry& entry = m_entries[std::string(id)];
    std::string text, why;
    std::optional<nlohmann::json> json;
    const TypeInfo* type = nullptr;
    if (path.empty()) {
        found.push_back({std::string(id), {}, {}, Quoted(id) + " is not a valid asset id"});
    } else if (!Content::ReadFile(path, text, why)) {
        fail(why);
    } else if ((json = ParseJson(text, path, found))) {
        auto t = json->is_object() ? json->find("type") : json->end();
        if (!json->is_object() || t == json->end() || !t->is_string()) {
            fail("an asset file is an object with the asset's \"type\" and its fields");
        } else if (!(type = TypeRegistry::Find(t->get<std::string>())) ||
                   type->category != TypeCategory::Asset) {
            fail(Quoted(t->get<std::string>()) + " is not a registered asset type");
            // A non-null type is the signal to go on and create the asset, so a failure after the
            // lookup has to put it back to null.
            type = nullptr;
        } else if (!type->create) {
            fail(type->name + " is abstract: content cannot make one");
            type = nullptr;
        }
    }
    if (type) {
        std::unique_ptr<Object> made = type->create();
        // The cast has no run-time check and rests on the Asset category tested above. The object
        // must be in the entry before its fields are read: if A refers to B and B back to A, the
        // inner Load of A finds it here instead of starting over.
        entry.asset.reset(static_cast<Asset*>(made.release()));
        entry.asset->SetAssetId(std::string(id));
        entry.loading = true;
        AssetResolver resolver(m_world);
        ReadContext ctx(found, &resolver);
        ctx.file = path;
        ctx.PushField(type->name);
        Asset* asset = entry.asset.get();
        ReadFields(ctx, *type, type->fromObject(asset), *json, {"type"});
        entry.loading = false;
        // One bad field rejects the whole asset, so OnAfterLoad runs only when reading added no
        // error.
        if (found.empty()) {
            asset->OnAfterLoad();
            return asset;
        }
        entry.asset.reset();
    }
    entry.errors = found;
    errors.insert(errors.end(), found.begin(), found.end());
    return nullptr;
}

}  // namespace Platform

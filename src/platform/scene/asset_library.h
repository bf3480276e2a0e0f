#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/content_error.h"
#include "platform/scene/log.h"
#include "platform/scene/world_system.h"

namespace Platform {

class World;

// Data assets by id, loaded once from <content root>/assets/ID.json and shared by every scene for
// the rest of the run. A file is {"type": "Namespace::AssetType", ...fields by name}; its after-
// load hook runs once every field is read. A failed load is remembered: asking again gives the
// same answer without reading the file again.
class AssetLibrary : public IWorldSystem {
public:
    explicit AssetLibrary(World& world);
    ~AssetLibrary() override;

    // The asset, or null with the file's first problem in the log.
    Asset* Load(std::string_view id);
    // The same, adding every problem to `errors` instead of logging.
    Asset* Load(std::string_view id, std::vector<ContentError>& errors);
    template <class T>
    T* Load(std::string_view id) {
        Asset* a = Load(id);
        T* t = dynamic_cast<T*>(a);
        if (a && !t)
            Log::Error("The asset \"" + std::string(id) + "\" is a " + a->TypeName() +
                       ", not the type asked for");
        return t;
    }
    // A loaded asset, without loading.
    Asset* Find(std::string_view id) const;
    // Adds an asset made in code under an id (replacing nothing: an id already taken is refused).
    Asset* Add(std::string id, std::unique_ptr<Asset> asset);
    std::size_t loadedCount() const;

    // Assets the engine itself provides under an id prefix ("primitives/Cube"): the provider gets
    // the rest of the id and returns an asset that outlives every world, or null for a name it
    // does not know. Registered from static initialisers, before any world exists.
    using BuiltInProvider = Asset* (*)(std::string_view name);
    static void RegisterBuiltIn(std::string prefix, BuiltInProvider provider);

    void Shutdown() override;

private:
    struct Entry {
        std::unique_ptr<Asset> asset;
        std::vector<ContentError> errors;
        bool loading = false;
    };

    World& m_world;
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace Platform

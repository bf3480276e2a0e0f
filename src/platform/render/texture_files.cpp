/*
 * Loads PNG textures from content, decodes them to RGBA and reports materials whose textures
 * cannot be drawn. Two registrations run during static initialization: one lets the asset library
 * resolve "textures/" names through BuiltInTexture and Load, the other adds the material check.
 * Load reads the file's header and keeps the resulting texture by path for the whole run, failed
 * ones included. Decode fills in the pixels on demand and stores nothing in the texture, so each
 * call for a file texture reads and decodes it again.
 */
#include "platform/render/texture_files.h"

#include <map>
#include <memory>

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/content_validator.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

// The decoder's implementation is the shared library's; only its declarations are read here.
#include <stb_image.h>

namespace Platform {

namespace {

constexpr int kLargestSide = 8192;

std::map<std::string, std::unique_ptr<Texture>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<Texture>, std::less<>> loaded;
    return loaded;
}

int ByteCount(const std::string& bytes) {
    // The decoder takes lengths as int, so a larger size is capped instead of wrapping to a
    // negative number.
    return bytes.size() > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(bytes.size());
}

const stbi_uc* Bytes(const std::string& bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

std::string SizeProblem(int width, int height) {
    // Both sides must be within 1..8192: 8192 x 1 passes, while 0 x 64 gives the text "its size 0
    // x 64 is outside 1..8192". An empty result means that the size is fine.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return "its size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1.." +
               std::to_string(kLargestSide);
    return {};
}

// The texture's path in the world's content, keyed by the file so that worlds on different
// content roots (tests) each see their own.
Asset* BuiltInTexture(std::string_view name) {
    World* world = World::CurrentOrNull();
    // The name is checked before it becomes part of a path.
    if (!world || !Content::IsSafeId(name)) return nullptr;
    std::string path = world->System<Content>().PathOf("textures", name);
    // Cuts the five characters of ".json", so "wood.json" becomes "wood.png".
    path.replace(path.size() - 5, 5, ".png");  // PathOf names a .json file
    return TextureFiles::Load(path, std::string(name));
}

// The comma expression runs the registration and gives the constant its value, so the call happens
// without anyone calling into this file.
[[maybe_unused]] const bool k_Registered =
    (AssetLibrary::RegisterBuiltIn("textures/", &BuiltInTexture), true);

// `rampart validate`: a material whose texture cannot be drawn (missing or damaged file).
void CheckMaterialTextures(World& world, std::vector<ContentError>& problems) {
    const Content& content = world.System<Content>();
    AssetLibrary& assets = world.System<AssetLibrary>();
    std::vector<uint8_t> scratch;
    for (const std::string& id : ContentIdsIn(content.root(), "assets")) {
        const auto* material = dynamic_cast<const Material*>(assets.Find(id));
        // The folder holds other kinds of asset too; the cast gives null for those and for ids
        // that were not found.
        if (!material) continue;
        for (const MaterialTexture& entry : material->textures()) {
            const Texture* texture = entry.value.Get();
            if (!texture) continue;
            int w = 0, h = 0;
            std::string problem = texture->problem;
            // Load looks no further than the header, so damage in the picture data shows up only
            // in a full decode. A problem already found at load is reported as it is. The scratch
            // buffer is shared by the whole loop to reuse its memory.
            if (problem.empty()) TextureFiles::Decode(*texture, scratch, w, h, problem);
            if (!problem.empty())
                problems.push_back({content.PathOf("assets", id),
                                    {},
                                    "Platform::Material.textures",
                                    Quoted(entry.name) + " names the texture " + Quoted(texture->assetId()) +
                                        ", which cannot be drawn: " + problem});
        }
    }
}

[[maybe_unused]] const bool k_Checked =
    (RegisterContentCheck("material textures", &CheckMaterialTextures), true);

}  // namespace

Texture* TextureFiles::Load(const std::string& path, const std::string& name) {
    // The path alone is the key. A failed texture is found here too, so its error is logged once
    // and a file repaired during the run is not read again.
    if (auto it = Loaded().find(path); it != Loaded().end()) return it->second.get();
    auto texture = std::make_unique<Texture>(name);
    texture->file = path;
    texture->SetAssetId("textures/" + name);
    std::string bytes, why;
    int channels = 0;
    if (!Content::ReadFile(path, bytes, why)) {
        // The decoder also recognizes other picture formats, so the PNG signature is compared as
        // well. A file shorter than eight bytes fails that comparison.
        texture->problem = why;
    } else if (!stbi_info_from_memory(Bytes(bytes), ByteCount(bytes), &texture->width, &texture->height,
                                      &channels) ||
               bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        texture->problem = "it is not a readable PNG";
        // The header call may already have filled in a size, for example from a JPEG, so it is
        // reset.
        texture->width = texture->height = 0;
    } else {
        texture->problem = SizeProblem(texture->width, texture->height);
    }
    if (!texture->problem.empty())
        Log::Error("[RENDER] The texture " + path + " cannot be used (" + texture->problem +
                   "); its materials show their colour alone");
    // The pointer is taken before ownership moves into the map. It stays valid as the map grows,
    // because the map holds pointers and not the textures themselves.
    Texture* kept = texture.get();
    Loaded()[path] = std::move(texture);
    return kept;
}

bool TextureFiles::Decode(const Texture& texture, std::vector<uint8_t>& rgba, int& width, int& height,
                          std::string& problem) {
    // Pixels given in code win over the file and over a stored problem. Their count must match the
    // size exactly: 2 x 2 needs 2 * 2 * 4 = 16 bytes.
    if (!texture.pixels.empty()) {
        width = texture.width;
        height = texture.height;
        problem = SizeProblem(width, height);
        if (problem.empty() && texture.pixels.size() != static_cast<std::size_t>(width) * height * 4)
            problem =
                "its pixels are not " + std::to_string(width) + " x " + std::to_string(height) + " RGBA";
        if (!problem.empty()) return false;
        rgba = texture.pixels;
        return true;
    }
    if (!texture.problem.empty()) {
        problem = texture.problem;
        return false;
    }
    if (texture.file.empty()) {
        problem = "it has neither pixels nor a file";
        return false;
    }
    std::string bytes, why;
    if (!Content::ReadFile(texture.file, bytes, why)) {
        problem = why;
        return false;
    }
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count,
    // which is not used.
    stbi_uc* decoded = stbi_load_from_memory(Bytes(bytes), ByteCount(bytes), &width, &height, &channels, 4);
    if (!decoded) {
        problem = std::string("it does not decode (") + stbi_failure_reason() + ")";
        return false;
    }
    // The size is checked again because the file is read afresh and may differ from what Load saw.
    // A refused size leaves rgba untouched, and the decoder's buffer is freed either way before
    // returning.
    problem = SizeProblem(width, height);
    if (problem.empty()) rgba.assign(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return problem.empty();
}

}  // namespace Platform

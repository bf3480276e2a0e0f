#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/asset.h"

namespace Platform {

// A picture that materials refer to by property. Headless it is a name and a size; the window
// gets the pixels from `pixels` when code gave them, else by decoding `file`.
class Texture : public Asset {
public:
    std::string name;
    int width = 0;
    int height = 0;
    // The PNG the pixels come from (content textures); empty for a texture made in code.
    std::string file;
    // Pixels given in code: width x height RGBA, 8 bits a channel, top row first. When empty the
    // window decodes `file`.
    std::vector<uint8_t> pixels;
    // Why the file cannot be used (missing, damaged); empty when it can. A texture with a problem
    // draws as plain white, so its materials show their colour alone.
    std::string problem;

    Texture() = default;
    explicit Texture(std::string name_, int width_ = 0, int height_ = 0)
        : name(std::move(name_)), width(width_), height(height_) {}
    std::string DisplayName() const override { return name.empty() ? assetId() : name; }
};

// How a material lays its main texture ("_MainTex") on a surface, read by the window's surfaces.
struct TextureMapping {
    // Vector (repeats u, repeats v, offset u, offset v); unset (or zero repeats) reads as (1, 1, 0, 0).
    static constexpr const char* k_TilingProperty = "_TextureTiling";
    // Float: 1 lays the texture by the surface's own position in metres instead of the mesh's
    // texture coordinates, on the plane each face turns to most (box mapping in the object's
    // space as scaled), so stretched shapes keep the texture's size; meshes without texture
    // coordinates are always mapped so. Repeats then count per metre.
    static constexpr const char* k_BoxMappingProperty = "_BoxMapping";
};

}  // namespace Platform

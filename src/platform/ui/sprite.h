#pragma once

#include <string>

#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

// A picture that images show, shared as a data asset: a region of a texture tinted by a colour,
// or, without a texture, the flat colour alone. One pixel of the picture is one canvas unit when
// an image keeps pixel sizes (slice edges, tiles).
class Sprite : public Asset {
public:
    Sprite() = default;
    explicit Sprite(std::string name_, Color color_ = Color::White())
        : name(std::move(name_)), color(color_) {}

    std::string name;
    Color color = Color::White();
    Ref<Texture> texture;
    // The part of the texture shown, in fractions of it from its lower-left corner.
    Rect region{0.0f, 0.0f, 1.0f, 1.0f};
    // Sliced images keep these edges of the picture (left, bottom, right, top, in pixels) at
    // their size and stretch what lies between.
    Vector4 slice{0.0f};

    bool hasPicture() const { return texture.Get() != nullptr; }
    bool hasSlice() const { return slice.x > 0.0f || slice.y > 0.0f || slice.z > 0.0f || slice.w > 0.0f; }
    // The region's size in texture pixels; zero while the texture's size is not known.
    Vector2 pixelSize() const {
        const Texture* t = texture.Get();
        if (!t || t->width <= 0 || t->height <= 0) return Vector2(0.0f);
        return {region.width * static_cast<float>(t->width), region.height * static_cast<float>(t->height)};
    }
    // Width over height of the picture: from the pixels when known, else from the region; 0 for a
    // flat colour, which has no proportions to keep.
    float aspect() const {
        if (!hasPicture()) return 0.0f;
        const Vector2 px = pixelSize();
        if (px.x > 0.0f && px.y > 0.0f) return px.x / px.y;
        return region.width > 0.0f && region.height > 0.0f ? region.width / region.height : 0.0f;
    }

    std::string DisplayName() const override { return name.empty() ? Asset::DisplayName() : name; }
};

}  // namespace Platform

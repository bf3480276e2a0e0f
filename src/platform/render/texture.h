#pragma once

#include <string>

#include "platform/scene/asset.h"

namespace Platform {

// A picture that materials refer to by property. Headless it is a name and a size; the window
// loads the pixels from content by the texture's id.
class Texture : public Asset {
public:
    std::string name;
    int width = 0;
    int height = 0;

    Texture() = default;
    explicit Texture(std::string name_, int width_ = 0, int height_ = 0)
        : name(std::move(name_)), width(width_), height(height_) {}
    std::string DisplayName() const override { return name.empty() ? assetId() : name; }
};

}  // namespace Platform

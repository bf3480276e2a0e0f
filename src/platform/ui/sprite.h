#pragma once

#include <string>

#include "platform/scene/asset.h"
#include "platform/scene/math.h"

namespace Platform {

// A picture that images show, shared as a data asset. For now a name and a flat colour; the window
// gives sprites their pixels.
class Sprite : public Asset {
public:
    Sprite() = default;
    explicit Sprite(std::string name_, Color color_ = Color::White())
        : name(std::move(name_)), color(color_) {}

    std::string name;
    Color color = Color::White();

    std::string DisplayName() const override { return name.empty() ? Asset::DisplayName() : name; }
};

}  // namespace Platform

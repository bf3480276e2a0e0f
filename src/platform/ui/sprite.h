#pragma once

#include <string>

#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

// A picture that images show. For now a name and a flat colour; the window gives sprites their
// pixels. Sprites are shared: images keep a Ref to one.
class Sprite : public Object {
public:
    Sprite() = default;
    explicit Sprite(std::string name_, Color color_ = Color::White())
        : name(std::move(name_)), color(color_) {}

    std::string name;
    Color color = Color::White();

    std::string DisplayName() const override { return name; }
};

}  // namespace Platform

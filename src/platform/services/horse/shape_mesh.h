#pragma once

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

// Shows one of the built-in shapes on its own object (sized by the object's scale), so that a
// riding scene's ground, fences, posts and water can be laid out in content without authored
// meshes. The shape is drawn in `color`; a `material`, when set, lends it everything else (its
// texture, tiling, box mapping, gloss and shader): the shape draws with its own copy of that
// material whose main colour is `color`, so one grass material serves fields of any green.
class ShapeMesh : public Component {
public:
    PrimitiveType shape = PrimitiveType::Cube;
    Color color{0.45f, 0.62f, 0.3f, 1.0f};
    Ref<Material> material;  // optional

    // What the shape draws with (made when created).
    Material* drawnMaterial() const { return m_material.get(); }
    void OnCreate() override;

private:
    std::unique_ptr<Material> m_material;
};

}  // namespace Platform

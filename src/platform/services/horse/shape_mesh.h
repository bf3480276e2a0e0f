#pragma once

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

// Shows one of the built-in shapes in a flat colour on its own object (sized by the object's
// scale), so that a riding scene's ground, fences, posts and water can be laid out in content
// without authored meshes.
class ShapeMesh : public Component {
public:
    PrimitiveType shape = PrimitiveType::Cube;
    Color color{0.45f, 0.62f, 0.3f, 1.0f};

    Material* material() const { return m_material.get(); }
    void OnCreate() override;

private:
    std::unique_ptr<Material> m_material;
};

}  // namespace Platform

#pragma once

#include "platform/render/mesh.h"
#include "platform/render/mesh_primitives.h"

namespace Platform {

// A built-in shape as a mesh asset, so content can give a mesh filter a cube or a plane without
// listing vertices: {"type": "Platform::PrimitiveMesh", "shape": "Cube"}.
class PrimitiveMesh : public Mesh {
public:
    PrimitiveType shape = PrimitiveType::Cube;

    void OnAfterLoad() override;
};

}  // namespace Platform

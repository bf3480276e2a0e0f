#pragma once

#include "platform/render/renderer.h"

namespace Platform {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object, submesh i with material slot i.
class MeshRenderer : public Renderer {
public:
    MeshFilter* filter() const;
    // The mesh's box placed by the object's transform; a point at the object without a mesh.
    Bounds bounds() const override;
    // The mesh's box in the object's own space.
    Bounds localBounds() const;
};

}  // namespace Platform

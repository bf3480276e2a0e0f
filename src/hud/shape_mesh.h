#pragma once

#include "platform/render/mesh.h"
#include "platform/render/mesh_primitives.h"
#include "platform/scene/component.h"

namespace Rampart {

enum class HudShape { Cube, Sphere, Cylinder, Capsule, Ring };

// Gives the MeshFilter on its object one of the built-in shapes when created (content cannot name
// them), or a flat ring of outer diameter 1 lying on the ground (the reach rings).
class ShapeMesh : public Platform::Component {
public:
    HudShape shape = HudShape::Cube;

    // The shared ring: 48 segments, outer radius 0.5, inner radius 0.46, facing up.
    static Platform::Mesh& Ring();

    void OnCreate() override;
};

}  // namespace Rampart

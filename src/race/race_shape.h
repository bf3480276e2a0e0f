#pragma once

#include "platform/render/mesh_primitives.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class Material;
}

namespace Runway {

// Gives its object one of the engine's built-in shapes, drawn with a shared material: the race's
// low-poly pieces (road sides, coins, obstacles, the stand-in horse) are made of these.
class RaceShape : public Platform::Component {
public:
    Platform::PrimitiveType shape = Platform::PrimitiveType::Cube;
    Platform::Ref<Platform::Material> material;

    void OnCreate() override;
};

}  // namespace Runway

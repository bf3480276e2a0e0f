#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {
class MeshRenderer;
}

namespace Runway {

// Hands the road's bend offset to this piece's material ("_OffSetV") every frame.
class SetShaderForPartRoad : public Platform::Component {
public:
    static constexpr const char* k_OffsetProperty = "_OffSetV";

    Platform::Ref<Platform::MeshRenderer> meshRenderer;
    float OffShaderX = 0.0f;
    float OffShaderY = 0.0f;
    Platform::Vector4 vector{0.0f};

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace Runway

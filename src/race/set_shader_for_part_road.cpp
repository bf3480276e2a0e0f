/*
 * Copies the road manager's posX and posY each frame into a vector on this object's own material,
 * so the pieces follow one shared offset.
 */
#include "race/set_shader_for_part_road.h"

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/scene/reflection.h"
#include "race/road_manager.h"

namespace Runway {

void SetShaderForPartRoad::OnStart() {
    meshRenderer = Get<Platform::MeshRenderer>();
}

void SetShaderForPartRoad::OnUpdate() {
    // With no road manager the fields keep their last values, and those are still sent to the
    // material.
    if (const RoadManager* road = RoadManager::Instance()) {
        OffShaderX = road->posX;
        OffShaderY = road->posY;
    }
    vector = Platform::Vector4(OffShaderX, OffShaderY, 0.0f, 0.0f);
    if (Platform::MeshRenderer* renderer = meshRenderer.Get()) {
        // Static, so the name is looked up once for all pieces.
        static const int k_Id = Platform::Shader::PropertyToID(k_OffsetProperty);
        if (Platform::Material* m = renderer->material()) m->SetVector(k_Id, vector);
    }
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::SetShaderForPartRoad) {
    type.Field("meshRenderer", &Self::meshRenderer)
        .Field("OffShaderX", &Self::OffShaderX)
        .Field("OffShaderY", &Self::OffShaderY)
        .Field("vector", &Self::vector);
}

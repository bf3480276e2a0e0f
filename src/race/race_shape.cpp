#include "race/race_shape.h"

#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Runway {

void RaceShape::OnCreate() {
    Platform::SceneObject* o = sceneObject();
    auto* filter = o->Get<Platform::MeshFilter>();
    if (!filter) filter = o->Add<Platform::MeshFilter>();
    filter->SetSharedMesh(&Platform::MeshPrimitives::Shared(shape));
    auto* renderer = o->Get<Platform::MeshRenderer>();
    if (!renderer) renderer = o->Add<Platform::MeshRenderer>();
    if (Platform::Material* m = material.Get()) renderer->SetSharedMaterial(m);
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RaceShape) {
    type.Field("shape", &Self::shape).Field("material", &Self::material);
}

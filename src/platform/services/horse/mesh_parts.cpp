/*
 * Assembles models from child scene objects. A pivot is an empty placed child, and a part is such
 * a pivot with a scale and, given a material, a mesh and a renderer.
 */
#include "platform/services/horse/mesh_parts.h"

#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform {
namespace MeshParts {

Transform* Pivot(Transform* parent, const std::string& name, const Vector3& position, const Vector3& euler) {
    SceneObject* o = parent->sceneObject()->world()->CreateObject(name, parent);
    o->layer = parent->sceneObject()->layer;
    Transform* t = o->transform();
    t->SetLocalPosition(position);
    t->SetLocalRotation(Math::Euler(euler));
    return t;
}

Transform* Add(Transform* parent, const std::string& name, PrimitiveType shape, const Vector3& position,
               const Vector3& euler, const Vector3& scale, Material* material) {
    Transform* t = Pivot(parent, name, position, euler);
    t->SetLocalScale(scale);
    // Without a material the scale is still set, so children hung under a bare pivot inherit it.
    if (material) {
        SceneObject* o = t->sceneObject();
        o->Add<MeshFilter>()->SetSharedMesh(&MeshPrimitives::Shared(shape));
        o->Add<MeshRenderer>()->SetSharedMaterial(material);
    }
    return t;
}

// The returned pointer is the only owner: it has to be kept for as long as parts draw with the
// material.
std::unique_ptr<Material> Colour(const std::string& name, const Color& colour) {
    auto m = std::make_unique<Material>(name);
    m->SetColor(colour);
    m->SetFloat("_Glossiness", 0.15f);
    return m;
}

void RemoveChild(Transform* parent, const std::string& name) {
    // Counting down keeps the indices still to be visited valid as children are destroyed, and the
    // loop runs on past a match, so duplicates go too.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        Transform* c = parent->GetChild(i);
        if (c->sceneObject()->name == name) DestroyImmediate(c->sceneObject());
    }
}

}  // namespace MeshParts
}  // namespace Platform

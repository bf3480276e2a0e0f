/*
 * Flattens the world's object tree into one draw list per kind of component. Each gather empties
 * the lists and walks down from every root, adding a parent's items before its children's. The
 * items hold plain pointers to components, meshes and materials, so they own nothing and must be
 * gathered again once the world has changed.
 */
#include "platform/frontend/frame_scene.h"

#include <typeinfo>

#include "platform/frontend/transform_history.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/text_label.h"

namespace Platform {

namespace {

// Carries the settings of one gather down the recursion. It borrows the scene and the history, so
// it lives no longer than the call that made it.
struct Walker {
    FrameScene& scene;
    const TransformHistory* history;
    float blend;
    bool colliders;

    void AddSurfaces(const SceneObject& o, const MeshRenderer& r) {
        const MeshFilter* filter = o.Get<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh || mesh->triangles().empty()) return;
        const Matrix4 model =
            history ? history->Blended(*o.transform(), blend) : o.transform()->localToWorldMatrix();
        const Bounds& b = mesh->bounds();
        // The fourth component of 1 lets the matrix's translation apply to the point.
        const Vector3 centre = Vector3(model * Vector4(b.center, 1.0f));
        // The columns' lengths are the scales along the three axes. Taking the largest keeps the
        // radius from falling short under uneven scaling: extents (3, 4, 0) with scales 1, 2 and 1
        // give 5 × 2 = 10.
        const float scale = std::max(
            {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
        const float radius = glm::length(b.extents) * scale;
        // A mesh that reports no submeshes still gets one item, with index 0.
        const int subMeshes = std::max(1, mesh->subMeshCount());
        const std::span<const Ref<Material>> slots = r.materialSlots();
        for (int i = 0; i < subMeshes; ++i) {
            SurfaceItem item;
            item.mesh = mesh;
            item.subMesh = i;
            // More submeshes than materials: the last material draws the rest.
            if (!slots.empty()) item.material = slots[std::min<std::size_t>(i, slots.size() - 1)].Get();
            item.layer = o.layer;
            item.model = model;
            item.centre = centre;
            item.radius = radius;
            scene.surfaces.push_back(item);
        }
    }

    void Visit(const SceneObject& o) {
        // Leaves before the children are reached, so an inactive object hides its whole branch.
        if (!o.activeInHierarchy()) return;
        for (const auto& holder : o.components()) {
            const Component& c = *holder;
            if (!c.enabled()) continue;
            // Compares the exact type, which makes the static_casts below valid; a class derived
            // from one of these types matches none of these branches.
            const std::type_info& type = typeid(c);
            if (type == typeid(MeshRenderer)) {
                AddSurfaces(o, static_cast<const MeshRenderer&>(c));
            } else if (type == typeid(Light)) {
                const Transform* t = o.transform();
                scene.lights.push_back({static_cast<const Light*>(&c), t->position(), t->forward()});
            } else if (type == typeid(ParticleSystem)) {
                // The untyped pointer holds the address of the Component base here and in the next
                // two lists, while the collider list holds a Collider address. Code that reads an
                // item back has to start from the matching type.
                scene.particles.push_back({&c, o.transform()->localToWorldMatrix(), o.layer});
            } else if (type == typeid(TrailRenderer)) {
                scene.trails.push_back({&c, o.transform()->localToWorldMatrix(), o.layer});
            } else if (type == typeid(TextLabel)) {
                scene.labels.push_back({&c, o.transform()->localToWorldMatrix(), o.layer});
            } else if (colliders) {
                // Collider is matched through dynamic_cast, so derived shapes count as well. The
                // cast is reached only when colliders were asked for.
                if (const auto* collider = dynamic_cast<const Collider*>(&c))
                    scene.colliders.push_back({collider, o.transform()->localToWorldMatrix(), o.layer});
            }
        }
        for (const auto& child : o.children())
            Visit(*child);
    }
};

}  // namespace

void FrameScene::Clear() {
    surfaces.clear();
    lights.clear();
    particles.clear();
    trails.clear();
    labels.clear();
    colliders.clear();
}

void FrameScene::Gather(const World& world, const TransformHistory* history, float blend,
                        bool withColliders) {
    // Without this the items of the last gather would be drawn again beside the new ones.
    Clear();
    Walker walker{*this, history, blend, withColliders};
    for (const auto& root : world.roots())
        walker.Visit(*root);
}

}  // namespace Platform

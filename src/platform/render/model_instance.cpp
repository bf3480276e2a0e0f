/*
 * Turns a glTF model's flat node list into a tree of scene objects, and takes such a tree away
 * again. Build finds the model by name, removes what an earlier build left and instantiates
 * afresh; an unknown name leaves the children as they are. No record of the made objects is kept:
 * removal goes by the names of the model's root nodes.
 */
#include "platform/render/model_instance.h"

#include "platform/render/gltf_models.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform {

void ModelInstance::Build() {
    const GltfModel* m = GltfModels::Find(model);
    if (!m) return;
    RemoveInstance(*m, *transform());
    Instantiate(*m, *transform());
}

void ModelInstance::Instantiate(const GltfModel& model, Transform& parent, const MaterialFor& materialFor,
                                std::vector<Transform*>* out) {
    std::vector<Transform*> made;
    made.reserve(model.nodes.size());
    World* world = parent.sceneObject()->world();
    const int layer = parent.sceneObject()->layer;
    for (const GltfNode& n : model.nodes) {
        // A node's parent must come earlier in the list, since made holds only the nodes done so
        // far.
        Transform* under = n.parent < 0 ? &parent : made[static_cast<std::size_t>(n.parent)];
        SceneObject* o = world->CreateObject(n.name, under);
        o->layer = layer;
        Transform* t = o->transform();
        t->SetLocalPosition(n.position);
        t->SetLocalRotation(n.rotation);
        t->SetLocalScale(n.scale);
        if (n.mesh) {
            o->Add<MeshFilter>()->SetSharedMesh(n.mesh);
            std::vector<Material*> slots;
            for (int index : n.materials) {
                Material* m = materialFor ? materialFor(index) : nullptr;
                // A null choice falls back to the model's default for that index. Index -1 stays
                // null but still takes a slot, so slot i keeps matching submesh i.
                if (!m && index >= 0) m = model.defaultMaterials[static_cast<std::size_t>(index)];
                slots.push_back(m);
            }
            o->Add<MeshRenderer>()->SetSharedMaterials(slots);
        }
        made.push_back(t);
    }
    if (out) *out = std::move(made);
}

ModelInstance::MaterialFor ModelInstance::ByName(const GltfModel& model,
                                                 std::vector<std::pair<std::string, Material*>> materials) {
    // The function holds a reference to the model, which must outlive it; the name list is its
    // own.
    return [&model, materials = std::move(materials)](int index) -> Material* {
        if (index < 0 || index >= static_cast<int>(model.materials.size())) return nullptr;
        for (const auto& [name, material] : materials)
            if (model.materials[static_cast<std::size_t>(index)].name == name) return material;
        return nullptr;
    };
}

void ModelInstance::RemoveInstance(const GltfModel& model, Transform& parent) {
    // Counts down so that removing a child does not shift the ones still to visit.
    for (int i = parent.childCount() - 1; i >= 0; --i) {
        SceneObject* child = parent.GetChild(i)->sceneObject();
        for (const GltfNode& n : model.nodes)
            if (n.parent < 0 && n.name == child->name) {
                DestroyImmediate(child);
                break;
            }
    }
}

}  // namespace Platform

PLATFORM_REFLECT(Platform::ModelInstance) {
    type.Field("model", &Self::model);
}

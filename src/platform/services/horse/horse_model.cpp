/*
 * Builds the horse from its glTF model and keeps references to the nodes that the accessors hand
 * out. Build first clears any earlier mesh, then makes the five coloured materials, instantiates
 * the model under a new root and looks up the joints by path. The component owns the materials and
 * the instance gets plain pointers, so they must live as long as the mesh.
 */
#include "platform/services/horse/horse_model.h"

#include "platform/render/gltf_models.h"
#include "platform/render/model_instance.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/mesh_parts.h"

namespace Platform {

namespace {

// In the order of HorseModel::Leg, because hip() and knee() index by that enum.
constexpr const char* k_LegNodes[4] = {"Body/Leg FL", "Body/Leg FR", "Body/Leg HL", "Body/Leg HR"};

}  // namespace

AnimationClip* HorseModel::Clip(std::string_view name) const {
    return GltfModels::FindClip(k_Model, name);
}

void HorseModel::Build() {
    Transform* self = transform();
    MeshParts::RemoveChild(self, "Horse Mesh");
    m_coat = MeshParts::Colour("Horse Coat", coatColor);
    m_mane = MeshParts::Colour("Horse Mane", maneColor);
    m_muzzle = MeshParts::Colour("Horse Muzzle", muzzleColor);
    m_hoof = MeshParts::Colour("Horse Hoof", hoofColor);
    m_saddle = MeshParts::Colour("Horse Saddle", saddleColor);
    Transform* root = MeshParts::Pivot(self, "Horse Mesh", Vector3(0.0f));
    // Set before the model lookup, so isBuilt() is true even when no model is found.
    m_root = root;
    const GltfModel* model = GltfModels::Find(k_Model);
    if (!model) return;  // logged once by the loader; the horse rides on unseen

    ModelInstance::Instantiate(*model, *root,
                               ModelInstance::ByName(*model, {{"Coat", m_coat.get()},
                                                              {"Mane", m_mane.get()},
                                                              {"Muzzle", m_muzzle.get()},
                                                              {"Hoof", m_hoof.get()},
                                                              {"Saddle", m_saddle.get()}}));
    m_body = root->Find("Body");
    for (std::size_t i = 0; i < 4; ++i) {
        m_hips[i] = root->Find(k_LegNodes[i]);
        // The knee hangs below its hip, as in "Body/Leg FL/Knee".
        m_knees[i] = root->Find(std::string(k_LegNodes[i]) + "/Knee");
    }
    m_neck = root->Find("Body/Neck");
    m_head = root->Find("Body/Neck/Head");
    m_tail = root->Find("Body/Tail");
}

}  // namespace Platform

/*
 * Builds the rider from a glTF model with six materials coloured by the component's fields. Build
 * can run again: it clears the earlier parts, makes new materials, instantiates the model and then
 * moves the arm and weapon under their own pivots where these are set. The accessors read the
 * references it leaves behind.
 */
#include "platform/services/horse/rider_model.h"

#include "platform/render/gltf_models.h"
#include "platform/render/model_instance.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/mesh_parts.h"

namespace Platform {

namespace {

// Moves a node's object under a pivot of the scene, at the pivot, under a name of its own.
void Hang(Transform* node, Transform* pivot, const char* name) {
    // Position and rotation are cleared so that the part sits exactly on the pivot; the local
    // scale is not reset here. The new name is what a later Build searches for.
    node->SetParent(pivot, false);
    node->SetLocalPosition(Vector3(0.0f));
    node->SetLocalRotation(Math::Identity());
    node->sceneObject()->name = name;
}

}  // namespace

AnimationClip* RiderModel::Clip(std::string_view name) const {
    return GltfModels::FindClip(k_Model, name);
}

void RiderModel::Build() {
    Transform* self = transform();
    // Hung parts live outside "Rider Mesh", so each pivot is cleared by name as well. This comes
    // before the materials are replaced, since assigning the new ones destroys those the old parts
    // were drawn with.
    MeshParts::RemoveChild(self, "Rider Mesh");
    if (Transform* a = rightArm.Get()) MeshParts::RemoveChild(a, "Arm Mesh");
    if (Transform* w = weapon.Get()) MeshParts::RemoveChild(w, "Weapon Mesh");
    m_shirt = MeshParts::Colour("Rider Shirt", shirtColor);
    m_trousers = MeshParts::Colour("Rider Trousers", trouserColor);
    m_skin = MeshParts::Colour("Rider Skin", skinColor);
    m_helmet = MeshParts::Colour("Rider Helmet", helmetColor);
    m_boots = MeshParts::Colour("Rider Boots", bootColor);
    m_weapon = MeshParts::Colour("Rider Weapon", weaponColor);
    Transform* root = MeshParts::Pivot(self, "Rider Mesh", Vector3(0.0f));
    m_root = root;
    m_torso = nullptr;
    // Set before the model is looked up, so a given shoulder pivot is available even when the
    // model isn't found.
    m_arm = rightArm;
    const GltfModel* model = GltfModels::Find(k_Model);
    if (!model) return;  // logged once by the loader

    ModelInstance::Instantiate(*model, *root,
                               ModelInstance::ByName(*model, {{"Shirt", m_shirt.get()},
                                                              {"Trousers", m_trousers.get()},
                                                              {"Skin", m_skin.get()},
                                                              {"Helmet", m_helmet.get()},
                                                              {"Boots", m_boots.get()},
                                                              {"Weapon", m_weapon.get()}}));
    m_torso = root->Find("Torso");
    Transform* arm = root->Find("Torso/Arm R");
    // Both nodes are looked up before either is moved: once the arm is rehung and renamed, this
    // path no longer leads to the weapon.
    Transform* held = root->Find("Torso/Arm R/Weapon");
    if (Transform* w = weapon.Get(); w && held) Hang(held, w, "Weapon Mesh");
    if (Transform* a = rightArm.Get(); a && arm) Hang(arm, a, "Arm Mesh");
    // Without a shoulder pivot the model's own arm node is the one to swing; it is null if the
    // model has no such node.
    if (!m_arm) m_arm = arm;
}

}  // namespace Platform

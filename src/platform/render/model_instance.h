#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

namespace Platform {

struct GltfModel;
class Material;
class Transform;

// Shows a glTF model as objects when created: a child object per node of the model's scene,
// named and placed as the node, drawing its mesh. The model's clips ("models/NAME/CLIP") name
// their nodes by path below this object, so an Animator or a ClipPlayer on it plays them.
class ModelInstance : public Component {
public:
    std::string model;  // "well" for content/models/well.gltf

    // Builds the nodes (again: an earlier build, or a copied one, goes first).
    void Build();
    void OnCreate() override { Build(); }

    // Which material draws a node's submesh: the model's material index, -1 for none; null
    // for the model's own colour.
    using MaterialFor = std::function<Material*(int material)>;
    // Materials for the model's materials of these names (the rest keep the model's colour).
    static MaterialFor ByName(const GltfModel& model,
                              std::vector<std::pair<std::string, Material*>> materials);
    // Builds the nodes of `model` as objects under `parent` on its layer; `out` (when given)
    // gets each node's object, by node index.
    static void Instantiate(const GltfModel& model, Transform& parent, const MaterialFor& materialFor = {},
                            std::vector<Transform*>* out = nullptr);
    // Removes the objects an earlier Instantiate of `model` made under `parent`.
    static void RemoveInstance(const GltfModel& model, Transform& parent);
};

}  // namespace Platform

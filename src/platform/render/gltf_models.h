#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"

namespace Platform {

class AnimationClip;
class Material;
class Mesh;

// A material of a model as the file names it: its name and base colour.
struct GltfMaterial {
    std::string name;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

// A node of a model's default scene: its name, its path below the model's root ("Body/Neck"),
// its parent (an index into the model's nodes, -1 for a top node), its rest placement and, when
// it shows a mesh, the mesh in its own space with one submesh per primitive and the material
// (an index into the model's materials, -1 for none) of each.
struct GltfNode {
    std::string name;
    std::string path;
    int parent = -1;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    Mesh* mesh = nullptr;
    std::vector<int> materials;
};

// A model read with its node hierarchy and animations, for instancing as objects (parents
// before children in `nodes`).
struct GltfModel {
    std::string name;
    std::vector<GltfNode> nodes;
    std::vector<GltfMaterial> materials;
    std::vector<Material*> defaultMaterials;  // one per material, its base colour
    std::vector<AnimationClip*> clips;
    AnimationClip* FindClip(std::string_view clipName) const;
};

// Models made in modelling tools, as glTF 2.0 files (`content/models/NAME.gltf`, buffers embedded
// or beside the file). Content names one as the mesh asset "models/NAME": every triangle primitive
// of the file's default scene, placed by its nodes, with its normals and vertex colours (a
// primitive without colours takes its material's base colour). Its animations are the clip
// assets "models/NAME/CLIP". Loaded once and kept for the run.
class GltfModels {
public:
    // The model's mesh, or null with the reason in `error`.
    static Mesh* Load(const std::string& path, const std::string& name, std::string& error);
    // The model with its nodes, materials and clips, or null with the reason in `error`.
    static const GltfModel* LoadModel(const std::string& path, const std::string& name, std::string& error);
    // The model "models/NAME" of the current world's content (loaded on first use); null, with
    // the error logged once, when it does not load.
    static const GltfModel* Find(std::string_view name);
    // The clip CLIP of the model "models/NAME" (as Find loads it), or null.
    static AnimationClip* FindClip(std::string_view name, std::string_view clip);
    // Drops a loaded model (its mesh, nodes and clips) so that the next use reads the file again.
    // Only when nothing shows or plays it any more (fuzzing, tools).
    static void Forget(std::string_view name);
};

}  // namespace Platform

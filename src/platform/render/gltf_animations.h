#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace Platform {

class AnimationClip;

// A glTF file's animations as clips: each translation, rotation and scale channel becomes a
// transform track on the path of its node below the model's root (`nodePaths`, by node index;
// empty for a node outside the scene, which a channel may not target),
// with STEP or LINEAR keys; the clip lasts until its last key. A clip's `extras` may say
// "wrapMode" ("Once", "Loop", "ClampForever"; Once when absent) and carry "events" (time,
// functionName and the optional parameters, as the engine's clip events). CUBICSPLINE keys and
// morph-target weights are refused. False, with the reason naming the animation, on the first
// damaged one.
bool ReadGltfAnimations(const tinygltf::Model& model, const std::vector<std::string>& nodePaths,
                        std::vector<std::unique_ptr<AnimationClip>>& out, std::string& error);

}  // namespace Platform

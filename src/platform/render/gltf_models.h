#pragma once

#include <string>
#include <string_view>

namespace Platform {

class Mesh;

// Models made in modelling tools, as glTF 2.0 files (`content/models/NAME.gltf`, buffers embedded
// or beside the file). Content names one as the mesh asset "models/NAME": every triangle primitive
// of the file's default scene, placed by its nodes, with its normals and vertex colours (a
// primitive without colours takes its material's base colour). Loaded once and kept for the run.
class GltfModels {
public:
    // The model's mesh, or null with the reason in `error`.
    static Mesh* Load(const std::string& path, const std::string& name, std::string& error);
};

}  // namespace Platform

#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/mesh.h"

namespace Platform {

// Reads an authored mesh from content:
//   {"name": "Ground", "vertices": [[x, y, z], ...], "normals": [[x, y, z], ...],
//    "colors": [[r, g, b, a], ...], "uv": [[u, v], ...],
//    "triangles": [i, ...]  or  "subMeshes": [[i, ...], [i, ...]]}
// Only "vertices" is required; missing normals are computed from the triangles. A malformed
// mesh gives null and one logged error naming `source` and the field at fault.
std::unique_ptr<Mesh> MeshFromJson(const nlohmann::json& data, const std::string& source);
std::unique_ptr<Mesh> MeshFromJsonText(const std::string& text, const std::string& source);

}  // namespace Platform

#pragma once

#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace Platform::GltfAccessors {

// An accessor's elements as floats (`components` a element), checked against its buffer view
// and buffer so that no index or length in the file reads outside the data; false with the
// reason in `why` (naming the accessor).
bool ReadFloats(const tinygltf::Model& model, int accessor, int components, std::vector<float>& out,
                std::string& why);

// The same, empty when the accessor is absent, damaged or not floats.
std::vector<float> Floats(const tinygltf::Model& model, int accessor, int components);

// A primitive's vertex indices (each below `vertices`), or 0, 1, 2… when it has none.
bool Indices(const tinygltf::Model& model, int accessor, std::size_t vertices, std::vector<int>& out);

}  // namespace Platform::GltfAccessors

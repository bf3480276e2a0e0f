/*
 * Reads vertex attributes and indices out of a parsed glTF model, trusting none of the offsets,
 * counts or strides in it. Locate follows accessor, buffer view and buffer, and checks the whole
 * byte range before anything is read. ReadFloats and Indices then check the component type, which
 * Locate does not look at, and copy element by element. Floats is a wrapper for callers that need
 * no reason for a failure.
 */
#include "platform/render/gltf_accessors.h"

#include <cstdint>
#include <cstring>

// The loader's implementation is the shared library's; only its declarations are read here.
#include <tiny_gltf.h>

namespace Platform::GltfAccessors {

namespace {

// Where an accessor's elements lie in its buffer, or null with the reason.
const tinygltf::Buffer* Locate(const tinygltf::Model& m, int accessor, std::size_t elementSize,
                               std::size_t& start, std::size_t& stride, std::string& why) {
    const std::string name = "accessor " + std::to_string(accessor);
    if (accessor < 0 || accessor >= static_cast<int>(m.accessors.size())) {
        why = name + " is not in the file";
        return nullptr;
    }
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessor)];
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) {
        why = name + " has no buffer view";
        return nullptr;
    }
    const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) {
        why = name + "'s buffer is missing";
        return nullptr;
    }
    const tinygltf::Buffer& b = m.buffers[static_cast<std::size_t>(v.buffer)];
    // A stride of 0 means the elements are packed end to end.
    stride = v.byteStride ? v.byteStride : elementSize;
    start = v.byteOffset + a.byteOffset;
    const std::size_t viewEnd = v.byteOffset + v.byteLength;
    // The order matters: a count of 0 would wrap in count - 1, and start must not pass viewEnd
    // before the subtraction. The division bounds the count before the product is formed. The last
    // element needs only its own size, not a full stride: three 12-byte elements at stride 16 need
    // 2 * 16 + 12 = 44 bytes, not 48.
    if (a.count == 0 || stride < elementSize || a.count > b.data.size() || viewEnd > b.data.size() ||
        start > viewEnd || (a.count - 1) > (viewEnd - start) / stride ||
        start + stride * (a.count - 1) + elementSize > viewEnd) {
        why = name + " reaches outside its buffer";
        return nullptr;
    }
    return &b;
}

}  // namespace

bool ReadFloats(const tinygltf::Model& m, int accessor, int components, std::vector<float>& out,
                std::string& why) {
    out.clear();
    const std::size_t element = sizeof(float) * static_cast<std::size_t>(components);
    std::size_t start = 0, stride = 0;
    const tinygltf::Buffer* b = Locate(m, accessor, element, start, stride, why);
    if (!b) return false;
    // Indexing is valid here because Locate has already checked the accessor's number.
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessor)];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components) {
        why = "accessor " + std::to_string(accessor) + " does not hold " + std::to_string(components) +
              " float" + (components == 1 ? "" : "s") + " an element";
        return false;
    }
    out.resize(a.count * static_cast<std::size_t>(components));
    // Stepping by the stride skips interleaved data, and copying bytes avoids any need for the
    // source to be aligned for floats.
    for (std::size_t i = 0; i < a.count; ++i)
        std::memcpy(&out[i * static_cast<std::size_t>(components)], &b->data[start + i * stride], element);
    return true;
}

std::vector<float> Floats(const tinygltf::Model& m, int accessor, int components) {
    std::vector<float> out;
    std::string why;
    if (!ReadFloats(m, accessor, components, out, why)) out.clear();
    return out;
}

bool Indices(const tinygltf::Model& m, int accessor, std::size_t vertices, std::vector<int>& out) {
    out.clear();
    // A negative accessor means the primitive has no indices, so its vertices are used in order.
    if (accessor < 0) {
        for (std::size_t i = 0; i < vertices; ++i)
            out.push_back(static_cast<int>(i));
        return true;
    }
    // The component type is read before Locate runs, so the range has to be checked here first.
    if (accessor >= static_cast<int>(m.accessors.size())) return false;
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessor)];
    const int bytes = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (bytes <= 0) return false;
    std::size_t start = 0, stride = 0;
    std::string why;
    const tinygltf::Buffer* b = Locate(m, accessor, static_cast<std::size_t>(bytes), start, stride, why);
    if (!b) return false;
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = &b->data[start + i * stride];
        // Narrower types are widened to 32 bits; shorts are put together low byte first, so bytes
        // 0x34, 0x12 give 0x1234.
        uint32_t index = 0;
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
            index = *p;
        else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
            index = static_cast<uint32_t>(p[0] | (p[1] << 8));
        else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            std::memcpy(&index, p, 4);
        else
            return false;
        // Indices read before a refusal stay in the output, so its contents count only when the
        // result is true.
        if (index >= vertices) return false;
        out.push_back(static_cast<int>(index));
    }
    return true;
}

}  // namespace Platform::GltfAccessors

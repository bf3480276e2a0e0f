#include "platform/render/gltf_models.h"

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/file_io.h"

// The loader's implementation is the shared library's; only its declarations are read here.
#include <tiny_gltf.h>

namespace Platform {

namespace {

// A primitive's accessor as floats (`components` per element), or empty when it is not there or
// not floats.
std::vector<float> Floats(const tinygltf::Model& m, int accessor, int components) {
    std::vector<float> out;
    if (accessor < 0 || accessor >= static_cast<int>(m.accessors.size())) return out;
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessor)];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.bufferView < 0 ||
        tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components)
        return out;
    const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const tinygltf::Buffer& b = m.buffers[static_cast<std::size_t>(v.buffer)];
    const std::size_t stride =
        v.byteStride ? v.byteStride : sizeof(float) * static_cast<std::size_t>(components);
    const std::size_t start = v.byteOffset + a.byteOffset;
    if (a.count == 0 || start + stride * (a.count - 1) + sizeof(float) * components > b.data.size())
        return {};
    out.resize(a.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < a.count; ++i)
        std::memcpy(&out[i * static_cast<std::size_t>(components)], &b.data[start + i * stride],
                    sizeof(float) * static_cast<std::size_t>(components));
    return out;
}

bool Indices(const tinygltf::Model& m, int accessor, std::size_t vertices, std::vector<int>& out) {
    out.clear();
    if (accessor < 0) {
        for (std::size_t i = 0; i < vertices; ++i)
            out.push_back(static_cast<int>(i));
        return true;
    }
    if (accessor >= static_cast<int>(m.accessors.size())) return false;
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessor)];
    if (a.bufferView < 0) return false;
    const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const tinygltf::Buffer& b = m.buffers[static_cast<std::size_t>(v.buffer)];
    const std::size_t size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const std::size_t stride = v.byteStride ? v.byteStride : size;
    const std::size_t start = v.byteOffset + a.byteOffset;
    if (a.count == 0 || start + stride * (a.count - 1) + size > b.data.size()) return false;
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = &b.data[start + i * stride];
        uint32_t index = 0;
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
            index = *p;
        else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
            index = static_cast<uint32_t>(p[0] | (p[1] << 8));
        else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            std::memcpy(&index, p, 4);
        else
            return false;
        if (index >= vertices) return false;
        out.push_back(static_cast<int>(index));
    }
    return true;
}

Matrix4 NodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Matrix4 m(1.0f);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                m[c][r] = static_cast<float>(n.matrix[static_cast<std::size_t>(c * 4 + r)]);
        return m;
    }
    Matrix4 m(1.0f);
    if (n.translation.size() == 3)
        m = glm::translate(m,
                           Vector3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                   static_cast<float>(n.translation[2])));
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(Quaternion(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                       static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3)
        m = glm::scale(m, Vector3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                  static_cast<float>(n.scale[2])));
    return m;
}

struct Builder {
    const tinygltf::Model& model;
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<int> triangles;
    std::string error;
    std::vector<Vector2> uvs;  // glTF's v runs down the picture; ours up
    bool anyUv = false;

    void Node(int index, const Matrix4& parent, int depth) {
        if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64) return;
        const tinygltf::Node& n = model.nodes[static_cast<std::size_t>(index)];
        const Matrix4 world = parent * NodeMatrix(n);
        if (n.mesh >= 0 && n.mesh < static_cast<int>(model.meshes.size()))
            for (const tinygltf::Primitive& p : model.meshes[static_cast<std::size_t>(n.mesh)].primitives)
                Primitive(p, world);
        for (int child : n.children)
            Node(child, world, depth + 1);
    }

    void Primitive(const tinygltf::Primitive& p, const Matrix4& world) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return;
        auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        const std::vector<float> positions = Floats(model, attribute("POSITION"), 3);
        if (positions.empty()) {
            error = "a primitive has no float positions";
            return;
        }
        const std::size_t count = positions.size() / 3;
        std::vector<float> norms = Floats(model, attribute("NORMAL"), 3);
        const std::vector<float> texcoords = Floats(model, attribute("TEXCOORD_0"), 2);
        anyUv = anyUv || texcoords.size() == count * 2;
        std::vector<float> rgba = Floats(model, attribute("COLOR_0"), 4);
        std::vector<float> rgb = rgba.empty() ? Floats(model, attribute("COLOR_0"), 3) : std::vector<float>{};
        Color base(1.0f, 1.0f, 1.0f, 1.0f);
        if (p.material >= 0 && p.material < static_cast<int>(model.materials.size())) {
            const auto& f =
                model.materials[static_cast<std::size_t>(p.material)].pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4)
                base = Color(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                             static_cast<float>(f[3]));
        }
        std::vector<int> local;
        if (!Indices(model, p.indices, count, local)) {
            error = "a primitive's indices are damaged";
            return;
        }
        const int first = static_cast<int>(vertices.size());
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(world)));
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec4 at =
                world * glm::vec4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1.0f);
            vertices.emplace_back(at.x, at.y, at.z);
            uvs.push_back(texcoords.size() == count * 2
                              ? Vector2(texcoords[i * 2], 1.0f - texcoords[i * 2 + 1])
                              : Vector2(0.0f));
            if (norms.size() == positions.size())
                normals.push_back(
                    glm::normalize(turn * Vector3(norms[i * 3], norms[i * 3 + 1], norms[i * 3 + 2])));
            else
                normals.emplace_back(0.0f, 1.0f, 0.0f);
            if (rgba.size() == count * 4)
                colors.emplace_back(rgba[i * 4] * base.r, rgba[i * 4 + 1] * base.g, rgba[i * 4 + 2] * base.b,
                                    rgba[i * 4 + 3] * base.a);
            else if (rgb.size() == count * 3)
                colors.emplace_back(rgb[i * 3] * base.r, rgb[i * 3 + 1] * base.g, rgb[i * 3 + 2] * base.b,
                                    base.a);
            else
                colors.push_back(base);
        }
        for (std::size_t i = 0; i + 2 < local.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                triangles.push_back(first + local[i + static_cast<std::size_t>(k)]);
    }
};

std::map<std::string, std::unique_ptr<Mesh>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<Mesh>, std::less<>> loaded;
    return loaded;
}

Asset* BuiltInModel(std::string_view name) {
    if (auto it = Loaded().find(name); it != Loaded().end()) return it->second.get();
    World* world = World::CurrentOrNull();
    if (!world || !Content::IsSafeId(name)) return nullptr;
    std::string path = world->System<Content>().PathOf("models", name);
    path.replace(path.size() - 5, 5, ".gltf");  // PathOf names a .json file
    std::string error;
    Mesh* mesh = GltfModels::Load(path, std::string(name), error);
    if (!mesh) Log::Error("The model " + path + " does not load: " + error);
    return mesh;
}

[[maybe_unused]] const bool k_Registered = (AssetLibrary::RegisterBuiltIn("models/", &BuiltInModel), true);

}  // namespace

Mesh* GltfModels::Load(const std::string& path, const std::string& name, std::string& error) {
    std::optional<std::string> text;
    try {
        text = ReadFile(path, k_ContentReadLimit);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (!text) {
        error = "there is no such file";
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warning;
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (!loader.LoadASCIIFromString(&model, &error, &warning, text->data(),
                                    static_cast<unsigned>(text->size()), folder))
        return nullptr;
    Builder b{model, {}, {}, {}, {}, {}};
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (sceneIndex < static_cast<int>(model.scenes.size()))
        for (int node : model.scenes[static_cast<std::size_t>(sceneIndex)].nodes)
            b.Node(node, Matrix4(1.0f), 0);
    if (!b.error.empty()) {
        error = b.error;
        return nullptr;
    }
    if (b.triangles.empty()) {
        error = "it holds no triangles";
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>(name);
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetNormals(std::move(b.normals));
    mesh->SetColors(std::move(b.colors));
    if (b.anyUv) mesh->SetUV(std::move(b.uvs));
    mesh->SetTriangles(std::move(b.triangles));
    mesh->RecalculateBounds();
    mesh->SetAssetId("models/" + name);
    Mesh* kept = mesh.get();
    Loaded()[name] = std::move(mesh);
    return kept;
}

}  // namespace Platform

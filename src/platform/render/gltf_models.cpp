/*
 * Reads glTF models in two shapes and keeps each in a static map by name. Load flattens the
 * default scene into one mesh through Builder; LoadModel keeps the hierarchy through NodeReader,
 * with a mesh per node, default materials and clips. Asset names under "models/" arrive at
 * BuiltInModel, which answers with the flat mesh or with a clip of the hierarchy, and a content
 * check runs LoadModel on the files of the models folder. Callers get raw pointers into the maps,
 * valid until Forget drops the owner or another Load of the same name replaces the mesh.
 */
#include "platform/render/gltf_models.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/render/gltf_accessors.h"
#include "platform/render/gltf_animations.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/content_validator.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/file_io.h"

// The loader's implementation is the shared library's; only its declarations are read here.
#include <tiny_gltf.h>

#include <glm/gtx/matrix_decompose.hpp>

namespace Platform {

namespace {

using GltfAccessors::Floats;
using GltfAccessors::Indices;

// The node's local transform: its 16-value matrix when it has one, otherwise translation *
// rotation * scale, so that a point is scaled first, then turned, then moved. Parts that are
// absent leave the identity. With scale 2 and translation (1, 0, 0), the point (1, 0, 0) goes to
// (3, 0, 0).
Matrix4 NodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Matrix4 m(1.0f);
        // glTF lists a matrix column by column and glm indexes the column first, so value 12 lands
        // in m[3][0], the x of the translation.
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
    // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(Quaternion(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                       static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3)
        m = glm::scale(m, Vector3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                  static_cast<float>(n.scale[2])));
    return m;
}

// Gathers primitives into shared arrays that Finish then moves into a mesh, so one Builder makes
// one mesh. Node walks a hierarchy and bakes the node transforms and material colours into the
// vertices; with `materialsApart` set before the first Primitive call, a caller instead feeds in
// one node's primitives itself. Failures are only noted in `error`, which callers must test before
// Finish.
struct Builder {
    explicit Builder(const tinygltf::Model& m) : model(m), visited(m.nodes.size(), 0) {}
    const tinygltf::Model& model;
    std::vector<char> visited;  // a node shared by two parents (or its own ancestor) is read once
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<int> triangles;
    std::string error;
    std::vector<Vector2> uvs;  // glTF's v runs down the picture; ours up
    // True once one primitive has texture coordinates. `uvs` gets an entry for every vertex
    // regardless, so that it stays in step with `vertices`, but reaches the mesh only when this is
    // set.
    bool anyUv = false;
    // For a node's own mesh: colours stay the vertices' own (the material colours them when
    // drawn) and each primitive is a submesh with its material.
    bool materialsApart = false;
    // Entry i here and entry i of `materials` belong to the same primitive; Primitive adds to both
    // together.
    std::vector<SubMesh> subMeshes;
    std::vector<int> materials;

    // The mesh of what was read; a submesh a primitive when the materials are kept apart.
    std::unique_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_unique<Mesh>(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetColors(std::move(colors));
        if (anyUv) mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        if (materialsApart) mesh->AssignSubMeshes(std::move(subMeshes));
        mesh->RecalculateBounds();
        return mesh;
    }

    // Multiplies the transforms down from the root, so each node's primitives are placed by all
    // its ancestors. A bad index or a depth over 64 is passed over silently, where
    // NodeReader::Read reports an error.
    void Node(int index, const Matrix4& parent, int depth) {
        if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64) return;
        if (visited[static_cast<std::size_t>(index)]) return;
        // Marked before the children are visited, so a node that is its own ancestor ends the
        // recursion at its second visit.
        visited[static_cast<std::size_t>(index)] = 1;
        const tinygltf::Node& n = model.nodes[static_cast<std::size_t>(index)];
        const Matrix4 world = parent * NodeMatrix(n);
        if (n.mesh >= 0 && n.mesh < static_cast<int>(model.meshes.size()))
            for (const tinygltf::Primitive& p : model.meshes[static_cast<std::size_t>(n.mesh)].primitives)
                Primitive(p, world);
        for (int child : n.children)
            Node(child, world, depth + 1);
    }

    // Appends one primitive. Both error returns come before the arrays are touched, and the loop
    // adds one vertex, normal, colour and uv per position, so the four arrays keep equal lengths.
    // Modes other than triangles are skipped without an error; an unset mode of -1 counts as
    // triangles.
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
        // glTF allows vertex colours with or without alpha, so the three-component read is tried
        // only when the four-component one gives nothing.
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
        // The material colours the mesh when it is drawn, so its base colour must not be
        // multiplied into the vertices as well.
        if (materialsApart) base = Color(1.0f, 1.0f, 1.0f, 1.0f);
        std::vector<int> local;
        if (!Indices(model, p.indices, count, local)) {
            error = "a primitive's indices are damaged";
            return;
        }
        // The file's indices count from 0 within each primitive. Adding the number of vertices
        // already gathered moves them into the shared array: after 24 vertices, local index 2
        // becomes 26.
        const int first = static_cast<int>(vertices.size());
        // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale
        // (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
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
        const int start = static_cast<int>(triangles.size());
        // Only whole triples are taken: 7 indices would give 2 triangles and leave the last index
        // out.
        for (std::size_t i = 0; i + 2 < local.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                triangles.push_back(first + local[i + static_cast<std::size_t>(k)]);
        // Start and length count indices, not triangles: a primitive of 12 indices after 36 others
        // is recorded as {36, 12}.
        subMeshes.push_back(SubMesh{start, static_cast<int>(triangles.size()) - start});
        materials.push_back(
            p.material >= 0 && p.material < static_cast<int>(model.materials.size()) ? p.material : -1);
    }
};

// Buffers and images a model names are read beside it: regular files below its folder, within
// the content's size limit (a URI cannot reach elsewhere, nor make the loader wait on a pipe).
bool ReadBeside(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* folder) {
    const std::filesystem::path base =
        std::filesystem::path(*static_cast<const std::string*>(folder)).lexically_normal();
    const std::filesystem::path wanted = std::filesystem::path(file).lexically_normal();
    // Compares the paths element by element after "." and ".." are resolved. A folder ending in a
    // slash has an empty last element, so reaching that one means the whole folder matched. For
    // the folder "content/models/", "content/models/a.bin" passes, while "content/models/../x.bin"
    // becomes "content/x.bin", differs at "models" and is refused.
    const auto [end, at] = std::mismatch(base.begin(), base.end(), wanted.begin(), wanted.end());
    if (!base.empty() && end != base.end() && !end->empty()) {
        if (err) *err += "the file " + file + " is outside the model's folder\n";
        return false;
    }
    try {
        // An empty optional is reported as a missing file; a thrown error is caught below and
        // turned into text, so that the loader sees a plain false.
        std::optional<std::string> text = ReadFile(wanted, k_ContentReadLimit);
        if (!text) {
            if (err) *err += "there is no file " + file + "\n";
            return false;
        }
        out->assign(text->begin(), text->end());
        return true;
    } catch (const std::exception& e) {
        if (err) *err += e.what() + std::string("\n");
        return false;
    }
}

// The overload with an error code makes a failed lookup count as "not there" instead of throwing.
bool Exists(const std::string& file, void*) {
    std::error_code failed;
    return std::filesystem::is_regular_file(file, failed);
}

// Fills the loader's path expansion callback and returns the name unchanged, so that "~" or a
// variable in it is not replaced.
std::string AsGiven(const std::string& file, void*) {
    return file;
}

bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are not written\n";
    return false;
}

// The text is read here and parsed from memory, so the content size limit holds for the model file
// itself as well as for the files beside it.
bool ReadModelFile(const std::string& path, tinygltf::Model& model, std::string& error) {
    std::optional<std::string> text;
    try {
        text = ReadFile(path, k_ContentReadLimit);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!text) {
        error = "there is no such file";
        return false;
    }
    tinygltf::TinyGLTF loader;
    // "content/models/a.gltf" gives "content/models/", with the slash kept. The callbacks receive
    // a pointer to this string, so it must outlive the load call.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    loader.SetFsCallbacks(tinygltf::FsCallbacks{&Exists, &AsGiven, &ReadBeside, &WriteNothing, &folder});
    std::string warning;
    return loader.LoadASCIIFromString(&model, &error, &warning, text->data(),
                                      static_cast<unsigned>(text->size()), folder);
}

// A file that names no default scene uses scene 0. Null means that scene does not exist; the
// callers then find no triangles or no nodes and report that.
const std::vector<int>* SceneNodes(const tinygltf::Model& model) {
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (sceneIndex >= static_cast<int>(model.scenes.size())) return nullptr;
    return &model.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
}

// A model with what it owns: the node meshes, the default materials, the clips.
struct OwnedModel {
    // Holds raw pointers to the objects owned by the three lists below. Those objects live on the
    // heap, so the pointers hold when a list grows or the lists are moved.
    GltfModel model;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<AnimationClip>> clips;
};

// Reads the default scene's nodes, parents first, into `out`; `paths` gets each file node's
// path (empty for nodes outside the scene).
struct NodeReader {
    const tinygltf::Model& file;
    OwnedModel& out;
    // Also serves as the visited mark: a node that has been read has a path that is not empty,
    // since unnamed nodes get a made-up name. It must start with one empty string per file node.
    std::vector<std::string> paths;
    std::string error;

    // Adds a node before its children, which is what keeps parents first in `nodes`. The parent is
    // passed as an index because the vector may move its elements as it grows. Any error ends the
    // whole read.
    void Read(int index, int parent, int depth) {
        if (index < 0 || index >= static_cast<int>(file.nodes.size())) {
            error = "a node is not in the file";
            return;
        }
        if (!paths[static_cast<std::size_t>(index)].empty() || depth > 64) {
            error = "node " + std::to_string(index) + " has two parents or is its own ancestor";
            return;
        }
        const tinygltf::Node& n = file.nodes[static_cast<std::size_t>(index)];
        GltfNode node;
        node.name = n.name.empty() ? "node " + std::to_string(index) : n.name;
        node.parent = parent;
        node.path =
            parent < 0 ? node.name : out.model.nodes[static_cast<std::size_t>(parent)].path + "/" + node.name;
        paths[static_cast<std::size_t>(index)] = node.path;
        Vector3 skew;
        glm::vec4 perspective;
        // The node keeps position, rotation and scale separately for the object made from it. Skew
        // and perspective are taken only because glm::decompose requires somewhere to put them.
        glm::decompose(NodeMatrix(n), node.scale, node.rotation, node.position, skew, perspective);
        if (n.mesh >= 0 && n.mesh < static_cast<int>(file.meshes.size())) {
            Builder b(file);
            // Set before the primitives are read, since Primitive looks at it for each one. They
            // get the identity matrix because the node's placement is kept in the node itself.
            b.materialsApart = true;
            for (const tinygltf::Primitive& p : file.meshes[static_cast<std::size_t>(n.mesh)].primitives)
                b.Primitive(p, Matrix4(1.0f));
            if (!b.error.empty()) {
                error = "node " + node.path + ": " + b.error;
                return;
            }
            // A node whose mesh has no triangles stays in the hierarchy with a null mesh, so its
            // children keep their parent and their paths.
            if (!b.triangles.empty()) {
                std::unique_ptr<Mesh> mesh = b.Finish(out.model.name + "/" + node.path);
                node.mesh = mesh.get();
                node.materials = std::move(b.materials);
                out.meshes.push_back(std::move(mesh));
            }
        }
        // Taken before the push, so it is the index the node is about to get.
        const int self = static_cast<int>(out.model.nodes.size());
        out.model.nodes.push_back(std::move(node));
        for (int child : n.children) {
            Read(child, self, depth + 1);
            // Stopping here keeps the first error from being overwritten by a later sibling.
            if (!error.empty()) return;
        }
    }
};

// Keyed by model name. std::less<> lets a string_view be looked up without building a string
// first.
std::map<std::string, std::unique_ptr<OwnedModel>, std::less<>>& LoadedModels() {
    static std::map<std::string, std::unique_ptr<OwnedModel>, std::less<>> loaded;
    return loaded;
}

std::string ModelPath(World& world, std::string_view name) {
    std::string path = world.System<Content>().PathOf("models", name);
    // Swaps the five characters of ".json": "models/tree.json" becomes "models/tree.gltf".
    path.replace(path.size() - 5, 5, ".gltf");  // PathOf names a .json file
    return path;
}

std::map<std::string, std::unique_ptr<Mesh>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<Mesh>, std::less<>> loaded;
    return loaded;
}

// The cached mesh is looked up first, so a mesh already loaded is found even without a current
// world. Otherwise the name must pass IsSafeId before a path is built from it.
Asset* BuiltInModel(std::string_view name) {
    if (auto it = Loaded().find(name); it != Loaded().end()) return it->second.get();
    World* world = World::CurrentOrNull();
    if (!world || !Content::IsSafeId(name)) return nullptr;
    const std::string path = ModelPath(*world, name);
    // "models/NAME/CLIP" is a clip of models/NAME, unless a file of the whole name is there.
    if (const std::size_t slash = name.find_last_of('/');
        slash != std::string_view::npos && !std::filesystem::exists(path)) {
        // The split is at the last slash: "props/robot/walk" asks for the clip "walk" of the model
        // "props/robot". Find logs a model that does not load, so only a missing clip is logged
        // here.
        const GltfModel* model = GltfModels::Find(name.substr(0, slash));
        if (!model) return nullptr;
        if (AnimationClip* clip = model->FindClip(name.substr(slash + 1))) return clip;
        Log::Error("The model " + ModelPath(*world, name.substr(0, slash)) + " has no animation \"" +
                   std::string(name.substr(slash + 1)) + "\"");
        return nullptr;
    }
    std::string error;
    Mesh* mesh = GltfModels::Load(path, std::string(name), error);
    if (!mesh) Log::Error("The model " + path + " does not load: " + error);
    return mesh;
}

// Every model of the content reads, with its nodes and its animations.
void CheckModels(World& world, std::vector<ContentError>& problems) {
    const std::filesystem::path folder = std::filesystem::path(world.System<Content>().root()) / "models";
    std::error_code failed;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, failed);
         !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed))
        if (it->path().extension() == ".gltf") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the problems come out in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        // "models/props/crate.gltf" gives "props/crate", with forward slashes on every platform,
        // so the cache key matches the name content uses.
        std::string name = std::filesystem::relative(file, folder).replace_extension().generic_string();
        std::string error;
        if (!GltfModels::LoadModel(file.string(), name, error))
            problems.push_back(ContentError{file.string(), {}, {}, "the model does not load: " + error});
    }
}

// The comma expression runs both registrations while the program's static objects are initialised;
// the trailing true only gives the constant a value.
[[maybe_unused]] const bool k_Registered = (AssetLibrary::RegisterBuiltIn("models/", &BuiltInModel),
                                            RegisterContentCheck("models", &CheckModels), true);

}  // namespace

// Names must match exactly; when two clips share a name, the first in file order is returned.
AnimationClip* GltfModel::FindClip(std::string_view clipName) const {
    for (AnimationClip* c : clips)
        if (c->name == clipName) return c;
    return nullptr;
}

AnimationClip* GltfModels::FindClip(std::string_view name, std::string_view clip) {
    const GltfModel* m = Find(name);
    return m ? m->FindClip(clip) : nullptr;
}

// Reads the file on every call; the look in the cache is left to BuiltInModel. A second load under
// the same name destroys the earlier mesh, so no pointer to it may still be in use.
Mesh* GltfModels::Load(const std::string& path, const std::string& name, std::string& error) {
    tinygltf::Model model;
    if (!ReadModelFile(path, model, error)) return nullptr;
    Builder b(model);
    if (const std::vector<int>* roots = SceneNodes(model))
        for (int node : *roots)
            b.Node(node, Matrix4(1.0f), 0);
    // The walk carries on past a bad primitive, so this may be the last of several errors. A
    // single one refuses the whole mesh.
    if (!b.error.empty()) {
        error = b.error;
        return nullptr;
    }
    if (b.triangles.empty()) {
        error = "it holds no triangles";
        return nullptr;
    }
    std::unique_ptr<Mesh> mesh = b.Finish(name);
    mesh->SetAssetId("models/" + name);
    Mesh* kept = mesh.get();
    Loaded()[name] = std::move(mesh);
    return kept;
}

// The cache is searched by name alone, so `path` is ignored once that name is loaded. The model
// enters the map only at the very end; on an earlier return `owned` frees everything built so far
// and nothing is cached.
const GltfModel* GltfModels::LoadModel(const std::string& path, const std::string& name, std::string& error) {
    if (auto it = LoadedModels().find(name); it != LoadedModels().end()) return &it->second->model;
    tinygltf::Model file;
    if (!ReadModelFile(path, file, error)) return nullptr;
    auto owned = std::make_unique<OwnedModel>();
    owned->model.name = name;
    // Materials are added one for one in file order, so the indices stored in the nodes fit both
    // `materials` and `defaultMaterials`.
    for (std::size_t i = 0; i < file.materials.size(); ++i) {
        const tinygltf::Material& m = file.materials[i];
        GltfMaterial material{m.name.empty() ? "material " + std::to_string(i) : m.name,
                              {1.0f, 1.0f, 1.0f, 1.0f}};
        const auto& f = m.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4)
            material.color = Color(static_cast<float>(f[0]), static_cast<float>(f[1]),
                                   static_cast<float>(f[2]), static_cast<float>(f[3]));
        auto shown = std::make_unique<Material>(name + "/" + material.name);
        shown->SetColor(material.color);
        shown->SetFloat("_Glossiness", 0.15f);
        owned->model.defaultMaterials.push_back(shown.get());
        owned->materials.push_back(std::move(shown));
        owned->model.materials.push_back(std::move(material));
    }
    NodeReader reader{file, *owned, std::vector<std::string>(file.nodes.size()), {}};
    if (const std::vector<int>* roots = SceneNodes(file))
        for (int node : *roots) {
            reader.Read(node, -1, 0);
            if (!reader.error.empty()) break;
        }
    if (!reader.error.empty()) {
        error = reader.error;
        return nullptr;
    }
    if (owned->model.nodes.empty()) {
        error = "its scene has no nodes";
        return nullptr;
    }
    // Must follow the node walk, which fills the paths the tracks are bound to. A damaged
    // animation refuses the whole model, not just its clip.
    if (!ReadGltfAnimations(file, reader.paths, owned->clips, error)) return nullptr;
    for (auto& clip : owned->clips) {
        // The id has the form BuiltInModel takes apart, so "models/robot/walk" leads back to this
        // clip.
        clip->SetAssetId("models/" + name + "/" + clip->name);
        owned->model.clips.push_back(clip.get());
    }
    const GltfModel* kept = &owned->model;
    LoadedModels()[name] = std::move(owned);
    return kept;
}

// The flat mesh and the hierarchy are loaded independently, so either map may hold the name
// without the other; both are cleared.
void GltfModels::Forget(std::string_view name) {
    if (auto it = Loaded().find(name); it != Loaded().end()) Loaded().erase(it);
    if (auto it = LoadedModels().find(name); it != LoadedModels().end()) LoadedModels().erase(it);
}

// A loaded model is returned even without a current world. Having no world, or a name that fails
// IsSafeId, gives null without a log entry and is not remembered as a failure.
const GltfModel* GltfModels::Find(std::string_view name) {
    if (auto it = LoadedModels().find(name); it != LoadedModels().end()) return &it->second->model;
    static std::set<std::string, std::less<>> failed;  // files already reported, each once
    World* world = World::CurrentOrNull();
    if (!world || !Content::IsSafeId(name)) return nullptr;
    const std::string path = ModelPath(*world, name);
    // A path that failed before gives null at once, without reading the file or logging again.
    if (failed.contains(path)) return nullptr;
    std::string error;
    const GltfModel* model = LoadModel(path, std::string(name), error);
    if (!model) {
        Log::Error("The model " + path + " does not load: " + error);
        failed.emplace(path);
    }
    return model;
}

}  // namespace Platform

/*
 * Turns JSON into a Mesh in two stages: everything is read and checked into local lists first, and
 * only then passed to the mesh setters. The helpers report a problem by throwing MeshError, which
 * MeshFromJson catches, logs and turns into null. Text input is parsed without exceptions and then
 * follows the same path.
 */
#include "platform/render/mesh_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/log.h"

namespace Platform {

namespace {

// Carries the path of the faulty field, such as `uv[4]`, from a nested helper up to the log
// message.
struct MeshError {
    std::string field;
    std::string problem;
};

float Number(const nlohmann::json& v, const std::string& field) {
    if (!v.is_number()) throw MeshError{field, "expected a number"};
    const float f = v.get<float>();
    // Checked after the conversion to float, so a value such as 1e39, which fits a double but not
    // a float, is refused too.
    if (!std::isfinite(f)) throw MeshError{field, "expected a finite number"};
    return f;
}

// The length must be exact: a colour with three numbers is refused, not given a default alpha.
template <int N>
std::array<float, N> Tuple(const nlohmann::json& v, const std::string& field) {
    if (!v.is_array() || v.size() != N) throw MeshError{field, "expected " + std::to_string(N) + " numbers"};
    std::array<float, N> out{};
    for (int i = 0; i < N; ++i)
        out[i] = Number(v[static_cast<std::size_t>(i)], field);
    return out;
}

template <class T, int N, class Make>
std::vector<T> List(const nlohmann::json& data, const char* key, Make make) {
    std::vector<T> out;
    // A missing key and an empty list give the same result, so the caller need not tell them
    // apart.
    if (!data.contains(key)) return out;
    const nlohmann::json& list = data[key];
    if (!list.is_array()) throw MeshError{key, "expected a list"};
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(make(Tuple<N>(list[i], std::string(key) + "[" + std::to_string(i) + "]")));
    return out;
}

// Makes the same checks as Mesh::CheckIndices, but can name the exact entry at fault.
std::vector<int> Indices(const nlohmann::json& list, const std::string& field, int vertexCount) {
    if (!list.is_array()) throw MeshError{field, "expected a list of vertex indices"};
    if (list.size() % 3 != 0) throw MeshError{field, "the number of indices is not a multiple of 3"};
    std::vector<int> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& v = list[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        // 1.0 is refused as well, since the parser stores it as a floating-point number.
        if (!v.is_number_integer()) throw MeshError{at, "expected a whole number"};
        // Read as long long so the range test sees the full value; cut to an int first, 4294967296
        // would become 0 and pass.
        const long long index = v.get<long long>();
        if (index < 0 || index >= vertexCount)
            throw MeshError{at, "index " + std::to_string(index) + " is outside the " +
                                    std::to_string(vertexCount) + " vertices"};
        out.push_back(static_cast<int>(index));
    }
    return out;
}

void CheckLength(std::size_t count, std::size_t vertices, const char* field) {
    // Zero entries means the array was not given, which is allowed for any vertex count.
    if (count != 0 && count != vertices)
        throw MeshError{
            field, "has " + std::to_string(count) + " entries for " + std::to_string(vertices) + " vertices"};
}

}  // namespace

std::unique_ptr<Mesh> MeshFromJson(const nlohmann::json& data, const std::string& source) {
    try {
        if (!data.is_object()) throw MeshError{"(root)", "expected an object"};
        if (!data.contains("vertices")) throw MeshError{"vertices", "missing"};
        auto mesh = std::make_unique<Mesh>();
        if (data.contains("name")) {
            if (!data["name"].is_string()) throw MeshError{"name", "expected text"};
            mesh->name = data["name"].get<std::string>();
        }
        auto vertices = List<Vector3, 3>(data, "vertices", [](auto a) { return Vector3(a[0], a[1], a[2]); });
        auto normals = List<Vector3, 3>(data, "normals", [](auto a) { return Vector3(a[0], a[1], a[2]); });
        auto colors = List<Color, 4>(data, "colors", [](auto a) { return Color(a[0], a[1], a[2], a[3]); });
        auto uv = List<Vector2, 2>(data, "uv", [](auto a) { return Vector2(a[0], a[1]); });
        // The mesh setters would only log a mismatch and return false, leaving a mesh without that
        // array. Checking here makes the whole load fail instead.
        CheckLength(normals.size(), vertices.size(), "normals");
        CheckLength(colors.size(), vertices.size(), "colors");
        CheckLength(uv.size(), vertices.size(), "uv");
        // An empty "vertices" list gives n = 0, and then any index is refused.
        const int n = static_cast<int>(vertices.size());
        std::vector<std::vector<int>> parts;
        if (data.contains("triangles") && data.contains("subMeshes"))
            throw MeshError{"subMeshes", "give either \"triangles\" or \"subMeshes\", not both"};
        // A plain "triangles" list becomes submesh 0. With neither key, parts stays empty and the
        // mesh has no triangles.
        if (data.contains("triangles")) parts.push_back(Indices(data["triangles"], "triangles", n));
        if (data.contains("subMeshes")) {
            const nlohmann::json& subs = data["subMeshes"];
            if (!subs.is_array()) throw MeshError{"subMeshes", "expected a list of index lists"};
            for (std::size_t i = 0; i < subs.size(); ++i)
                parts.push_back(Indices(subs[i], "subMeshes[" + std::to_string(i) + "]", n));
        }

        // Vertices go first because the setters below compare against their count.
        mesh->SetVertices(std::move(vertices));
        mesh->SetColors(std::move(colors));
        mesh->SetUV(std::move(uv));
        // Ascending order adds one submesh per call, so list positions in the content become
        // submesh indices.
        for (std::size_t s = 0; s < parts.size(); ++s)
            mesh->SetTriangles(parts[s], static_cast<int>(s));
        // Comes after the triangles, from which missing normals are computed.
        if (normals.empty())
            mesh->RecalculateNormals();
        else
            mesh->SetNormals(std::move(normals));
        return mesh;
    } catch (const MeshError& e) {
        Log::Error("Mesh " + source + ": field '" + e.field + "': " + e.problem);
    }
    return nullptr;
}

std::unique_ptr<Mesh> MeshFromJsonText(const std::string& text, const std::string& source) {
    // The last argument turns parser exceptions off; bad text comes back as a discarded value.
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        Log::Error("Mesh " + source + ": not valid JSON");
        return nullptr;
    }
    return MeshFromJson(data, source);
}

}  // namespace Platform

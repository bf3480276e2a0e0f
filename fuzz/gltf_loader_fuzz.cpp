// Fuzzes the glTF model loader: meshes, the node hierarchy and the animations. Whatever the input,
// loading ends in a model or in an error, never in a crash, a sanitizer report, an escaped
// exception or a wait; a model that loads keeps its promises: parents come before their children,
// every clip's tracks have as many values as keys, and sampling them gives finite values and unit
// rotations.
//
// The input is the text of the .gltf file, then optionally a NUL byte and the bytes of
// "buffer.bin", written beside it (so both embedded and external buffers are reached).

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/anim/animation_clip.h"
#include "platform/render/gltf_models.h"
#include "platform/scene/log.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path* folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/rampart-gltf-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) abort();
        Platform::Log::SetEchoToStderr(false);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return new std::filesystem::path(pattern);
    }();
    return *folder;
}

void Put(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CheckModel(const Platform::GltfModel& model) {
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        if (model.nodes[i].parent >= static_cast<int>(i)) abort();
    for (const Platform::AnimationClip* clip : model.clips) {
        if (!(clip->length > 0.0f)) abort();
        for (const Platform::TransformTrack& t : clip->tracks) {
            if (!t.IsWellFormed()) abort();
            for (float time : {-1.0f, 0.0f, 0.37f * clip->length, clip->length, clip->length + 5.0f}) {
                if (t.target == Platform::TrackTarget::Rotation) {
                    const Platform::Quaternion q = t.SampleRotation(time);
                    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                    if (!(std::fabs(length - 1.0f) < 1e-3f)) abort();
                } else {
                    const Platform::Vector3 v = t.SampleVector(time);
                    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) abort();
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    Put(Folder() / "model.gltf", input.substr(0, split));
    std::error_code ignored;
    std::filesystem::remove(Folder() / "buffer.bin", ignored);
    if (split != std::string_view::npos) Put(Folder() / "buffer.bin", input.substr(split + 1));

    const std::string path = (Folder() / "model.gltf").string();
    std::string error;
    try {
        Platform::GltfModels::Load(path, "fuzz", error);
        error.clear();
        if (const Platform::GltfModel* model = Platform::GltfModels::LoadModel(path, "fuzz", error))
            CheckModel(*model);
        else if (error.empty())
            abort();  // a refusal always says why
    } catch (...) {
        abort();
    }
    Platform::GltfModels::Forget("fuzz");
    Platform::Log::Clear();
    return 0;
}

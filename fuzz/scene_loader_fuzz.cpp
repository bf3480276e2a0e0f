// Fuzzes the content loaders: scene files, templates, assets and JSON records. Whatever the
// input, loading ends in a loaded result or in errors, never in a crash, a sanitizer report or an
// escaped exception. Records that read also write back to text that reads to the same text.
//
// The first byte picks the loader (its value modulo 4) and the kind of file the text is offered
// as (its value divided by 4, modulo 5): a regular file, a FIFO, a symbolic link to a regular file
// holding the text, a symbolic link to /dev/zero, or a folder. Only the regular file and the link
// to one may load; every other kind must fail at once with an error naming the file (a FIFO
// must not block the loader, /dev/zero must not be read without end). The rest is the text.

#include <sys/stat.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/json_writer.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/scene/world.h"

namespace SceneLoaderFuzz {

enum class Mode { Off, On, Auto };

struct Step {
    float t = 0;
    int8_t level = 0;
    std::string label;
    std::vector<uint16_t> codes;
};

// Every kind a record can hold, except rotations (reading normalises them, so they do not write
// back bit for bit).
struct Record {
    bool flag = false;
    int32_t count = 0;
    uint64_t big = 0;
    double d = 0;
    Mode mode = Mode::Off;
    Platform::Vector2 v2{0};
    Platform::Vector4 v4{0};
    Platform::Color color;
    Platform::Curve curve;
    Platform::LayerMask mask;
    std::array<float, 2> pair{};
    std::vector<Step> steps;
    std::vector<std::vector<int>> grid;
};

class Asset : public Platform::Asset {
public:
    std::vector<Record> records;
    Platform::Ref<Asset> next;
    Platform::Ref<Platform::SceneObject> prefab;
};

class Part : public Platform::Component {
public:
    Record record;
    float speed = 0;
    Platform::Vector3 offset{0};
    Platform::Quaternion turn{1, 0, 0, 0};
    Platform::Ref<Platform::SceneObject> target;
    Platform::Ref<Part> peer;
    Platform::Ref<Asset> data;
    Platform::Ref<Platform::Object> any;
    std::vector<Platform::Ref<Part>> parts;
    Platform::ConfiguredEvent<> poked;
    Platform::ConfiguredEvent<float> moved;
    int pokes = 0;
    void OnCreate() override { poked.Invoke(); }
    void Poke() { ++pokes; }
    void Move(float f) { speed += f; }
    void Say(const std::string& s) { offset.x += static_cast<float>(s.size()); }
};

}  // namespace SceneLoaderFuzz

PLATFORM_REFLECT(SceneLoaderFuzz::Mode) {
    type.Value("Off", Self::Off).Value("On", Self::On).Value("Auto", Self::Auto);
}
PLATFORM_REFLECT(SceneLoaderFuzz::Step) {
    type.Field("t", &Self::t)
        .Field("level", &Self::level)
        .Field("label", &Self::label)
        .Field("codes", &Self::codes);
}
PLATFORM_REFLECT(SceneLoaderFuzz::Record) {
    type.Field("flag", &Self::flag)
        .Field("count", &Self::count)
        .Field("big", &Self::big)
        .Field("d", &Self::d)
        .Field("mode", &Self::mode)
        .Field("v2", &Self::v2)
        .Field("v4", &Self::v4)
        .Field("color", &Self::color)
        .Field("curve", &Self::curve)
        .Field("mask", &Self::mask)
        .Field("pair", &Self::pair)
        .Field("steps", &Self::steps)
        .Field("grid", &Self::grid);
}
PLATFORM_REFLECT(SceneLoaderFuzz::Asset) {
    type.Field("records", &Self::records).Field("next", &Self::next).Field("prefab", &Self::prefab);
}
PLATFORM_REFLECT(SceneLoaderFuzz::Part) {
    type.Field("record", &Self::record)
        .Field("speed", &Self::speed)
        .Field("offset", &Self::offset)
        .Field("turn", &Self::turn)
        .Field("target", &Self::target)
        .Field("peer", &Self::peer)
        .Field("data", &Self::data)
        .Field("any", &Self::any)
        .Field("parts", &Self::parts)
        .Field("poked", &Self::poked)
        .Field("moved", &Self::moved)
        .Method("Poke", &Self::Poke)
        .Method("Move", &Self::Move)
        .Method("Say", &Self::Say);
}

namespace {

namespace fs = std::filesystem;
using namespace Platform;

std::string g_root;

void WriteFile(const std::string& rel, const std::string& text) {
    fs::path p = fs::path(g_root) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

enum class Kind { Regular, Fifo, LinkToFile, LinkToDevice, Folder, Count };

Kind g_kind = Kind::Regular;

bool Loadable() {
    return g_kind == Kind::Regular || g_kind == Kind::LinkToFile;
}

// The fuzzed file, as the kind of file this input asks for.
void Place(const std::string& rel, const std::string& text) {
    const fs::path p = fs::path(g_root) / rel;
    std::error_code ignored;
    fs::remove_all(p, ignored);
    fs::create_directories(p.parent_path());
    switch (g_kind) {
        case Kind::Regular:
            WriteFile(rel, text);
            break;
        case Kind::Fifo:
            if (::mkfifo(p.c_str(), 0600) != 0) std::abort();
            break;
        case Kind::LinkToFile:
            WriteFile("elsewhere/" + rel, text);
            fs::create_symlink(fs::path(g_root) / "elsewhere" / rel, p);
            break;
        case Kind::LinkToDevice:
            fs::create_symlink("/dev/zero", p);
            break;
        case Kind::Folder:
            fs::create_directories(p);
            break;
        case Kind::Count:
            break;
    }
}

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "scene_loader_fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// A file of another kind failed, and said which file.
void ExpectRefused(bool loaded, const std::vector<ContentError>& errors, const std::string& rel) {
    if (loaded) Fail("a file that is no regular file loaded", rel);
    const std::string path = (fs::path(g_root) / rel).string();
    for (const ContentError& e : errors)
        if (e.ToString().find(path) != std::string::npos) return;
    Fail("the error does not name the file",
         rel + (errors.empty() ? std::string() : "\n" + errors[0].ToString()));
}

// Fixed content the fuzzed files can refer to.
void MakeContent() {
    char pattern[] = "/tmp/rampart_fuzz_XXXXXX";
    g_root = mkdtemp(pattern);
    WriteFile("project.json", R"({"layers": {"Parts": 8}, "tags": ["Part"]})");
    WriteFile("build.json", R"({"scenes": ["Fuzz"]})");
    WriteFile("templates/part.json", R"({"name": "Part", "tag": "Part", "components": [
        {"type": "SceneLoaderFuzz::Part", "speed": 2, "peer": {"object": "Part/Child"},
         "poked": [{"object": "Part", "component": "SceneLoaderFuzz::Part", "method": "Poke"}]}],
        "children": [{"name": "Child", "components": [{"type": "SceneLoaderFuzz::Part"}]}]})");
    WriteFile("assets/data.json", R"({"type": "SceneLoaderFuzz::Asset", "next": {"asset": "data"},
        "prefab": {"template": "part"}, "records": [{"count": 3}]})");
}

void FuzzRecord(const std::string& text) {
    SceneLoaderFuzz::Record record;
    try {
        FromJson(text, record);
    } catch (const ContentFormatError&) {
        return;  // malformed: an error, as it should be
    }
    const std::string once = ToJson(record);
    SceneLoaderFuzz::Record again;
    try {
        FromJson(once, again);
    } catch (const ContentFormatError& e) {
        Fail("written record does not read back", once + "\n" + e.what());
    }
    if (ToJson(again) != once) Fail("written record reads back differently", once + "\n" + ToJson(again));
}

void FuzzScene(World& world, const std::string& text) {
    Place("scenes/Fuzz.json", text);
    SceneFileReader reader(world, world.System<Content>().PathOf("scenes", "Fuzz"));
    const bool read = reader.ReadAll();
    if (!Loadable()) ExpectRefused(read, reader.errors(), "scenes/Fuzz.json");
    if (!read) return;
    // A scene that reads is also adopted and played for a frame, then replaced.
    auto& scenes = world.System<SceneManager>();
    scenes.LoadScene("Fuzz");
    world.Frame(0.02f);
    world.UnloadSceneObjects();
    world.Frame(0.0f);
}

void FuzzTemplate(World& world, const std::string& text) {
    Place("templates/fuzz.json", text);
    std::vector<ContentError> errors;
    SceneObject* t = world.System<TemplateLibrary>().Load("fuzz", errors);
    if (!Loadable()) ExpectRefused(t != nullptr, errors, "templates/fuzz.json");
    if (!t && errors.empty()) Fail("a template failed without an error", text);
    if (!t) return;
    Instantiate(t, Vector3(1, 2, 3), Math::Identity());
    world.Frame(0.02f);
}

void FuzzAsset(World& world, const std::string& text) {
    Place("assets/fuzz.json", text);
    std::vector<ContentError> errors;
    Platform::Asset* a = world.System<AssetLibrary>().Load("fuzz", errors);
    if (!Loadable()) ExpectRefused(a != nullptr, errors, "assets/fuzz.json");
    if (!a && errors.empty()) Fail("an asset failed without an error", text);
    if (a) {
        JsonWriter w;
        w.BeginObject();
        WriteFields(w, *TypeRegistry::TypeOf(*a), TypeRegistry::TypeOf(*a)->fromObject(a));
        w.EndObject();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEchoToStderr(false);
    Log::SetCapacity(64);
    MakeContent();
    Content::SetDefaultRoot(g_root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int mode = data[0] % 4;
    g_kind = static_cast<Kind>((data[0] / 4) % static_cast<int>(Kind::Count));
    if (mode == 3) {
        FuzzRecord(text);
        return 0;
    }
    World world;  // fresh caches for every input
    if (mode == 0)
        FuzzScene(world, text);
    else if (mode == 1)
        FuzzTemplate(world, text);
    else
        FuzzAsset(world, text);
    return 0;
}

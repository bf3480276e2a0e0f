// Scene loading and template copies: a 5,000-object scene (target: at most 100 ms) and a
// 20-object template (target: at most 40 µs per copy).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/scene/content.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/scene/world.h"

namespace SceneLoadBench {

// The element type of Mover::stages. It is reflected on its own below, so that each JSON object in
// that list can be filled by field name.
struct Stage {
    float duration = 1;
    int count = 0;
};

// A component with the kinds of fields game components carry.
class Mover : public Platform::Component {
public:
    float speed = 1;
    int lives = 3;
    std::string label;
    Platform::Vector3 offset{0};
    Platform::Ref<Platform::SceneObject> target;
    // MoverJson never writes this field, so it keeps its default in everything loaded from the
    // files.
    Platform::Ref<Mover> leader;
    std::vector<Stage> stages;
    // Reads a field through DoNotOptimize, so the hook does a little work that cannot be optimised
    // away.
    void OnCreate() override { benchmark::DoNotOptimize(speed); }
};

}  // namespace SceneLoadBench

PLATFORM_REFLECT(SceneLoadBench::Stage) {
    type.Field("duration", &Self::duration).Field("count", &Self::count);
}

// The names given here are the JSON keys that MoverJson writes, and its "type" value is this class
// name with its namespace. Rename a field or the class on one side only and the text no longer
// matches the reflection.
PLATFORM_REFLECT(SceneLoadBench::Mover) {
    type.Field("speed", &Self::speed)
        .Field("lives", &Self::lives)
        .Field("label", &Self::label)
        .Field("offset", &Self::offset)
        .Field("target", &Self::target)
        .Field("leader", &Self::leader)
        .Field("stages", &Self::stages);
}

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// A content folder in /tmp with a build list, a 20-object template and a 5,000-object scene.
class BenchContent {
public:
    BenchContent() {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/rampart_bench_XXXXXX";
        root = mkdtemp(pattern);
        // The build list names the same two scenes that the load benchmark asks for; a new scene
        // needs both an entry here and a file under scenes.
        Write("build.json", R"({"scenes": ["Big", "Empty"]})");
        Write("scenes/Empty.json", R"({"objects": []})");
        Write("templates/unit.json", Template());
        Write("scenes/Big.json", Scene());
    }
    ~BenchContent() {
        std::error_code ec;
        // The overload with an error code reports a failure through ec, so a file that cannot be
        // removed does not throw out of the destructor.
        fs::remove_all(root, ec);
    }
    std::string root;

private:
    // Creates the parent folders first, because ofstream does not make them. The stream is a
    // temporary, so the file is flushed and closed by the end of the statement, before a benchmark
    // reads it.
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = fs::path(root) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Varies the values with i so that neighbouring objects differ: i = 9 gives speed 1.5 + 2 =
    // 3.500000, lives 4 and the label "mover 9". The target is a path of object names that starts
    // at a root object.
    static std::string MoverJson(int i, const std::string& targetPath) {
        return R"({"type": "SceneLoadBench::Mover", "speed": )" + std::to_string(1.5 + i % 7) +
               R"(, "lives": )" + std::to_string(i % 5) + R"(, "label": "mover )" + std::to_string(i) +
               R"(", "offset": [0.5, 1, -2], "target": {"object": ")" + targetPath +
               R"("}, "stages": [{"duration": 2, "count": 3}, {"duration": 0.5, "count": 1}]})";
    }
    // Root > 4 arms > 4 parts each, less one: 20 objects, each with a Mover.
    static std::string Template() {
        std::string arms;
        // Numbers the Movers in the order their text is built, pieces before their arm: Arm 0 has
        // pieces 1 to 4 and is itself 5, Arm 3 has pieces 16 to 18 and is itself 19. The root
        // takes 0.
        int n = 0;
        for (int a = 0; a < 4; ++a) {
            std::string parts;
            // The last arm gets three pieces, which makes 1 + 4 + 3 * 4 + 3 = 20 objects.
            for (int p = 0; p < (a == 3 ? 3 : 4); ++p)
                parts += std::string(p ? "," : "") + R"({"name": "Piece )" + std::to_string(p) +
                         R"(", "transform": {"position": [0, 1, 0]}, "components": [)" +
                         MoverJson(++n, "Unit/Arm " + std::to_string(a)) + "]}";
            arms += std::string(a ? "," : "") + R"({"name": "Arm )" + std::to_string(a) +
                    R"(", "components": [)" + MoverJson(++n, "Unit") + R"(], "children": [)" + parts + "]}";
        }
        // The root refers down to a piece, while arms and pieces refer up to their parent, so
        // references point both forwards and backwards in the file.
        return R"({"name": "Unit", "components": [)" + MoverJson(0, "Unit/Arm 0/Piece 0") +
               R"(], "children": [)" + arms + "]}";
    }
    // 1,000 groups of a root with four children: 5,000 objects, each with a Mover.
    static std::string Scene() {
        std::string objects;
        for (int g = 0; g < 1000; ++g) {
            // The number keeps root names unique, so a path such as "Group 7/Child 0" fits one
            // object only.
            const std::string name = "Group " + std::to_string(g);
            std::string children;
            for (int c = 0; c < 4; ++c)
                children +=
                    std::string(c ? "," : "") + R"({"name": "Child )" + std::to_string(c) +
                    R"(", "transform": {"position": [1, 0, 0], "rotation": [0, 90, 0]}, "components": [)" +
                    MoverJson(g * 5 + c, name) + "]}";
            // Children take g * 5 to g * 5 + 3 and the root g * 5 + 4, so the indices run from 0
            // to 4,999 without a gap: group 1 uses 5 to 8 for its children and 9 for itself.
            objects += std::string(g ? "," : "") + R"({"name": ")" + name +
                       R"(", "transform": {"position": [)" + std::to_string(g) +
                       R"(, 0, 0]}, "components": [)" + MoverJson(g * 5 + 4, name + "/Child 0") +
                       R"(], "children": [)" + children + "]}";
        }
        return R"({"objects": [)" + objects + "]}";
    }
};

// Everything a load costs: reading and parsing the file, building 5,000 objects with their fields
// and references, unloading the previous scene and running every OnCreate/OnEnable.
void BM_LoadScene5000Objects(benchmark::State& state) {
    // Declared before the world and so destroyed after it: the files stay in place for as long as
    // the world exists.
    BenchContent content;
    World world;
    world.System<Content>().SetRoot(content.root);
    auto& scenes = world.System<SceneManager>();
    for (auto _ : state) {
        scenes.LoadScene("Big");
        // LoadScene only requests the scene and the frame brings it in, so both calls have to be
        // inside the timed part. A step of zero lets no game time pass.
        world.Frame(0.0f);
        state.PauseTiming();
        // Swapping in the empty scene while the clock is paused keeps the teardown of 5,000
        // objects out of the result, and the next timed load replaces a scene with nothing in it.
        scenes.LoadScene("Empty");
        world.Frame(0.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = 5000;
}
// Real time also counts waiting for the disk, which the CPU time of the thread would leave out.
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading alone: the file into inert objects, nothing adopted.
void BM_ReadSceneFile5000Objects(benchmark::State& state) {
    BenchContent content;
    World world;
    world.System<Content>().SetRoot(content.root);
    const std::string path = world.System<Content>().PathOf("scenes", "Big");
    for (auto _ : state) {
        // The reader lives for one iteration, so making and destroying it is part of the measured
        // cost.
        SceneFileReader reader(world, path);
        reader.ReadAll();
        benchmark::DoNotOptimize(reader.failed());
    }
}
BENCHMARK(BM_ReadSceneFile5000Objects)->Unit(benchmark::kMillisecond);

// One copy of a 20-object template with 20 components and their references, adopted with its
// hooks run. Copies are destroyed outside the timed part.
void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    BenchContent content;
    World world;
    world.System<Content>().SetRoot(content.root);
    // Loaded once, ahead of the loop, so that reading and parsing the template stays out of the
    // cost of a copy.
    SceneObject* unit = world.System<TemplateLibrary>().Load("unit");
    if (!unit) {
        state.SkipWithError("the template does not load");
        return;
    }
    std::vector<SceneObject*> copies;
    copies.reserve(256);
    uint64_t allocations = 0;
    int64_t made = 0;
    for (auto _ : state) {
        // The counter is read before the clock starts and again after it stops, so neither reading
        // adds to the time of the copy.
        const uint64_t before = Bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        SceneObject* copy = Instantiate(unit, Vector3(1, 2, 3), Math::Identity());
        const auto end = std::chrono::steady_clock::now();
        allocations += Bench::AllocationCount() - before;
        ++made;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        copies.push_back(copy);
        // Clearing in batches bounds the number of live copies. With 600 iterations, batches go at
        // 256 and 512 and the last 88 are left to the world's teardown. clear() keeps the
        // capacity, so the vector never grows past its reserve.
        if (copies.size() == 256) {
            for (SceneObject* c : copies)
                world.DestroyImmediate(c);
            copies.clear();
            world.Frame(0.0f);
        }
    }
    state.counters["allocs_per_copy"] = static_cast<double>(allocations) / static_cast<double>(made);
}
// Manual time makes the library use the value passed to SetIterationTime, which is what leaves the
// batch clean-up unmeasured.
BENCHMARK(BM_Instantiate20ObjectTemplate)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

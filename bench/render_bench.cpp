// The window's renderer on a tower-level stress scene drawn with the game's own models
// (content/models) on a textured, box-mapped ground: 2,000 units (grunts, brutes and wisps), 200 towers
// (every kind and level: base, turret and barrel, or the spinning part) and 1,000 shots, all moving, at 1280
// x 720. Measures the CPU half of a frame (gathering, culling, sorting and batching: BM_RenderPrepare), the
// whole frame with its submission to OpenGL (BM_RenderFrame), and the frame rate with the picture finished
// and shown (BM_RenderPresented, Mesa's software rasteriser under Xvfb). BM_WorldPlatesPaint paints the
// interface with N of the units' world-space health plates (the shipped hud/health_plate) shown:
// the widget painter's own cost, which the renderer's figures do not include. Needs a display;
// skips without.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "alloc_counter.h"
#include "platform/frontend/frame_scene.h"
#include "platform/frontend/game_window.h"
#include "platform/frontend/gl.h"
#include "platform/frontend/transform_history.h"
#include "platform/frontend/widget_painter.h"
#include "platform/render/camera.h"
#include "platform/render/gltf_models.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/texture.h"
#include "platform/scene/content.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/scene/template_library.h"
#include "platform/scene/world.h"

using namespace Platform;

namespace {

struct StressScene {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::unique_ptr<GameWindow> window;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<Transform*> movers;
    std::unique_ptr<Texture> ground = std::make_unique<Texture>("Bench Ground", 64, 64);
    std::vector<Transform*> unitTransforms;
    std::vector<SceneObject*> plates;     // made on first use, one above each unit, all hidden
    std::map<std::string, Mesh*> models;  // loaded once each, shared by their objects
    std::string skip;
    float time = 0.0f;

    Material* Paint(const Color& c) {
        materials.push_back(std::make_unique<Material>("Bench"));
        materials.back()->SetColor(c);
        return materials.back().get();
    }
    SceneObject* Shape(PrimitiveType type, Material* m, const Vector3& at, const Vector3& scale,
                       Transform* parent = nullptr) {
        SceneObject* o = MeshPrimitives::CreateObject(type, parent);
        o->transform()->SetLocalPosition(at);
        o->transform()->SetLocalScale(scale);
        o->Get<MeshRenderer>()->SetSharedMaterial(m);
        return o;
    }

    // An object drawing the shipped model NAME; a model that does not load skips the benchmark.
    Transform* Place(const char* name, Material* m, const Vector3& at, Transform* parent = nullptr) {
        Mesh*& mesh = models[name];
        if (!mesh) {
            std::string error;
            mesh = GltfModels::Load(std::string(RAMPART_CONTENT_DIR) + "/models/" + name + ".gltf",
                                    std::string("bench_") + name, error);
            if (!mesh && skip.empty()) skip = std::string("the model ") + name + " does not load: " + error;
        }
        SceneObject* o = world->CreateObject(name, parent);
        o->Add<MeshFilter>()->SetSharedMesh(mesh);
        o->Add<MeshRenderer>()->SetSharedMaterial(m);
        o->transform()->SetLocalPosition(at);
        return o->transform();
    }

    StressScene() {
        Log::SetEchoToStderr(false);
        WindowSettings settings;
        settings.vsync = false;
        settings.audio = false;
        bool noDisplay = false;
        window = GameWindow::Open(*world, settings, skip, noDisplay);
        if (!window) return;
        world->System<QualityLevels>().SetLevel(3);  // "High": shadows to 40 m, two pixel lights
        auto* eye = world->CreateObject("Camera");
        eye->tag = Camera::kMainCameraTag;
        eye->Add<Camera>();
        eye->transform()->SetPosition({0.0f, 38.0f, -48.0f});
        eye->transform()->LookAt(Vector3(0.0f, 0.0f, 4.0f));
        auto* sun = world->CreateObject("Sun");
        auto* light = sun->Add<Light>();
        light->type = LightType::Directional;
        light->shadows = LightShadows::Soft;
        sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
        Material* grass = Paint({0.49f, 0.73f, 0.31f, 1.0f});
        Material* plain = Paint(Color::White());
        // The ground is textured and box-mapped, as the game's is.
        for (int i = 0; i < 64 * 64; ++i) {
            const uint8_t v = static_cast<uint8_t>(220 + (i * 37 + i / 64 * 11) % 35);
            ground->pixels.insert(ground->pixels.end(), {v, v, v, 255});
        }
        grass->SetMainTexture(ground.get());
        grass->SetFloat(TextureMapping::k_BoxMappingProperty, 1.0f);
        grass->SetVector(TextureMapping::k_TilingProperty, Vector4(0.25f, 0.25f, 0.0f, 0.0f));
        Shape(PrimitiveType::Cube, grass, {0.0f, -0.25f, 0.0f}, {64.0f, 0.5f, 36.0f});
        const char* units[] = {"grunt", "grunt", "brute", "wisp"};
        for (int i = 0; i < 2000; ++i) {
            Transform* unit = Place(units[i % 4], plain,
                                    {-30.0f + static_cast<float>(i % 50) * 1.2f, 0.0f,
                                     -16.0f + static_cast<float>(i / 50) * 0.8f});
            movers.push_back(unit);
            unitTransforms.push_back(unit);
        }
        const char* kinds[] = {"bolt", "cannon", "frost", "mint", "rocket", "super"};
        for (int i = 0; i < 200; ++i) {
            const std::string kind = kinds[i % 6], look = "tower_" + kind + (i % 12 < 6 ? "_1" : "_2");
            Transform* tower = Place(look.c_str(), plain,
                                     {-28.0f + static_cast<float>(i % 20) * 3.0f, 0.0f,
                                      12.0f + static_cast<float>(i / 20) * 1.8f});
            if (kind == "frost" || kind == "mint") {
                Place((look + "_spin").c_str(), plain, {0.0f, kind == "mint" ? 3.0f : 0.0f, 0.0f}, tower);
            } else {
                Transform* turret = Place((look + "_turret").c_str(), plain, {0.0f, 1.5f, 0.0f}, tower);
                Place((look + "_barrel").c_str(), plain, {0.0f, 0.25f, 0.0f}, turret);
            }
        }
        const char* shots[] = {"shot_bolt", "shot_shell", "shot_missile", "shot_claw"};
        for (int i = 0; i < 1000; ++i)
            movers.push_back(
                Place(shots[i % 4], plain,
                      {-30.0f + static_cast<float>(i % 40) * 1.5f, 2.0f + static_cast<float>(i % 7) * 0.3f,
                       -10.0f + static_cast<float>(i / 40) * 0.9f}));
        if (!skip.empty()) {
            window.reset();
            return;
        }
        for (int i = 0; i < 3; ++i)
            window->Step();
    }
    ~StressScene() {
        window.reset();
        world.reset();
        Log::SetEchoToStderr(true);
    }
    // The units' health plates from the shipped template, turned to the camera as the health
    // visualiser turns them; the first `shown` are shown.
    bool ShowPlates(int shown) {
        if (plates.empty()) {
            Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
            const SceneObject* plate = world->System<TemplateLibrary>().Load("hud/health_plate");
            if (!plate) return false;
            const Vector3 facing = -Camera::main()->transform()->forward();
            for (Transform* unit : unitTransforms) {
                SceneObject* bar = world->CreateObject("Health Bar", unit);
                bar->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
                bar->transform()->SetForward(facing);
                SceneObject* copy = Instantiate(plate, bar->transform());
                // Hurt units, at every health from full to nearly dead.
                const float health = 0.1f + 0.8f * static_cast<float>(plates.size() % 10) / 9.0f;
                copy->transform()->Find("Canvas/Fill")->SetLocalScale({health, 1.0f, 1.0f});
                copy->transform()->Find("Canvas/Back")->SetLocalScale({1.0f - health, 1.0f, 1.0f});
                plates.push_back(bar);
            }
        }
        for (std::size_t i = 0; i < plates.size(); ++i)
            plates[i]->SetActive(static_cast<int>(i) < shown);
        return true;
    }
    // Every unit and projectile moves a little, as in play: to and fro about where it was placed,
    // so that however long a benchmark runs the scene stays in view.
    void Move() {
        time += 1.0f / 60.0f;
        const Vector3 step(std::sin(time) * 0.01f, 0.0f, std::cos(time) * 0.02f);
        for (Transform* t : movers)
            t->SetPosition(t->position() + step);
    }
};

void Report(benchmark::State& state, StressScene& s, uint64_t allocations, int64_t frames) {
    const RenderStats& stats = s.window->renderer().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["surfaces"] = stats.surfacesDrawn;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_RenderPrepare(benchmark::State& state) {
    StressScene s;  // each run opens its own window and world and closes them
    if (!s.window) {
        state.SkipWithError(("no window: " + s.skip).c_str());
        return;
    }
    FrameScene scene;
    SceneRenderer& renderer = s.window->renderer();
    s.window->Draw();  // views and buffers in place
    const RenderView view = renderer.views().front();
    for (int i = 0; i < 5; ++i) {
        scene.Gather(*s.world, nullptr, 1.0f, false);
        renderer.Prepare(scene, view, 40.0f);
    }
    Bench::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        s.Move();
        scene.Gather(*s.world, nullptr, 1.0f, false);
        renderer.Prepare(scene, view, 40.0f);
        ++frames;
    }
    Report(state, s, allocations.Count(), frames);
    state.counters["surfaces_gathered"] = static_cast<double>(scene.surfaces.size());
}
BENCHMARK(BM_RenderPrepare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What each simulation step adds in the window: recording every drawn object's placement for
// the blend between steps.
void BM_RenderHistoryRecord(benchmark::State& state) {
    StressScene s;  // each run opens its own window and world and closes them
    if (!s.window) {
        state.SkipWithError(("no window: " + s.skip).c_str());
        return;
    }
    TransformHistory history;
    for (int i = 0; i < 3; ++i)
        history.Record(*s.world);
    Bench::AllocationScope allocations;
    int64_t steps = 0;
    for (auto _ : state) {
        s.Move();
        history.Record(*s.world);
        ++steps;
    }
    state.counters["allocs/step"] = static_cast<double>(allocations.Count()) / static_cast<double>(steps);
    state.counters["objects"] = static_cast<double>(history.size());
}
BENCHMARK(BM_RenderHistoryRecord)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RenderFrame(benchmark::State& state) {
    StressScene s;  // each run opens its own window and world and closes them
    if (!s.window) {
        state.SkipWithError(("no window: " + s.skip).c_str());
        return;
    }
    for (int i = 0; i < 5; ++i) {
        s.window->Draw();
        glFinish();
    }
    Bench::AllocationScope allocations;
    Bench::TraceAllocations(Bench::TraceRequestedFromEnvironment());
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Move();
        glFinish();  // the previous frame's pixels are not this frame's cost
        state.ResumeTiming();
        s.window->Draw();
        ++frames;
    }
    Bench::TraceAllocations(0);
    Report(state, s, allocations.Count(), frames);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RenderPresented(benchmark::State& state) {
    StressScene s;  // each run opens its own window and world and closes them
    if (!s.window) {
        state.SkipWithError(("no window: " + s.skip).c_str());
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        s.Move();
        s.window->Draw();
        s.window->Present();
        glFinish();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderPresented)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The widget painter over the stress scene with N health plates shown (the units move between
// frames, untimed, so every plate is placed again in each), into a draw list of the window's ImGui
// context.
void BM_WorldPlatesPaint(benchmark::State& state) {
    StressScene s;  // each run opens its own window and world and closes them
    if (!s.window) {
        state.SkipWithError(("no window: " + s.skip).c_str());
        return;
    }
    if (!s.ShowPlates(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the template hud/health_plate does not load");
        return;
    }
    s.window->Step();
    s.window->Draw();  // views in place
    const RenderView view = s.window->renderer().views().front();
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    ImDrawList list(ImGui::GetDrawListSharedData());
    WidgetPainter painter;
    const auto paint = [&] {
        list._ResetForNewFrame();
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        list.PushClipRect(ImVec2(0, 0), ImVec2(1280, 720));
        painter.Paint(list, {font, font}, 720, 0.0, nullptr, &view, &s.window->renderer().textures());
    };
    for (int i = 0; i < 5; ++i) {
        s.Move();
        paint();
    }
    Bench::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Move();
        state.ResumeTiming();
        paint();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(frames);
    state.counters["vertices"] = list.VtxBuffer.Size;
    state.counters["imgui_cmds"] = list.CmdBuffer.Size;
    s.ShowPlates(0);
}
BENCHMARK(BM_WorldPlatesPaint)->Arg(0)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

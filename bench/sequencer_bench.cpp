/*
 * Measures the time and heap allocations of one world frame while a director plays a looping
 * cutscene of many overlapping clips. AddTrack builds a track of the requested type, leaves its
 * ownership with the caller's vector and lists it in the cutscene; the benchmark then binds it to
 * a new object through the director. Bindings and reference values are set before Play, and a
 * stretch of untimed frames follows so that the timed ones see a cutscene already under way.
 * Checks before and after the timed loop report an error if the director was not playing or its
 * time stood still.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "cutscenes/light_control_track.h"
#include "cutscenes/screen_fader_track.h"
#include "cutscenes/standard_material_emission_track.h"
#include "cutscenes/text_switcher_track.h"
#include "cutscenes/transform_tween_track.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/sequencer/cutscene_director.h"

using namespace Platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Keep this a multiple of five: the set-up loop runs kTracks / 5 times and adds five tracks each
// time, and the counters report kTracks as it stands.
constexpr int kTracks = 20;
constexpr int kClips = 10;

// Ten clips of 1.2 s every second: each overlaps the next by 0.2 s, so the track always blends
// or plays, and some frame of every second cross-fades two clips.
template <class TTrack>
TTrack* AddTrack(CutsceneAsset& cutscene, std::vector<std::unique_ptr<TrackAsset>>& owned) {
    auto track = std::make_unique<TTrack>();
    for (int c = 0; c < kClips; ++c) {
        auto& clip = track->clips.emplace_back();
        // Clip 3 runs from 3.0 to 4.2 s and clip 4 starts at 4.0 s. The last one ends at 9 + 1.2 =
        // 10.2 s.
        clip.start = c;
        clip.duration = 1.2;
        clip.blendIn = 0.1;
    }
    // Taken before the move, which leaves track empty. The object itself stays where it is, so the
    // pointer holds even when the owning vector grows.
    TTrack* t = track.get();
    cutscene.tracks.emplace_back(t);
    owned.push_back(std::move(track));
    return t;
}

// A director playing 20 tracks of 10 clips each (four each of the light, fader, text, emission
// and tween tracks), looping, each track bound to an object of its own.
void BM_DirectorTwentyTracks(benchmark::State& state) {
    auto world = std::make_unique<World>();
    CutsceneAsset cutscene;
    std::vector<std::unique_ptr<TrackAsset>> tracks;
    Material glass("Glass");
    SceneObject* markA = world->CreateObject("A");
    SceneObject* markB = world->CreateObject("B");
    markB->transform()->SetPosition({10, 2, 5});
    SceneObject* holder = world->CreateObject("Director");
    auto* director = holder->Add<CutsceneDirector>();
    // Playback has to wait for the explicit Play below, once all tracks are made and bound.
    director->playOnAwake = false;
    director->extrapolationMode = DirectorWrapMode::Loop;
    director->cutscene = &cutscene;
    // These names must equal the exposedName values set on the tween clips, which is how a clip
    // finds its start and end.
    director->SetReferenceValue("A", markA);
    director->SetReferenceValue("B", markB);
    for (int i = 0; i < kTracks / 5; ++i) {
        SceneObject* lamp = world->CreateObject("Lamp");
        director->SetGenericBinding(AddTrack<Rampart::LightControlTrack>(cutscene, tracks),
                                    lamp->Add<Light>());
        SceneObject* veil = world->CreateObject("Veil");
        director->SetGenericBinding(AddTrack<Rampart::ScreenFaderTrack>(cutscene, tracks),
                                    veil->Add<Image>());
        SceneObject* label = world->CreateObject("Label");
        auto* text = AddTrack<Rampart::TextSwitcherTrack>(cutscene, tracks);
        // Gives each clip its own line, so that going from one clip to the next really changes the
        // text.
        for (int c = 0; c < kClips; ++c)
            text->clips[static_cast<std::size_t>(c)].templateBehaviour.text = "Line " + std::to_string(c);
        director->SetGenericBinding(text, label->Add<Text>());
        SceneObject* lantern = world->CreateObject("Lantern");
        auto* renderer = lantern->Add<MeshRenderer>();
        // All four lanterns share this one material.
        renderer->SetSharedMaterial(&glass);
        director->SetGenericBinding(AddTrack<Rampart::StandardMaterialEmissionTrack>(cutscene, tracks),
                                    renderer);
        SceneObject* camera = world->CreateObject("Camera");
        auto* tween = AddTrack<Rampart::TransformTweenTrack>(cutscene, tracks);
        for (auto& clip : tween->clips) {
            clip.startLocation.exposedName = "A";
            clip.endLocation.exposedName = "B";
            clip.templateBehaviour.tweenType = Rampart::TweenType::Harmonic;
        }
        director->SetGenericBinding(tween, camera);
    }
    director->Play();
    for (int i = 0; i < 12 * 60; ++i)  // a whole loop and more: every clip has played
        world->Frame(kDt);
    if (director->state() != PlayState::Playing || !director->isGraphBuilt()) {
        state.SkipWithError("the cutscene is not playing");
        return;
    }
    const double startedAt = director->time();
    uint64_t allocations = 0;
    for (auto _ : state) {
        // A new scope for each frame counts that frame alone; the sum is divided by the iterations
        // afterwards.
        Bench::AllocationScope scope;
        world->Frame(kDt);
        allocations += scope.Count();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    // Tests for a difference and not for a larger value, because a looping director's time can end
    // up below where it started.
    if (director->time() == startedAt) state.SkipWithError("the cutscene did not move on");
    state.counters["tracks"] = kTracks;
    state.counters["clips"] = kTracks * kClips;
    // The cutscene, its tracks and the material are declared after the world and are destroyed
    // before it, so playback ends here while they still exist.
    director->Stop();
}
BENCHMARK(BM_DirectorTwentyTracks)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Lets a test run a single track without playing a director. Start builds the mixer, one behaviour
 * per clip and the matching inputs; Frame writes weights and local times into those inputs and has
 * the mixer process them; Stop and Destroy deliver the closing calls. A small name table stands in
 * for the scene when clips refer to objects by name.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/sequencer/cutscene_director.h"
#include "platform/sequencer/track_asset.h"

namespace Testing {

// Runs one track's graph by hand: behaviours made from the clips as the director makes them,
// then frames with exactly the weights a test names.
template <class TTrack>
class TrackHarness {
public:
    // Add the clips before Start: the inputs keep pointers into this list, and clips added later
    // get no behaviour.
    TTrack track;

    // Builds and starts the graph; `references` resolves the clips' exposed references.
    void Start(Platform::Object* binding = nullptr, Platform::CutsceneDirector* director = nullptr,
               const Platform::IExposedPropertyTable* references = nullptr) {
        // Used when a test passes no table: every name resolves to null.
        static const struct : Platform::IExposedPropertyTable {
            Platform::Object* GetReferenceValue(const std::string&) const override { return nullptr; }
        } none;
        m_director = director;
        m_bound = Platform::Ref<Platform::Object>(track.ResolveBinding(binding));
        const Platform::GraphContext build{director, m_bound.Get(), {}};
        mixer = track.CreateTrackMixer(build, static_cast<int>(track.clips.size()));
        for (std::size_t i = 0; i < track.clips.size(); ++i) {
            // Start appends without clearing, so use it once per harness; a second call would
            // double the inputs.
            behaviours.push_back(track.CreateClipBehaviour(i, build, references ? *references : none));
            Platform::MixerInput in;
            // The behaviour lives on the heap, so this pointer stays good while the vector of
            // owners grows.
            in.behaviour = behaviours.back().get();
            in.clip = &track.clips[i];
            in.duration = track.clips[i].duration;
            inputs.push_back(in);
        }
        // Clip behaviours start before the mixer, so the mixer's own start can rely on them and on
        // the full list of inputs.
        for (auto& b : behaviours)
            b->OnGraphStart({director, nullptr, {}});
        mixer->OnGraphStart(Context());
    }
    // One evaluated frame with these weights (and local times, when given).
    void Frame(std::initializer_list<float> weights, std::initializer_list<double> localTimes = {}) {
        // Values are given in clip order. Inputs left out keep what the last frame gave them, and
        // there must be no more values than clips.
        std::size_t i = 0;
        for (float w : weights)
            inputs[i++].weight = w;
        i = 0;
        for (double t : localTimes)
            inputs[i++].localTime = t;
        Platform::FrameData frame;
        frame.director = m_director;
        frame.boundObject = m_bound.Get();
        frame.inputs = inputs;
        mixer->ProcessFrame(frame);
    }
    void Stop() {
        // The mixer stops before the clip behaviours, the reverse of the order in Start.
        mixer->OnGraphStop(Context());
        for (auto& b : behaviours)
            b->OnGraphStop({m_director, nullptr, {}});
    }
    // Reaches the mixer alone and does not imply Stop, so a test can check either step by itself.
    void Destroy() { mixer->OnBehaviourDestroy(Context()); }

    typename TTrack::Mixer& Mixer() { return static_cast<typename TTrack::Mixer&>(*mixer); }
    // The cast is unchecked: B has to be the type the track really creates for that clip.
    template <class B>
    B& BehaviourAt(std::size_t i) {
        return static_cast<B&>(*behaviours[i]);
    }

    std::unique_ptr<Platform::MixerBehaviour> mixer;
    std::vector<std::unique_ptr<Platform::CutsceneBehaviour>> behaviours;
    std::vector<Platform::MixerInput> inputs;

private:
    Platform::GraphContext Context() const { return {m_director, m_bound.Get(), inputs}; }

    Platform::CutsceneDirector* m_director = nullptr;
    Platform::Ref<Platform::Object> m_bound;
};

// Exposed references by name, for clips that refer to scene objects.
struct NameTable : Platform::IExposedPropertyTable {
    std::vector<std::pair<std::string, Platform::Object*>> entries;
    Platform::Object* GetReferenceValue(const std::string& name) const override {
        // The first entry with the name wins; an unknown name gives null.
        for (const auto& [n, o] : entries)
            if (n == name) return o;
        return nullptr;
    }
};

}  // namespace Testing

/*
 * Gives tests a cutscene track whose clips and mixer append their graph hooks and evaluated frames
 * to one shared log. The log lives in the track: AddClip hands its address to each clip, the clip
 * passes it on to the behaviour it creates, and OnCreateMixer gives it to the mixer. None of these
 * pointers own the log, so the track has to stay in place and outlive any graph built from it. Two
 * one-shot switches in the log let a test disturb a single evaluation.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/light.h"
#include "platform/scene/errors.h"
#include "platform/sequencer/cutscene_director.h"
#include "platform/sequencer/track_asset.h"

namespace Testing {

// A track that writes down what its graph does: each evaluated frame's time, weights and bound
// object, and the graph hooks in order.
struct RecordingLog {
    // The weights and localTimes run in parallel, one entry per mixer input, in input order.
    struct Frame {
        double time = 0.0;
        std::vector<float> weights;
        std::vector<double> localTimes;
        Platform::Object* bound = nullptr;
    };
    std::vector<Frame> frames;
    std::vector<std::string> hooks;
    // Set to make the next evaluation throw, or stop the director.
    bool throwNext = false;
    bool stopDirectorNext = false;
};

class RecordingBehaviour : public Platform::CutsceneBehaviour {
public:
    // Set by RecordingClip::CreateBehaviour. The hooks use it without a null check, so it must be
    // in place before the graph starts.
    RecordingLog* log = nullptr;
    Platform::Ref<Platform::Light> resolved;  // the clip's exposed reference, resolved at build
    void OnGraphStart(const Platform::GraphContext&) override { log->hooks.push_back("clip start"); }
    void OnGraphStop(const Platform::GraphContext&) override { log->hooks.push_back("clip stop"); }
    void OnBehaviourDestroy(const Platform::GraphContext&) override { log->hooks.push_back("clip destroy"); }
};

struct RecordingClip : Platform::CutsceneClip {
    static constexpr Platform::ClipCaps k_ClipCaps = Platform::ClipCaps::All;
    RecordingLog* log = nullptr;
    Platform::ExposedReference light;

    std::unique_ptr<Platform::CutsceneBehaviour> CreateBehaviour(
        const Platform::IExposedPropertyTable& table) const {
        auto b = std::make_unique<RecordingBehaviour>();
        b->log = log;
        // Looked up once, when the behaviour is made; a later change to the table does not reach a
        // behaviour that already exists.
        b->resolved = light.Resolve<Platform::Light>(table);
        return b;
    }
};

class RecordingMixer : public Platform::MixerOf<RecordingBehaviour> {
public:
    RecordingLog* log = nullptr;
    void OnGraphStart(const Platform::GraphContext&) override { log->hooks.push_back("mixer start"); }
    void OnGraphStop(const Platform::GraphContext&) override { log->hooks.push_back("mixer stop"); }
    void OnBehaviourDestroy(const Platform::GraphContext&) override { log->hooks.push_back("mixer destroy"); }
    void ProcessFrame(const Platform::FrameData& frame) override {
        // Thrown before anything is recorded, so a failed evaluation leaves no frame in the log.
        // The switch is cleared first, so the following evaluation succeeds.
        if (log->throwNext) {
            log->throwNext = false;
            throw Platform::EngineError("recording failed");
        }
        // Recording goes on after Stop returns, so the frame that asks for the stop is logged too.
        // This still reads the frame's inputs, and so relies on the director putting off the
        // teardown until evaluation ends.
        if (log->stopDirectorNext) {
            log->stopDirectorNext = false;
            frame.director->Stop();
        }
        RecordingLog::Frame f;
        f.time = frame.time;
        f.bound = frame.boundObject;
        for (const Platform::MixerInput& in : frame.inputs) {
            f.weights.push_back(in.weight);
            f.localTimes.push_back(in.localTime);
        }
        log->frames.push_back(std::move(f));
    }
};

class RecordingTrack : public Platform::TrackOf<RecordingClip, RecordingMixer, Platform::Light> {
public:
    RecordingLog log;

    // Returns the new clip so that a caller can set more on it, such as the exposed name of its
    // light.
    RecordingClip& AddClip(double start, double duration, double blendIn = 0, double blendOut = 0) {
        RecordingClip& c = clips.emplace_back();
        c.start = start;
        c.duration = duration;
        c.blendIn = blendIn;
        c.blendOut = blendOut;
        c.log = &log;
        return c;
    }

protected:
    void OnCreateMixer(RecordingMixer& mixer, const Platform::GraphContext&, int) override {
        // Mixer hooks use the log without a null check, so it has to be handed over here, before
        // the graph starts.
        mixer.log = &log;
    }
};

}  // namespace Testing

#pragma once

#include <span>

#include "platform/scene/object.h"

namespace Platform {

class CutsceneDirector;
class CutsceneBehaviour;
struct CutsceneClip;

// One input of a track's mixer in the evaluated frame: its clip's weight (0 while the clip does
// not play, 1 while it plays alone, in between while it blends) and its behaviour.
struct MixerInput {
    float weight = 0.0f;
    double localTime = 0.0;  // seconds into the clip
    CutsceneBehaviour* behaviour = nullptr;
    const CutsceneClip* clip = nullptr;
    double duration = 0.0;

    double normalizedTime() const { return duration > 0.0 ? localTime / duration : 0.0; }
};

// Passed to the graph hooks: the director, and for a mixer its track's bound object (of the
// track's kind, or null) and its inputs (weights as last evaluated).
struct GraphContext {
    CutsceneDirector* director = nullptr;
    Object* boundObject = nullptr;
    std::span<const MixerInput> inputs;
};

// What a mixer receives each evaluated frame.
struct FrameData {
    CutsceneDirector* director = nullptr;
    double time = 0.0;              // the cutscene's time
    float deltaTime = 0.0f;         // time the director moved on since the last evaluation
    Object* boundObject = nullptr;  // the track's bound object, already of the track's kind; or null
    std::span<const MixerInput> inputs;
};

// The run-time object of a clip (or, as MixerBehaviour, of a track). Made when the director
// builds its graph and destroyed when the graph is torn down.
class CutsceneBehaviour {
public:
    virtual ~CutsceneBehaviour() = default;
    // The graph starts playing (Play, or Resume after a pause that stopped it).
    virtual void OnGraphStart(const GraphContext& /*context*/) {}
    // The graph stops: Stop, the end of a cutscene that does not hold or loop, or tear-down.
    virtual void OnGraphStop(const GraphContext& /*context*/) {}
    // The graph is torn down; after OnGraphStop.
    virtual void OnBehaviourDestroy(const GraphContext& /*context*/) {}
};

// The run-time object of a track: every evaluated frame it gets the bound object and its inputs.
class MixerBehaviour : public CutsceneBehaviour {
public:
    virtual void ProcessFrame(const FrameData& frame) = 0;
};

// A mixer whose inputs all carry behaviours of type B.
template <class B>
class MixerOf : public MixerBehaviour {
protected:
    static B& Behaviour(const MixerInput& input) { return *static_cast<B*>(input.behaviour); }
};

}  // namespace Platform

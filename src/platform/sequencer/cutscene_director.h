#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/sequencer/cutscene_asset.h"
#include "platform/sequencer/exposed_reference.h"

namespace Platform {

// What the director does when its time reaches the cutscene's end.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
// The clock the director follows.
enum class DirectorUpdateMode { GameTime = 0, UnscaledGameTime = 1, Manual = 2 };
enum class PlayState { Stopped = 0, Playing = 1, Paused = 2 };

// A track and the scene object (or component) it works on.
struct DirectorBinding {
    Ref<TrackAsset> track;
    Ref<Object> target;
};

// An exposed name and the scene object (or component) it stands for.
struct ExposedReferenceValue {
    std::string name;
    Ref<Object> value;
};

// Plays a cutscene asset in the scene. Play builds the graph (one mixer per track, one behaviour
// per clip, exposed references resolved) and starts it; every frame while playing the time moves
// on by the chosen clock and each mixer gets its bound object and its inputs' weights. Stop
// tears the graph down, which lets tracks restore what they changed.
class CutsceneDirector : public Component, public IExposedPropertyTable {
public:
    Ref<CutsceneAsset> cutscene;
    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    double initialTime = 0.0;
    std::vector<DirectorBinding> bindings;
    std::vector<ExposedReferenceValue> exposedReferences;

    Event<CutsceneDirector&> played;
    Event<CutsceneDirector&> paused;
    Event<CutsceneDirector&> stopped;

    CutsceneDirector();
    ~CutsceneDirector() override;

    // From stopped: builds the graph and plays from `time()`; from paused: resumes.
    void Play();
    void Pause();
    void Resume();
    // Tears the graph down and puts the time back to initialTime. Asked for while the graph is
    // being evaluated, it happens once that evaluation is over.
    void Stop();
    // Evaluates the graph at the current time (building it first if needed) without moving on.
    void Evaluate();
    // Tears down a built graph and builds it again, keeping the time and the state.
    void RebuildGraph();

    double time() const { return m_time; }
    // A new time: the next evaluation happens there. NaN is ignored.
    void SetTime(double seconds);
    double duration() const;
    PlayState state() const { return m_state; }
    bool isGraphBuilt() const { return m_graph != nullptr; }

    void SetGenericBinding(TrackAsset* track, Object* target);
    Object* GetGenericBinding(const TrackAsset* track) const;
    void SetReferenceValue(const std::string& name, Object* value);
    Object* GetReferenceValue(const std::string& exposedName) const override;

    // The built graph's mixer of a track (null when not built or the track is not in it).
    MixerBehaviour* GetMixer(const TrackAsset* track) const;

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Graph;

    void BuildGraph();
    void StartGraph();
    void TearDown();
    void EvaluateAt(double time, float deltaTime, bool atEnd);
    // Advances by dt and applies the wrap mode; returns false when play ended (wrap None).
    void Advance(float dt);

    std::unique_ptr<Graph> m_graph;
    PlayState m_state = PlayState::Stopped;
    double m_time = 0.0;
    bool m_evaluateBeforeAdvancing = false;  // the first update after Play evaluates at the start
    bool m_evaluating = false;
    bool m_stopRequested = false;
};

}  // namespace Platform

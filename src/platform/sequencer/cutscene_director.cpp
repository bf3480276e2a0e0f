/*
 * Runs a cutscene as a small state machine around a graph that exists from the first Play or
 * Evaluate until Stop. Building turns each unmuted track into a mixer, clip behaviours and spans;
 * each evaluation samples the spans into the mixer's inputs and then calls the mixer. OnUpdate
 * drives this through Advance, which also applies the wrap mode, while Evaluate does it on demand.
 * Stop requests made by a mixer during evaluation are held back until the track loop has ended,
 * because tearing down destroys the tracks being walked.
 */
#include "platform/sequencer/cutscene_director.h"

#include <cmath>
#include <exception>

#include "platform/scene/log.h"
#include "platform/scene/time.h"

namespace Platform {

// Owns the run-time objects of one build. In a track, behaviours, spans and inputs run in
// parallel: index i is the same clip in all three, and inputs point at the behaviours owned beside
// them.
struct CutsceneDirector::Graph {
    struct Track {
        Ref<TrackAsset> asset;
        std::unique_ptr<MixerBehaviour> mixer;
        Ref<Object> bound;
        std::vector<std::unique_ptr<CutsceneBehaviour>> behaviours;
        std::vector<ClipSpan> spans;
        std::vector<MixerInput> inputs;
    };
    std::vector<Track> tracks;
    double duration = 0.0;
    bool started = false;  // OnGraphStart has run, so OnGraphStop will
};

namespace {

// An error from a track's code is the track's problem: it is logged against the director and the
// other tracks go on.
template <class F>
void Guarded(CutsceneDirector* director, const TrackAsset* track, F&& call) {
    // Only exceptions derived from std::exception are caught here; others pass on to the caller.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(
            std::string(e.what()) + (track ? " (track \"" + track->DisplayName() + "\")" : std::string()),
            director);
    }
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// Graph type.
CutsceneDirector::CutsceneDirector() = default;
CutsceneDirector::~CutsceneDirector() = default;

void CutsceneDirector::Play() {
    if (m_state == PlayState::Paused) {
        Resume();
        return;
    }
    if (m_state == PlayState::Playing) return;
    if (!cutscene) {
        Log::Warning("The director has no cutscene to play", this);
        return;
    }
    // A graph already built by Evaluate is reused, and StartGraph does nothing if it has started,
    // so the start hooks are not repeated.
    if (!m_graph) BuildGraph();
    m_state = PlayState::Playing;
    m_evaluateBeforeAdvancing = true;
    StartGraph();
    played.Raise(*this);
}

void CutsceneDirector::Pause() {
    if (m_state != PlayState::Playing) return;
    m_state = PlayState::Paused;
    paused.Raise(*this);
}

// The graph stays built and started through a pause, so no graph hook runs here and play goes on
// from the current time.
void CutsceneDirector::Resume() {
    if (m_state != PlayState::Paused) return;
    m_state = PlayState::Playing;
    played.Raise(*this);
}

void CutsceneDirector::Stop() {
    if (m_evaluating) {
        m_stopRequested = true;
        return;
    }
    // Evaluate can leave a graph behind while the state is still Stopped, so the graph counts as
    // running too. A second Stop finds neither and raises no event.
    const bool wasRunning = m_state != PlayState::Stopped || m_graph;
    TearDown();
    m_state = PlayState::Stopped;
    m_time = initialTime;
    if (wasRunning) stopped.Raise(*this);
}

void CutsceneDirector::Evaluate() {
    if (!cutscene) return;
    if (!m_graph) BuildGraph();
    StartGraph();
    EvaluateAt(m_time, 0.0f, m_time >= duration());
}

void CutsceneDirector::RebuildGraph() {
    if (m_evaluating) return;
    // Read before the teardown, which discards the flag; a graph that was only built is not
    // started by the rebuild.
    const bool started = m_graph && m_graph->started;
    TearDown();
    if (!cutscene) return;
    BuildGraph();
    if (started) StartGraph();
}

void CutsceneDirector::SetTime(double seconds) {
    if (std::isnan(seconds)) return;
    m_time = seconds;
}

double CutsceneDirector::duration() const {
    // A built graph keeps the length it was built with; a change to the asset's length shows after
    // a rebuild.
    if (m_graph) return m_graph->duration;
    const CutsceneAsset* asset = cutscene.Get();
    return asset ? asset->duration() : 0.0;
}

void CutsceneDirector::SetGenericBinding(TrackAsset* track, Object* target) {
    bool found = false;
    for (DirectorBinding& b : bindings)
        if (b.track.Get() == track) {
            b.target = Ref<Object>(target);
            found = true;
        }
    if (!found) bindings.push_back({Ref<TrackAsset>(track), Ref<Object>(target)});
    // A built graph takes the new target without a rebuild; its mixer sees it from the next
    // evaluation on.
    if (m_graph)
        for (Graph::Track& t : m_graph->tracks)
            if (t.asset.Get() == track) t.bound = Ref<Object>(track->ResolveBinding(target));
}

Object* CutsceneDirector::GetGenericBinding(const TrackAsset* track) const {
    for (const DirectorBinding& b : bindings)
        if (b.track.Get() == track) return b.target.Get();
    return nullptr;
}

// Changes the table only. Clips receive the table when the graph is built, so behaviours that
// resolved a name then need RebuildGraph to pick up a new value.
void CutsceneDirector::SetReferenceValue(const std::string& name, Object* value) {
    for (ExposedReferenceValue& r : exposedReferences)
        if (r.name == name) {
            r.value = Ref<Object>(value);
            return;
        }
    exposedReferences.push_back({name, Ref<Object>(value)});
}

Object* CutsceneDirector::GetReferenceValue(const std::string& exposedName) const {
    for (const ExposedReferenceValue& r : exposedReferences)
        if (r.name == exposedName) return r.value.Get();
    return nullptr;
}

// Also null for a track in the graph whose mixer creation threw.
MixerBehaviour* CutsceneDirector::GetMixer(const TrackAsset* track) const {
    if (!m_graph) return nullptr;
    for (const Graph::Track& t : m_graph->tracks)
        if (t.asset.Get() == track) return t.mixer.get();
    return nullptr;
}

void CutsceneDirector::BuildGraph() {
    const CutsceneAsset* asset = cutscene.Get();
    if (!asset) return;
    m_graph = std::make_unique<Graph>();
    m_graph->duration = asset->duration();
    m_graph->tracks.reserve(asset->tracks.size());
    std::vector<const CutsceneClip*> clips;
    for (const Ref<TrackAsset>& ref : asset->tracks) {
        TrackAsset* track = ref.Get();
        if (!track || track->muted) continue;
        Graph::Track t;
        t.asset = ref;
        const std::size_t n = track->clipCount();
        clips.clear();
        for (std::size_t i = 0; i < n; ++i)
            clips.push_back(&track->clipAt(i));
        t.spans.resize(n);
        BuildClipSpans(clips, track->clipCaps(), t.spans);
        if (track->bindingTypeName()) {
            Object* target = GetGenericBinding(track);
            Object* bound = track->ResolveBinding(target);
            if (target && !bound)
                Log::Warning("The track \"" + track->DisplayName() + "\" is bound to " +
                                 target->DisplayName() + ", which is no " + track->bindingTypeName(),
                             this);
            t.bound = Ref<Object>(bound);
        }
        const GraphContext context{this, t.bound.Get(), {}};
        // If this throws, the track stays in the graph without a mixer and is passed over during
        // evaluation.
        Guarded(this, track, [&] { t.mixer = track->CreateTrackMixer(context, static_cast<int>(n)); });
        t.behaviours.resize(n);
        t.inputs.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            Guarded(this, track, [&] { t.behaviours[i] = track->CreateClipBehaviour(i, context, *this); });
            t.inputs[i].behaviour = t.behaviours[i].get();
            // Points at the clip the track handed out, not at a copy, so the track's clips must
            // stay in place while the graph lives.
            t.inputs[i].clip = clips[i];
            t.inputs[i].duration = t.spans[i].duration;
        }
        m_graph->tracks.push_back(std::move(t));
    }
}

void CutsceneDirector::StartGraph() {
    if (!m_graph || m_graph->started) return;
    // Set before the hooks run, so a hook that leads back here does not start the graph twice.
    // Within a track, behaviours start before their mixer; teardown goes the other way round.
    m_graph->started = true;
    for (Graph::Track& t : m_graph->tracks) {
        const GraphContext clipContext{this, nullptr, {}};
        for (auto& b : t.behaviours)
            if (b) Guarded(this, t.asset.Get(), [&] { b->OnGraphStart(clipContext); });
        const GraphContext mixerContext{this, t.bound.Get(), t.inputs};
        if (t.mixer) Guarded(this, t.asset.Get(), [&] { t.mixer->OnGraphStart(mixerContext); });
    }
}

void CutsceneDirector::TearDown() {
    if (!m_graph) return;
    // Taking the graph out of the member first means hooks see no built graph and a nested
    // teardown returns at once. The local pointer keeps the objects alive until the last hook has
    // run.
    std::unique_ptr<Graph> graph = std::move(m_graph);
    const bool started = graph->started;
    for (Graph::Track& t : graph->tracks) {
        const GraphContext mixerContext{this, t.bound.Get(), t.inputs};
        const GraphContext clipContext{this, nullptr, {}};
        // A graph that was built but not started gets the destroy hooks without the stop hooks.
        if (started) {
            if (t.mixer) Guarded(this, t.asset.Get(), [&] { t.mixer->OnGraphStop(mixerContext); });
            for (auto& b : t.behaviours)
                if (b) Guarded(this, t.asset.Get(), [&] { b->OnGraphStop(clipContext); });
        }
        if (t.mixer) Guarded(this, t.asset.Get(), [&] { t.mixer->OnBehaviourDestroy(mixerContext); });
        for (auto& b : t.behaviours)
            if (b) Guarded(this, t.asset.Get(), [&] { b->OnBehaviourDestroy(clipContext); });
    }
}

void CutsceneDirector::EvaluateAt(double time, float deltaTime, bool atEnd) {
    if (!m_graph) return;
    m_evaluating = true;
    for (Graph::Track& t : m_graph->tracks) {
        const std::size_t n = t.inputs.size();
        // The track's inputs are all refreshed before its mixer runs, so the mixer can compare
        // weights within one frame. They also keep these values for the stop hooks.
        for (std::size_t i = 0; i < n; ++i) {
            const ClipSample s = SampleClip(t.spans[i], time, atEnd);
            t.inputs[i].weight = s.weight;
            t.inputs[i].localTime = s.localTime;
        }
        if (!t.mixer) continue;
        FrameData frame;
        frame.director = this;
        frame.time = time;
        frame.deltaTime = deltaTime;
        frame.boundObject = t.bound.Get();
        frame.inputs = t.inputs;
        Guarded(this, t.asset.Get(), [&] { t.mixer->ProcessFrame(frame); });
    }
    // Cleared before the deferred Stop, which would otherwise only record another request.
    m_evaluating = false;
    if (m_stopRequested) {
        m_stopRequested = false;
        Stop();
    }
}

void CutsceneDirector::Advance(float dt) {
    // A step may overshoot: with length 10, time 9.9 and dt 0.3 give 10.2. Hold shows 10 and stays
    // Playing, Loop goes on at 0.2, and None shows 10 and then stops.
    m_time += dt;
    const double end = duration();
    if (m_time < end) {
        EvaluateAt(m_time, dt, false);
        return;
    }
    switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            m_time = end;
            EvaluateAt(m_time, dt, true);
            break;
        case DirectorWrapMode::Loop:
            // fmod by zero gives NaN, so an empty cutscene stays at 0.
            m_time = end > 0.0 ? std::fmod(m_time, end) : 0.0;
            EvaluateAt(m_time, dt, false);
            break;
        case DirectorWrapMode::None:
            // The last frame is shown before the graph goes.
            EvaluateAt(end, dt, true);
            // The evaluation may have run a deferred Stop, paused the director or set an earlier
            // time; in those cases play must not be ended here.
            if (m_state == PlayState::Playing && m_time >= duration()) Stop();
            break;
    }
}

void CutsceneDirector::OnStart() {
    if (playOnAwake && m_state == PlayState::Stopped) Play();
}

void CutsceneDirector::OnUpdate() {
    if (m_state != PlayState::Playing || timeUpdateMode == DirectorUpdateMode::Manual) return;
    // The first update after Play shows the starting time with a delta of 0, so the opening frame
    // is not skipped by a whole dt.
    if (m_evaluateBeforeAdvancing) {
        m_evaluateBeforeAdvancing = false;
        EvaluateAt(m_time, 0.0f, m_time >= duration());
        return;
    }
    const float dt =
        timeUpdateMode == DirectorUpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime();
    Advance(dt);
}

void CutsceneDirector::OnDisable() {
    Stop();
}

void CutsceneDirector::OnDestroy() {
    Stop();
}

}  // namespace Platform

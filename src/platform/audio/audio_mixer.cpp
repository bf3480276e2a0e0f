#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_system.h"
#include "platform/audio/decibels.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/math.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

std::vector<AudioMixer*>& LiveMixers() {
    static std::vector<AudioMixer*> mixers;
    return mixers;
}

const AudioMixerSnapshot* SnapshotOf(const AudioMixerSnapshot* s) {
    return s;
}
const AudioMixerSnapshot* SnapshotOf(const Ref<AudioMixerSnapshot>& s) {
    return s.Get();
}

float ClampDecibels(float dB) {
    return Math::Clamp(dB, Audio::kMinDecibels, Audio::kMaxDecibels);
}

}  // namespace

// --- groups ---

std::string AudioMixerGroup::Path() const {
    const AudioMixerGroup* p = parent();
    return p ? p->Path() + "/" + m_name : m_name;
}

AudioMixerGroup* AudioMixerGroup::parent() const {
    return m_parent < 0 ? nullptr : m_mixer->groups()[static_cast<std::size_t>(m_parent)].get();
}

float AudioMixerGroup::volume() const {
    return m_mixer->GroupVolume(m_index);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent())
        gain *= Audio::DecibelsToGain(g->volume());
    return gain;
}

// --- snapshots ---

float AudioMixerSnapshot::GetVolume(const AudioMixerGroup& group) const {
    auto i = static_cast<std::size_t>(group.index());
    return group.audioMixer() == m_mixer && i < m_volumes.size() ? m_volumes[i] : 0.0f;
}

bool AudioMixerSnapshot::SetVolume(const AudioMixerGroup& group, float decibels) {
    if (group.audioMixer() != m_mixer) {
        Log::Error("Group " + group.name() + " belongs to another mixer than snapshot " + m_name, this);
        return false;
    }
    if (std::isnan(decibels)) {
        Log::Error("Snapshot " + m_name + ": the volume of " + group.name() + " cannot be NaN", this);
        return false;
    }
    auto i = static_cast<std::size_t>(group.index());
    if (m_volumes.size() <= i) m_volumes.resize(i + 1, 0.0f);
    m_volumes[i] = ClampDecibels(decibels);
    return true;
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    AudioMixerSnapshot* self = this;
    const float one = 1.0f;
    m_mixer->TransitionToSnapshots({&self, 1}, {&one, 1}, timeToReach);
}

// --- mixer ---

AudioMixer::AudioMixer() {
    LiveMixers().push_back(this);
}

AudioMixer::~AudioMixer() {
    auto& live = LiveMixers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<AudioMixer*>& AudioMixer::Live() {
    return LiveMixers();
}

bool AudioMixer::Owns(const AudioMixerGroup* group) const {
    return group && group->audioMixer() == this;
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& groupName, AudioMixerGroup* parent) {
    if (groupName.empty() || groupName.find('/') != std::string::npos) {
        Log::Error("Mixer " + name + ": a group needs a name without '/'", this);
        return nullptr;
    }
    if (parent && !Owns(parent)) {
        Log::Error("Mixer " + name + ": the parent of group " + groupName + " belongs to another mixer",
                   this);
        return nullptr;
    }
    for (const auto& g : m_groups)
        if (g->name() == groupName) {
            Log::Error("Mixer " + name + " already has a group named " + groupName, this);
            return nullptr;
        }
    int parentIndex = parent ? parent->index() : (m_groups.empty() ? -1 : 0);
    int index = static_cast<int>(m_groups.size());
    m_groups.emplace_back(new AudioMixerGroup(this, groupName, index, parentIndex));
    // A new group joins the running state at its start-snapshot volume.
    float v = SnapshotVolume(index);
    m_current.push_back(v);
    m_from.push_back(v);
    m_target.push_back(v);
    m_blend.push_back(0.0f);
    return m_groups.back().get();
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(const std::string& snapshotName) {
    if (snapshotName.empty() || FindSnapshot(snapshotName)) {
        Log::Error("Mixer " + name + ": a snapshot needs a name of its own", this);
        return nullptr;
    }
    m_snapshots.emplace_back(new AudioMixerSnapshot(this, snapshotName));
    return m_snapshots.back().get();
}

bool AudioMixer::ExposeParameter(const std::string& parameterName, AudioMixerGroup* group) {
    if (parameterName.empty() || FindExposed(parameterName)) {
        Log::Error("Mixer " + name + ": an exposed parameter needs a name of its own", this);
        return false;
    }
    if (!Owns(group)) {
        Log::Error("Mixer " + name + ": parameter " + parameterName + " needs a group of this mixer", this);
        return false;
    }
    for (const Exposed& e : m_exposed)
        if (e.group == group->index()) {
            Log::Error(
                "Mixer " + name + ": the volume of " + group->name() + " is already exposed as " + e.name,
                this);
            return false;
        }
    m_exposed.push_back({parameterName, group->index(), false, 0.0f});
    return true;
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& nameOrPath) const {
    bool isPath = nameOrPath.find('/') != std::string::npos;
    for (const auto& g : m_groups)
        if (isPath ? g->Path() == nameOrPath : g->name() == nameOrPath) return g.get();
    return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& snapshotName) const {
    for (const auto& s : m_snapshots)
        if (s->name() == snapshotName) return s.get();
    return nullptr;
}

std::vector<std::string> AudioMixer::exposedParameterNames() const {
    std::vector<std::string> names;
    for (const Exposed& e : m_exposed)
        names.push_back(e.name);
    return names;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(const std::string& parameterName) const {
    for (const Exposed& e : m_exposed)
        if (e.name == parameterName) return &e;
    return nullptr;
}

AudioMixer::Exposed* AudioMixer::FindExposed(const std::string& parameterName) {
    return const_cast<Exposed*>(std::as_const(*this).FindExposed(parameterName));
}

bool AudioMixer::SetFloat(const std::string& parameterName, float value) {
    Exposed* e = FindExposed(parameterName);
    if (!e) return false;
    if (std::isnan(value)) {
        Log::Error("Mixer " + name + ": parameter " + parameterName + " cannot be set to NaN", this);
        return false;
    }
    e->overridden = true;
    e->value = ClampDecibels(value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameterName, float& value) const {
    const Exposed* e = FindExposed(parameterName);
    if (!e) return false;
    value = e->overridden ? e->value : SnapshotVolume(e->group);
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameterName) {
    Exposed* e = FindExposed(parameterName);
    if (!e) return false;
    e->overridden = false;
    return true;
}

float AudioMixer::SnapshotVolume(int groupIndex) const {
    auto i = static_cast<std::size_t>(groupIndex);
    if (m_followsStart) {
        const AudioMixerGroup* g = i < m_groups.size() ? m_groups[i].get() : nullptr;
        return g && !m_snapshots.empty() ? m_snapshots.front()->GetVolume(*g) : 0.0f;
    }
    return i < m_current.size() ? m_current[i] : 0.0f;
}

float AudioMixer::GroupVolume(int groupIndex) const {
    for (const Exposed& e : m_exposed)
        if (e.group == groupIndex && e.overridden) return e.value;
    return SnapshotVolume(groupIndex);
}

void AudioMixer::TransitionToSnapshots(std::span<AudioMixerSnapshot* const> snapshots,
                                       std::span<const float> weights, float timeToReach) {
    Blend(snapshots, weights, timeToReach);
}

void AudioMixer::TransitionToSnapshots(std::span<const Ref<AudioMixerSnapshot>> snapshots,
                                       std::span<const float> weights, float timeToReach) {
    Blend(snapshots, weights, timeToReach);
}

template <class List>
void AudioMixer::Blend(const List& snapshots, std::span<const float> weights, float timeToReach) {
    if (snapshots.size() != weights.size())
        throw ArgumentError("Every snapshot needs exactly one weight", "weights");
    std::size_t n = m_groups.size();
    std::fill(m_blend.begin(), m_blend.end(), 0.0f);
    float total = 0.0f;
    for (std::size_t k = 0; k < snapshots.size(); ++k) {
        const AudioMixerSnapshot* s = SnapshotOf(snapshots[k]);
        float w = weights[k];
        if (std::isnan(w)) {
            Log::Error("Mixer " + name + ": a snapshot weight of NaN counts as 0", this);
            continue;
        }
        if (!(w > 0.0f)) continue;
        if (!s) {
            Log::Error("Mixer " + name + ": cannot blend a missing snapshot", this);
            continue;
        }
        if (s->audioMixer() != this) {
            Log::Error("Mixer " + name + ": cannot blend a snapshot of another mixer", this);
            continue;
        }
        total += w;
        for (std::size_t i = 0; i < n; ++i)
            m_blend[i] += w * s->GetVolume(*m_groups[i]);
    }
    if (!(total > 0.0f)) return;
    for (std::size_t i = 0; i < n; ++i) {
        m_from[i] = SnapshotVolume(static_cast<int>(i));
        m_target[i] = m_blend[i] / total;
    }
    m_followsStart = false;
    if (!(timeToReach > 0.0f)) {
        m_current = m_target;
        m_transitioning = false;
        return;
    }
    m_current = m_from;
    m_elapsed = 0.0f;
    m_duration = timeToReach;
    m_transitioning = true;
    // The world's audio system moves transitions on; make sure there is one.
    if (World* w = World::CurrentOrNull()) w->System<AudioSystem>();
}

void AudioMixer::Advance(float deltaTime) {
    if (!m_transitioning || !(deltaTime >= 0.0f)) return;
    m_elapsed += deltaTime;
    float t = Math::Clamp01(m_elapsed / m_duration);
    for (std::size_t i = 0; i < m_current.size(); ++i)
        m_current[i] = Math::LerpUnclamped(m_from[i], m_target[i], t);
    if (t >= 1.0f) {
        m_current = m_target;
        m_transitioning = false;
    }
}

}  // namespace Platform

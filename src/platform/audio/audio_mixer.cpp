/*
 * Builds a mixer's groups, exposed parameters and snapshots from its layout and works out each
 * group's volume on demand. Groups and snapshots refer to each other by index, and m_from,
 * m_target and m_blend hold one slot per group. A volume query first looks for an override on an
 * exposed parameter, then for the snapshot volume: the start snapshot's own value until the first
 * transition, afterwards a value between m_from and m_target chosen by the clock. Blend is the one
 * place that starts a transition, and it freezes the current volumes as the new starting point.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/audio/decibels.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/math.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

// These two overloads let the Blend template read raw pointers and Refs alike.
const AudioMixerSnapshot* SnapshotOf(const AudioMixerSnapshot* s) {
    return s;
}
const AudioMixerSnapshot* SnapshotOf(const Ref<AudioMixerSnapshot>& s) {
    return s.Get();
}

// Callers refuse NaN beforehand, as clamping is not meant to deal with it.
float ClampDecibels(float dB) {
    return Math::Clamp(dB, Audio::kMinDecibels, Audio::kMaxDecibels);
}

}  // namespace

// --- groups ---

std::string AudioMixerGroup::Path() const {
    // Recursion ends at the master, whose parent is null, so names are joined from the top down.
    const AudioMixerGroup* p = parent();
    return p ? p->Path() + "/" + m_name : m_name;
}

AudioMixerGroup* AudioMixerGroup::parent() const {
    // The parent is held as an index into the mixer's list. AddGroup takes parents that are
    // already in the list, so a parent's index is lower than its child's and walks up the tree
    // end.
    return m_parent < 0 ? nullptr : m_mixer->groups()[static_cast<std::size_t>(m_parent)].get();
}

float AudioMixerGroup::volume() const {
    return m_mixer->GroupVolume(m_index);
}

float AudioMixerGroup::EffectiveGain() const {
    // Linear gains multiply along the chain: 0.5 under a parent of 0.5 gives 0.25. Each volume()
    // includes overrides, so a parameter set on a parent also scales its children.
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent())
        gain *= Audio::DecibelsToGain(g->volume());
    return gain;
}

// --- snapshots ---

float AudioMixerSnapshot::GetVolume(const AudioMixerGroup& group) const {
    // m_volumes grows when a volume is set, so it can be shorter than the group list; a group
    // beyond its end reads as 0 dB.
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
    // Lower indices that were not set yet are filled with 0 dB: setting group 3 first creates four
    // entries, the first three at 0.
    if (m_volumes.size() <= i) m_volumes.resize(i + 1, 0.0f);
    m_volumes[i] = ClampDecibels(decibels);
    // Stores the clamped value in the layout too, so that the layout matches what the snapshot
    // holds.
    m_mixer->RecordSnapshotVolume(m_index, group.name(), m_volumes[i]);
    return true;
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    // The spans need objects to point at, and these locals outlive the call. With a single weight
    // of 1 the blend equals this snapshot's volumes.
    AudioMixerSnapshot* self = this;
    const float one = 1.0f;
    m_mixer->TransitionToSnapshots({&self, 1}, {&one, 1}, timeToReach);
}

// --- mixer: layout ---

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

std::string AudioMixer::Label() const {
    return assetId().empty() ? std::string("(unnamed)") : assetId();
}

bool AudioMixer::Owns(const AudioMixerGroup* group) const {
    return group && group->audioMixer() == this;
}

void AudioMixer::OnAfterLoad() {
    // The builders below append each accepted entry to these same public lists, so the loaded
    // entries are moved out first. Looping over the members directly would grow the lists while
    // they are read. Refused entries drop out of the layout.
    std::vector<AudioMixerGroupSettings> groupList = std::move(groupSettings);
    std::vector<AudioMixerExposedParameter> exposedList = std::move(exposedParameters);
    std::vector<AudioMixerSnapshotSettings> snapshotList = std::move(snapshotSettings);
    groupSettings.clear();
    exposedParameters.clear();
    snapshotSettings.clear();
    // This destroys the groups and snapshots of an earlier build, so raw pointers to them must not
    // be kept across a reload.
    m_groups.clear();
    m_snapshots.clear();
    m_exposed.clear();
    m_from.clear();
    m_target.clear();
    m_blend.clear();
    m_followsStart = true;
    m_transitioning = false;

    // Each builder reports what it refuses; these add where in the layout it came from.
    auto missing = [this](const std::string& where, const std::string& group) {
        Log::Error("Mixer " + Label() + ": " + where + " names no group \"" + group + "\"", this);
    };
    // Groups come first because parameters and snapshots look them up. A parent must be listed
    // before its children; a child whose parent is not found is skipped, and so are groups that
    // name the skipped one.
    for (std::size_t i = 0; i < groupList.size(); ++i) {
        const AudioMixerGroupSettings& g = groupList[i];
        AudioMixerGroup* parent = nullptr;
        if (!g.parent.empty() && !(parent = FindGroup(g.parent))) {
            missing("groups[" + std::to_string(i) + "].parent", g.parent);
            continue;
        }
        AddGroup(g.name, parent);
    }
    for (std::size_t i = 0; i < exposedList.size(); ++i) {
        const AudioMixerExposedParameter& e = exposedList[i];
        AudioMixerGroup* group = FindGroup(e.group);
        if (!group)
            missing("exposedParameters[" + std::to_string(i) + "].group", e.group);
        else
            ExposeParameter(e.name, group);
    }
    for (std::size_t i = 0; i < snapshotList.size(); ++i) {
        const AudioMixerSnapshotSettings& s = snapshotList[i];
        AudioMixerSnapshot* snapshot = AddSnapshot(s.name);
        if (!snapshot) continue;
        for (std::size_t k = 0; k < s.volumes.size(); ++k) {
            const AudioMixerSnapshotVolume& v = s.volumes[k];
            if (AudioMixerGroup* group = FindGroup(v.group))
                snapshot->SetVolume(*group, v.volume);
            else
                missing("snapshots[" + std::to_string(i) + "].volumes[" + std::to_string(k) + "].group",
                        v.group);
        }
    }
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& groupName, AudioMixerGroup* parent) {
    // '/' separates names in a path and '#' separates the mixer from the part in an asset id, so
    // neither may occur in a group name.
    if (groupName.empty() || groupName.find_first_of("/#") != std::string::npos) {
        Log::Error("Mixer " + Label() + ": a group needs a name without '/' or '#'", this);
        return nullptr;
    }
    if (parent && !Owns(parent)) {
        Log::Error("Mixer " + Label() + ": the parent of group " + groupName + " belongs to another mixer",
                   this);
        return nullptr;
    }
    // Groups and snapshots share one set of names, because both are found through the same
    // sub-asset id.
    if (FindSubAsset(groupName)) {
        Log::Error("Mixer " + Label() + " already has a group or snapshot named " + groupName, this);
        return nullptr;
    }
    // Without a parent, the first group gets -1 and becomes the master, and later ones get 0, the
    // master's index. The layout keeps an empty parent name for these, which a reload resolves in
    // the same way.
    int parentIndex = parent ? parent->index() : (m_groups.empty() ? -1 : 0);
    int index = static_cast<int>(m_groups.size());
    m_groups.emplace_back(new AudioMixerGroup(this, groupName, index, parentIndex));
    m_groups.back()->SetAssetId(assetId() + "#" + groupName);
    groupSettings.push_back({groupName, parent ? parent->name() : std::string()});
    // A new group joins the running state at its start-snapshot volume.
    float v = SnapshotVolume(index);
    // The three lists grow together with m_groups, since Blend indexes them by group. After a
    // transition m_target had no slot for this index when v was read, so v is 0 dB.
    m_from.push_back(v);
    m_target.push_back(v);
    m_blend.push_back(0.0f);
    return m_groups.back().get();
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(const std::string& snapshotName) {
    // Unlike group names, snapshot names may contain '/', as they take no part in paths.
    if (snapshotName.empty() || snapshotName.find('#') != std::string::npos) {
        Log::Error("Mixer " + Label() + ": a snapshot needs a name without '#'", this);
        return nullptr;
    }
    if (FindSubAsset(snapshotName)) {
        Log::Error("Mixer " + Label() + " already has a group or snapshot named " + snapshotName, this);
        return nullptr;
    }
    int index = static_cast<int>(m_snapshots.size());
    m_snapshots.emplace_back(new AudioMixerSnapshot(this, snapshotName, index));
    m_snapshots.back()->SetAssetId(assetId() + "#" + snapshotName);
    // Pushed together with the snapshot, so that its index also finds its layout entry in
    // RecordSnapshotVolume.
    snapshotSettings.push_back({snapshotName, {}});
    return m_snapshots.back().get();
}

void AudioMixer::RecordSnapshotVolume(int snapshot, const std::string& group, float decibels) {
    auto& volumes = snapshotSettings[static_cast<std::size_t>(snapshot)].volumes;
    // Replaces an existing entry, so that setting a volume repeatedly leaves one entry per group.
    for (AudioMixerSnapshotVolume& v : volumes)
        if (v.group == group) {
            v.volume = decibels;
            return;
        }
    volumes.push_back({group, decibels});
}

bool AudioMixer::ExposeParameter(const std::string& parameterName, AudioMixerGroup* group) {
    if (parameterName.empty() || FindExposed(parameterName)) {
        Log::Error("Mixer " + Label() + ": an exposed parameter needs a name of its own", this);
        return false;
    }
    if (!Owns(group)) {
        Log::Error("Mixer " + Label() + ": parameter " + parameterName + " needs a group of this mixer",
                   this);
        return false;
    }
    // One parameter per group: GroupVolume takes the first override it finds, so a second
    // parameter could be set without being heard.
    for (const Exposed& e : m_exposed)
        if (e.group == group->index()) {
            Log::Error(
                "Mixer " + Label() + ": the volume of " + group->name() + " is already exposed as " + e.name,
                this);
            return false;
        }
    m_exposed.push_back({parameterName, group->index(), false, 0.0f});
    exposedParameters.push_back({parameterName, group->name()});
    return true;
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& nameOrPath) const {
    // Group names cannot contain '/', so a slash marks a path for certain.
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

Asset* AudioMixer::FindSubAsset(std::string_view subName) const {
    for (const auto& g : m_groups)
        if (g->name() == subName) return g.get();
    for (const auto& s : m_snapshots)
        if (s->name() == subName) return s.get();
    return nullptr;
}

std::vector<std::string> AudioMixer::exposedParameterNames() const {
    std::vector<std::string> names;
    for (const Exposed& e : m_exposed)
        names.push_back(e.name);
    return names;
}

// --- mixer: exposed parameters ---

const AudioMixer::Exposed* AudioMixer::FindExposed(const std::string& parameterName) const {
    for (const Exposed& e : m_exposed)
        if (e.name == parameterName) return &e;
    return nullptr;
}

AudioMixer::Exposed* AudioMixer::FindExposed(const std::string& parameterName) {
    // Casting const away is sound here because this overload is called on a non-const mixer.
    return const_cast<Exposed*>(std::as_const(*this).FindExposed(parameterName));
}

bool AudioMixer::SetFloat(const std::string& parameterName, float value) {
    Exposed* e = FindExposed(parameterName);
    if (!e) return false;
    if (std::isnan(value)) {
        Log::Error("Mixer " + Label() + ": parameter " + parameterName + " cannot be set to NaN", this);
        return false;
    }
    // The override wins over snapshots in GroupVolume, so it holds through later transitions.
    e->overridden = true;
    e->value = ClampDecibels(value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameterName, float& value) const {
    const Exposed* e = FindExposed(parameterName);
    // For an unknown name, value is left as the caller passed it.
    if (!e) return false;
    value = e->overridden ? e->value : SnapshotVolume(e->group);
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameterName) {
    Exposed* e = FindExposed(parameterName);
    if (!e) return false;
    // Transitions keep running beneath an override, so the group goes to where the snapshot blend
    // stands now, not to where it was when the value was set.
    e->overridden = false;
    return true;
}

float AudioMixer::GroupVolume(int groupIndex) const {
    for (const Exposed& e : m_exposed)
        if (e.group == groupIndex && e.overridden) return e.value;
    return SnapshotVolume(groupIndex);
}

// --- mixer: snapshots ---

float AudioMixer::SnapshotVolume(int groupIndex) const {
    auto i = static_cast<std::size_t>(groupIndex);
    // Until the first transition the start snapshot is read live, so edits to it take effect at
    // once. With no snapshots, groups stay at 0 dB.
    if (m_followsStart) {
        const AudioMixerGroup* g = i < m_groups.size() ? m_groups[i].get() : nullptr;
        return g && !m_snapshots.empty() ? m_snapshots.front()->GetVolume(*g) : 0.0f;
    }
    if (i >= m_target.size()) return 0.0f;
    // The blend is linear in decibels, not in gain: from -20 to 0 dB, a quarter of the way is -15
    // dB.
    return m_transitioning ? Math::LerpUnclamped(m_from[i], m_target[i], Progress()) : m_target[i];
}

double AudioMixer::Now(AudioMixerUpdateMode mode) {
    const World* w = World::CurrentOrNull();
    if (!w) return std::numeric_limits<double>::infinity();
    return mode == AudioMixerUpdateMode::UnscaledTime ? w->clock().unscaledTime : w->clock().time;
}

float AudioMixer::Progress() const {
    if (!m_transitioning) return 1.0f;
    // Uses the mode stored at the start, so changing updateMode during a transition does not
    // compare times of two clocks.
    double elapsed = Now(m_transitionMode) - m_transitionStart;
    // m_duration is above zero whenever m_transitioning is set. Half a second into a two-second
    // transition gives 0.25.
    return static_cast<float>(std::clamp(elapsed / m_duration, 0.0, 1.0));
}

bool AudioMixer::isTransitioning() const {
    // No per-frame step clears m_transitioning when the time is up, so progress has to be checked
    // as well.
    return m_transitioning && Progress() < 1.0f;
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
    // Thrown before anything changes, so a running transition carries on.
    if (snapshots.size() != weights.size())
        throw ArgumentError("Every snapshot needs exactly one weight", "weights");
    std::size_t n = m_groups.size();
    // m_blend collects the weighted sums apart from the live volumes, which stay intact should no
    // snapshot turn out usable.
    std::fill(m_blend.begin(), m_blend.end(), 0.0f);
    float total = 0.0f;
    for (std::size_t k = 0; k < snapshots.size(); ++k) {
        const AudioMixerSnapshot* s = SnapshotOf(snapshots[k]);
        float w = weights[k];
        if (std::isnan(w)) {
            Log::Error("Mixer " + Label() + ": a snapshot weight of NaN counts as 0", this);
            continue;
        }
        // Comes before the null check, so a missing snapshot with zero weight passes without an
        // error.
        if (!(w > 0.0f)) continue;
        if (!s) {
            Log::Error("Mixer " + Label() + ": cannot blend a missing snapshot", this);
            continue;
        }
        if (s->audioMixer() != this) {
            Log::Error("Mixer " + Label() + ": cannot blend a snapshot of another mixer", this);
            continue;
        }
        // Refused snapshots add nothing to the total, so the remaining weights are still
        // normalised by their own sum.
        total += w;
        for (std::size_t i = 0; i < n; ++i)
            m_blend[i] += w * s->GetVolume(*m_groups[i]);
    }
    if (!(total > 0.0f)) return;
    // Where the mixer is now, before the new transition takes over.
    for (std::size_t i = 0; i < n; ++i)
        m_from[i] = SnapshotVolume(static_cast<int>(i));
    // Weights 1 and 3 on volumes of 0 and -20 dB give -60 / 4 = -15 dB. The loop above must finish
    // before m_target and the fields below change, because SnapshotVolume reads them.
    for (std::size_t i = 0; i < n; ++i)
        m_target[i] = m_blend[i] / total;
    m_followsStart = false;
    // A time of zero or less skips the interpolation, and m_target applies at once.
    m_transitioning = timeToReach > 0.0f;
    m_duration = timeToReach;
    m_transitionMode = updateMode;
    m_transitionStart = Now(updateMode);
}

}  // namespace Platform

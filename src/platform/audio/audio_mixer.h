#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/object.h"

namespace Platform {

class AudioMixer;

// The clock a mixer's snapshot transitions run on: scaled game time or real time.
enum class AudioMixerUpdateMode { Normal = 0, UnscaledTime = 1 };

// The layout of a mixer as content describes it.
struct AudioMixerGroupSettings {
    std::string name;
    std::string parent;  // the name of the group above; empty: under the master
};

struct AudioMixerExposedParameter {
    std::string name;
    std::string group;  // whose volume the parameter is
};

struct AudioMixerSnapshotVolume {
    std::string group;
    float volume = 0.0f;  // dB
};

struct AudioMixerSnapshotSettings {
    std::string name;
    std::vector<AudioMixerSnapshotVolume> volumes;  // groups not listed stay at 0 dB
};

// A bus of a mixer. Sources routed to a group are scaled by its volume and by every group above it.
// Part of its mixer's asset, with the id "MIXER#GROUP".
class AudioMixerGroup final : public Asset {
public:
    const std::string& name() const { return m_name; }
    // Names from the master down, separated by '/'.
    std::string Path() const;
    AudioMixer* audioMixer() const { return m_mixer; }
    AudioMixerGroup* parent() const;
    int index() const { return m_index; }
    // Current volume in dB: the snapshot blend, or the value set on its exposed parameter.
    float volume() const;
    // Linear gain of this group and every group above it.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, std::string name, int index, int parent)
        : m_mixer(mixer), m_name(std::move(name)), m_index(index), m_parent(parent) {}

    AudioMixer* m_mixer;
    std::string m_name;
    int m_index;
    int m_parent;  // -1 for the master
};

// A stored set of group volumes that the mixer can move to. Part of its mixer's asset, with the id
// "MIXER#SNAPSHOT".
class AudioMixerSnapshot final : public Asset {
public:
    const std::string& name() const { return m_name; }
    AudioMixer* audioMixer() const { return m_mixer; }
    // Volume of a group in this snapshot, in dB; 0 dB unless set.
    float GetVolume(const AudioMixerGroup& group) const;
    // Clamped to [-80, 20] dB. A NaN or a group of another mixer is refused with an error.
    bool SetVolume(const AudioMixerGroup& group, float decibels);
    // Moves the mixer to this snapshot over timeToReach seconds.
    void TransitionTo(float timeToReach);

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer* mixer, std::string name, int index)
        : m_mixer(mixer), m_name(std::move(name)), m_index(index) {}

    AudioMixer* m_mixer;
    std::string m_name;
    int m_index;
    std::vector<float> m_volumes;  // by group index
};

// A mixer asset: a tree of groups, named exposed parameters (group volumes in dB) and snapshots.
// A value set on an exposed parameter holds until it is cleared; snapshots drive the rest.
class AudioMixer : public Asset {
public:
    AudioMixerUpdateMode updateMode = AudioMixerUpdateMode::Normal;
    // The layout, as loaded; the builders below keep it up to date.
    std::vector<AudioMixerGroupSettings> groupSettings;
    std::vector<AudioMixerExposedParameter> exposedParameters;
    std::vector<AudioMixerSnapshotSettings> snapshotSettings;

    AudioMixer();
    ~AudioMixer() override;

    // Builds the groups, parameters and snapshots from the layout; what does not fit (a parent
    // or group that is not there, a name used twice) is left out with an error naming it.
    void OnAfterLoad() override;

    // The first group is the master; later groups without a parent go under the master. Returns
    // null (with an error) for an empty name, a name with '/' or '#', a name the mixer already
    // uses for a group or snapshot, or a parent of another mixer.
    AudioMixerGroup* AddGroup(const std::string& groupName, AudioMixerGroup* parent = nullptr);
    // The first snapshot is the start snapshot, which the mixer follows until a transition.
    AudioMixerSnapshot* AddSnapshot(const std::string& snapshotName);
    // Exposes a group's volume under a name. Returns false (with an error) for an empty or taken
    // name, a group of another mixer, or a group whose volume is already exposed.
    bool ExposeParameter(const std::string& parameterName, AudioMixerGroup* group);

    // By name or by path ("Master/SFX").
    AudioMixerGroup* FindGroup(const std::string& nameOrPath) const;
    AudioMixerSnapshot* FindSnapshot(const std::string& snapshotName) const;
    // A group or snapshot by name: what the part after '#' of a sub-asset id names.
    Asset* FindSubAsset(std::string_view subName) const override;
    AudioMixerGroup* master() const { return m_groups.empty() ? nullptr : m_groups.front().get(); }
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return m_groups; }
    const std::vector<std::unique_ptr<AudioMixerSnapshot>>& snapshots() const { return m_snapshots; }
    std::vector<std::string> exposedParameterNames() const;

    // Exposed parameters by name, in dB. Set and Clear return false for an unknown name (and Set
    // for a NaN, with an error); values are clamped to [-80, 20] dB. Get reads the current value.
    bool SetFloat(const std::string& parameterName, float value);
    bool GetFloat(const std::string& parameterName, float& value) const;
    bool ClearFloat(const std::string& parameterName);

    // Moves to the blend of the snapshots, each group's volume weighted by the weights (normalised
    // by their sum), over timeToReach seconds (at once for 0). Negative and NaN weights count as 0;
    // when they sum to 0 nothing changes. Throws ArgumentError when the lists differ in length.
    void TransitionToSnapshots(std::span<AudioMixerSnapshot* const> snapshots, std::span<const float> weights,
                               float timeToReach);
    void TransitionToSnapshots(std::span<const Ref<AudioMixerSnapshot>> snapshots,
                               std::span<const float> weights, float timeToReach);
    // A transition runs on the current world's clock, so it needs no per-frame work; without a
    // world it completes at once.
    bool isTransitioning() const;

    // Current volume of a group in dB, before any exposed override.
    float SnapshotVolume(int groupIndex) const;
    float GroupVolume(int groupIndex) const;

private:
    friend class AudioMixerSnapshot;
    struct Exposed {
        std::string name;
        int group = 0;
        bool overridden = false;
        float value = 0.0f;
    };
    const Exposed* FindExposed(const std::string& parameterName) const;
    Exposed* FindExposed(const std::string& parameterName);
    bool Owns(const AudioMixerGroup* group) const;
    std::string Label() const;
    void RecordSnapshotVolume(int snapshot, const std::string& group, float decibels);
    static double Now(AudioMixerUpdateMode mode);
    float Progress() const;
    template <class List>
    void Blend(const List& snapshots, std::span<const float> weights, float timeToReach);

    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
    std::vector<Exposed> m_exposed;
    std::vector<float> m_from, m_target, m_blend;  // by group index, in dB
    bool m_followsStart = true;                    // no transition yet: the start snapshot rules
    bool m_transitioning = false;
    AudioMixerUpdateMode m_transitionMode = AudioMixerUpdateMode::Normal;
    double m_transitionStart = 0.0;
    float m_duration = 0.0f;
};

}  // namespace Platform

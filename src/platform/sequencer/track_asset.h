#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/type_info.h"
#include "platform/sequencer/cutscene_behaviour.h"
#include "platform/sequencer/cutscene_clip.h"
#include "platform/sequencer/exposed_reference.h"

namespace Platform {

// A track of a cutscene: clips of one kind on a time line, mixed by one mixer behaviour, and the
// kind of scene object the director binds to it (none for tracks that work on their own).
class TrackAsset : public Asset {
public:
    std::string name;
    bool muted = false;  // a muted track is left out of the graph

    std::string DisplayName() const override { return name.empty() ? assetId() : name; }

    virtual std::size_t clipCount() const = 0;
    virtual const CutsceneClip& clipAt(std::size_t index) const = 0;
    virtual ClipCaps clipCaps() const = 0;
    // The registered name of the bound object's type, or null when the track binds nothing.
    virtual const char* bindingTypeName() const { return nullptr; }
    // The binding taken as the track's bound type: itself, or that component on its object.
    virtual Object* ResolveBinding(Object* /*binding*/) const { return nullptr; }

    // The track's mixer, with one input per clip.
    virtual std::unique_ptr<MixerBehaviour> CreateTrackMixer(const GraphContext& context, int inputCount) = 0;
    // The behaviour of clip `index`, with the clip's exposed references resolved into it.
    virtual std::unique_ptr<CutsceneBehaviour> CreateClipBehaviour(
        std::size_t index, const GraphContext& context, const IExposedPropertyTable& references) = 0;
};

// A clip kind whose settings are a behaviour record copied into each clip's behaviour when the
// graph is built. Kinds with exposed references derive from it and resolve them in their own
// CreateBehaviour.
template <class TBehaviour, ClipCaps Caps>
struct TemplateClip : CutsceneClip {
    static constexpr ClipCaps k_ClipCaps = Caps;
    TBehaviour templateBehaviour;

    std::unique_ptr<CutsceneBehaviour> CreateBehaviour(const IExposedPropertyTable& /*references*/) const {
        return std::make_unique<TBehaviour>(templateBehaviour);
    }
};

// A track of clips of type TClip mixed by TMixer, bound to a TBinding (void: nothing). TClip
// derives from CutsceneClip, has `static constexpr ClipCaps k_ClipCaps` and
// `std::unique_ptr<CutsceneBehaviour> CreateBehaviour(const IExposedPropertyTable&) const`.
template <class TClip, class TMixer, class TBinding = void>
class TrackOf : public TrackAsset {
public:
    using Clip = TClip;
    using Mixer = TMixer;

    std::vector<TClip> clips;

    std::size_t clipCount() const override { return clips.size(); }
    const CutsceneClip& clipAt(std::size_t index) const override { return clips[index]; }
    ClipCaps clipCaps() const override { return TClip::k_ClipCaps; }
    const char* bindingTypeName() const override {
        if constexpr (std::is_void_v<TBinding>)
            return nullptr;
        else
            return TypeStorage<TBinding>().name.c_str();
    }
    Object* ResolveBinding(Object* binding) const override {
        if constexpr (std::is_void_v<TBinding>) {
            (void)binding;
            return nullptr;
        } else {
            return ObjectAs<TBinding>(binding);
        }
    }

    std::unique_ptr<MixerBehaviour> CreateTrackMixer(const GraphContext& context, int inputCount) override {
        auto mixer = std::make_unique<TMixer>();
        OnCreateMixer(*mixer, context, inputCount);
        return mixer;
    }
    std::unique_ptr<CutsceneBehaviour> CreateClipBehaviour(std::size_t index, const GraphContext& /*context*/,
                                                           const IExposedPropertyTable& references) override {
        return clips[index].CreateBehaviour(references);
    }

protected:
    // Tracks whose mixer needs more than its inputs set it up here.
    virtual void OnCreateMixer(TMixer& /*mixer*/, const GraphContext& /*context*/, int /*inputCount*/) {}
};

}  // namespace Platform

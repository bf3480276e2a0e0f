#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sequencer/track_asset.h"

namespace Rampart {

enum class TimeMachineAction { Marker = 0, JumpToTime = 1, JumpToMarker = 2, Pause = 3 };
enum class TimeMachineCondition { Always = 0, Never = 1 };

class TimeMachineBehaviour : public Platform::CutsceneBehaviour {
public:
    TimeMachineAction action = TimeMachineAction::Marker;
    TimeMachineCondition condition = TimeMachineCondition::Always;
    std::string markerToJumpTo;
    std::string markerLabel;
    float timeToJumpTo = 0.0f;
    bool clipExecuted = false;  // kept for content; nothing reads it

    bool ConditionMet() const { return condition == TimeMachineCondition::Always; }
};

// Marks a point of the cutscene, or jumps the director to a time or a marker, or pauses it.
struct TimeMachineClip : Platform::CutsceneClip {
    static constexpr Platform::ClipCaps k_ClipCaps = Platform::ClipCaps::None;
    TimeMachineAction action = TimeMachineAction::Marker;
    TimeMachineCondition condition = TimeMachineCondition::Always;
    std::string markerToJumpTo;
    std::string markerLabel;
    float timeToJumpTo = 0.0f;

    std::unique_ptr<Platform::CutsceneBehaviour> CreateBehaviour(
        const Platform::IExposedPropertyTable&) const;
    // The clip's name on the time line: "● label", "↩ 2.5", "↩︎  label" or "||".
    std::string DisplayNameForAction() const;
};

// Acts on the director that plays the graph. A jump clip that stays active jumps on every frame,
// so a jump back to an earlier marker loops that stretch while its condition holds.
class TimeMachineMixerBehaviour : public Platform::MixerOf<TimeMachineBehaviour> {
public:
    // Marker label to the start of the first marker clip with that label.
    std::map<std::string, double, std::less<>> markerClips;

    void ProcessFrame(const Platform::FrameData& frame) override;
};

class TimeMachineTrack : public Platform::TrackOf<TimeMachineClip, TimeMachineMixerBehaviour> {
protected:
    void OnCreateMixer(TimeMachineMixerBehaviour& mixer, const Platform::GraphContext& context,
                       int inputCount) override;
};

}  // namespace Rampart

/*
 * Lets clips steer the director that plays them. Creating the mixer renames the clips after their
 * actions and fills the mixer's table of marker starts, which must happen before frames run
 * because jumps to a marker look their target up there. On each frame every input with a weight
 * above zero acts according to its action; marker clips do nothing then, as their start is already
 * in the table.
 */
#include "cutscenes/time_machine_track.h"

#include <charconv>

#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/sequencer/cutscene_director.h"

namespace Rampart {

namespace {
std::string ShortestText(float value) {
    char buffer[32];
    // Without a format, to_chars gives the shortest digits that read back as the same float, so
    // 2.5 becomes "2.5". It writes no terminator, hence the end is taken from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::unique_ptr<Platform::CutsceneBehaviour> TimeMachineClip::CreateBehaviour(
    const Platform::IExposedPropertyTable&) const {
    // The behaviour gets copies, so later edits to the clip don't reach a behaviour already made.
    auto b = std::make_unique<TimeMachineBehaviour>();
    b->action = action;
    b->condition = condition;
    b->markerToJumpTo = markerToJumpTo;
    b->markerLabel = markerLabel;
    b->timeToJumpTo = timeToJumpTo;
    return b;
}

std::string TimeMachineClip::DisplayNameForAction() const {
    switch (action) {
        case TimeMachineAction::Marker:
            return "\u25CF " + markerLabel;
        case TimeMachineAction::JumpToTime:
            return "\u21A9 " + ShortestText(timeToJumpTo);
        case TimeMachineAction::JumpToMarker:
            return "\u21A9\uFE0E  " + markerToJumpTo;
        case TimeMachineAction::Pause:
            return "||";
    }
    // Reached only for a value outside the enum, which leaves the clip's name as it was.
    return displayName;
}

void TimeMachineTrack::OnCreateMixer(TimeMachineMixerBehaviour& mixer, const Platform::GraphContext&, int) {
    mixer.markerClips.clear();
    for (TimeMachineClip& clip : clips) {
        clip.displayName = clip.DisplayNameForAction();
        // try_emplace doesn't overwrite: two markers "A", listed with starts 2 and 5, leave 2 in
        // the table.
        if (clip.action == TimeMachineAction::Marker)
            mixer.markerClips.try_emplace(clip.markerLabel, clip.start);
    }
}

void TimeMachineMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    Platform::CutsceneDirector* director = frame.director;
    if (!director) return;
    // The loop goes on after a jump, so when two jump clips are active the later input sets the
    // time last.
    for (const Platform::MixerInput& input : frame.inputs) {
        if (!(input.weight > 0.0f)) continue;
        const TimeMachineBehaviour& b = Behaviour(input);
        switch (b.action) {
            case TimeMachineAction::JumpToTime:
                if (b.ConditionMet()) director->SetTime(b.timeToJumpTo);
                break;
            case TimeMachineAction::JumpToMarker:
                if (b.ConditionMet()) {
                    const auto it = markerClips.find(b.markerToJumpTo);
                    // An unknown label is an error, but it shows only when the jump is due, not
                    // when the graph is built.
                    if (it == markerClips.end())
                        throw Platform::KeyNotFoundError("The given key '" + b.markerToJumpTo +
                                                         "' was not present in the dictionary.");
                    director->SetTime(it->second);
                }
                break;
            case TimeMachineAction::Pause:
                Platform::Log::Info("Pause");
                director->Pause();
                break;
            case TimeMachineAction::Marker:
                break;
        }
    }
}

}  // namespace Rampart

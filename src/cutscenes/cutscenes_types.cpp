// Registration of the cutscene tracks, their clips and clip settings, and the trigger zone.

#include "cutscenes/audio_snapshot_track.h"
#include "cutscenes/cutscene_script_control_track.h"
#include "cutscenes/light_control_track.h"
#include "cutscenes/material_switcher_track.h"
#include "cutscenes/pathfinder_control_track.h"
#include "cutscenes/scene_reloader_track.h"
#include "cutscenes/screen_fader_track.h"
#include "cutscenes/set_location_track.h"
#include "cutscenes/stand_in_rider.h"
#include "cutscenes/standard_material_emission_track.h"
#include "cutscenes/text_switcher_track.h"
#include "cutscenes/time_dilation_track.h"
#include "cutscenes/time_machine_track.h"
#include "cutscenes/timeline_trigger_zone.h"
#include "cutscenes/transform_tween_track.h"
#include "platform/scene/reflection.h"

// Every clip's settings are its "template"; clips that refer to scene objects name them by the
// director's exposed references.

PLATFORM_REFLECT(Rampart::AudioPlayMode) {
    // Self is the type named in the macro. PlayAudio takes over a source that is busy with another
    // clip, PlayAudioIfNotPlaying leaves a busy source alone, and DontPlayAudio starts nothing.
    type.Value("PlayAudio", Self::PlayAudio)
        .Value("DontPlayAudio", Self::DontPlayAudio)
        .Value("PlayAudioIfNotPlaying", Self::PlayAudioIfNotPlaying);
}
PLATFORM_REFLECT(Rampart::AudioSnapshotBehaviour) {
    // audioSource is left out because AudioSnapshotClip::CreateBehaviour fills it in for each
    // behaviour, and m_IsPlaying because it is run-time state.
    type.Field("audioClip", &Self::audioClip)
        .Field("snapshot", &Self::snapshot)
        .Field("volume", &Self::volume)
        .Field("weightedVolume", &Self::weightedVolume)
        .Field("audioPlayMode", &Self::audioPlayMode);
}
PLATFORM_REFLECT(Rampart::AudioSnapshotClip) {
    // This audioSource is the exposed reference, not the resolved source. CreateBehaviour copies
    // the template first and then sets the source on the copy.
    type.Base<Platform::CutsceneClip>()
        .Field("audioSource", &Self::audioSource)
        .Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::AudioSnapshotTrack) {
    // The class body is empty and clips is inherited, yet it is registered on the concrete track,
    // since Base names only TrackAsset. The other tracks below follow the same pattern.
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::CutsceneScriptControlBehaviour) {
    // The behaviour's playerInput is not registered: the clip resolves it. playerInputEnabled
    // starts as false, so a clip left at its default takes control away.
    type.Field("playerInputEnabled", &Self::playerInputEnabled).Field("useRootMotion", &Self::useRootMotion);
}
PLATFORM_REFLECT(Rampart::CutsceneScriptControlClip) {
    type.Base<Platform::CutsceneClip>()
        .Field("playerInput", &Self::playerInput)
        .Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::CutsceneScriptControlTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::MaterialIndexPair) {
    // The index counts from 0 and must be below the renderer's slot count: with 3 slots, 0 to 2
    // are valid, and a 3 makes SetMaterials fail for the whole clip.
    type.Field("replacementMaterial", &Self::replacementMaterial)
        .Field("materialIndexToReplace", &Self::materialIndexToReplace);
}
PLATFORM_REFLECT(Rampart::MaterialSwitcherBehaviour) {
    // Only the pairs are settings. The materials and setupCorrectly members are filled in by
    // SetMaterials from the bound renderer, so they are not registered.
    type.Field("materialIndexPairs", &Self::materialIndexPairs);
}
PLATFORM_REFLECT(Rampart::MaterialSwitcherClip) {
    type.Base<Platform::CutsceneClip>().Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::MaterialSwitcherTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::SceneReloaderClip) {
    // Registers no settings of its own, not even a template.
    type.Base<Platform::CutsceneClip>();
}
PLATFORM_REFLECT(Rampart::SceneReloaderTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::SetLocationBehaviour) {
    // The pose is registered as plain values in the template, so the clip below needs no reference
    // to a scene object.
    type.Field("position", &Self::position).Field("eulerAngles", &Self::eulerAngles);
}
PLATFORM_REFLECT(Rampart::SetLocationClip) {
    type.Base<Platform::CutsceneClip>().Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::SetLocationTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::TimeMachineAction) {
    type.Value("Marker", Self::Marker)
        .Value("JumpToTime", Self::JumpToTime)
        .Value("JumpToMarker", Self::JumpToMarker)
        .Value("Pause", Self::Pause);
}
PLATFORM_REFLECT(Rampart::TimeMachineCondition) {
    type.Value("Always", Self::Always).Value("Never", Self::Never);
}
PLATFORM_REFLECT(Rampart::TimeMachineClip) {
    // These settings are registered on the clip itself, with no template entry, unlike most clips
    // here.
    type.Base<Platform::CutsceneClip>()
        .Field("action", &Self::action)
        .Field("condition", &Self::condition)
        .Field("markerToJumpTo", &Self::markerToJumpTo)
        .Field("markerLabel", &Self::markerLabel)
        .Field("timeToJumpTo", &Self::timeToJumpTo);
}
PLATFORM_REFLECT(Rampart::TimeMachineTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::PathfinderControlClip) {
    // No template entry is needed: the behaviour holds just the resolved destination and the
    // destinationSet flag, and both are set at run time.
    type.Base<Platform::CutsceneClip>().Field("destination", &Self::destination);
}
PLATFORM_REFLECT(Rampart::PathfinderControlTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::LightControlBehaviour) {
    // These are the four values LightControlMixerBehaviour blends. Another light property would
    // need an entry here and also its part in the mixer's first-frame capture, weighted sum and
    // restore.
    type.Field("color", &Self::color)
        .Field("intensity", &Self::intensity)
        .Field("bounceIntensity", &Self::bounceIntensity)
        .Field("range", &Self::range);
}
PLATFORM_REFLECT(Rampart::LightControlClip) {
    // templateBehaviour is inherited from TemplateClip, but its registered name is "template"; the
    // other clips with a template use the same name.
    type.Base<Platform::CutsceneClip>().Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::LightControlTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::ScreenFaderBehaviour) {
    type.Field("color", &Self::color);
}
PLATFORM_REFLECT(Rampart::ScreenFaderClip) {
    type.Base<Platform::CutsceneClip>().Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::ScreenFaderTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::StandardMaterialEmissionBehaviour) {
    type.Field("materialIndex", &Self::materialIndex).Field("color", &Self::color);
}
PLATFORM_REFLECT(Rampart::StandardMaterialEmissionClip) {
    type.Base<Platform::CutsceneClip>().Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::StandardMaterialEmissionTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::TextSwitcherBehaviour) {
    type.Field("color", &Self::color).Field("fontSize", &Self::fontSize).Field("text", &Self::text);
}
PLATFORM_REFLECT(Rampart::TextSwitcherClip) {
    type.Base<Platform::CutsceneClip>().Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::TextSwitcherTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::TimeDilationBehaviour) {
    type.Field("timeScale", &Self::timeScale);
}
PLATFORM_REFLECT(Rampart::TimeDilationClip) {
    type.Base<Platform::CutsceneClip>().Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::TimeDilationTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::TweenType) {
    type.Value("Linear", Self::Linear)
        .Value("Deceleration", Self::Deceleration)
        .Value("Harmonic", Self::Harmonic)
        .Value("Custom", Self::Custom);
}
PLATFORM_REFLECT(Rampart::TransformTweenBehaviour) {
    // The settings of the movement are in the behaviour, while the two locations are registered on
    // the clip.
    type.Field("tweenPosition", &Self::tweenPosition)
        .Field("tweenRotation", &Self::tweenRotation)
        .Field("tweenType", &Self::tweenType)
        .Field("customStartingSpeed", &Self::customStartingSpeed)
        .Field("customEndingSpeed", &Self::customEndingSpeed);
}
PLATFORM_REFLECT(Rampart::TransformTweenClip) {
    // Both locations sit beside the template rather than in it, in the same way as audioSource in
    // AudioSnapshotClip.
    type.Base<Platform::CutsceneClip>()
        .Field("startLocation", &Self::startLocation)
        .Field("endLocation", &Self::endLocation)
        .Field("template", &Self::templateBehaviour);
}
PLATFORM_REFLECT(Rampart::TransformTweenTrack) {
    type.Base<Platform::TrackAsset>().Field("clips", &Self::clips);
}

PLATFORM_REFLECT(Rampart::TriggerType) {
    type.Value("Once", Self::Once).Value("Everytime", Self::Everytime);
}
PLATFORM_REFLECT(Rampart::TimelineTriggerZone) {
    // FinishInvoke is registered as a method, so it can be found by this name through reflection;
    // renaming the C++ function alone does not change the name.
    type.Field("triggeringObject", &Self::triggeringObject)
        .Field("director", &Self::director)
        .Field("triggerType", &Self::triggerType)
        .Field("OnDirectorPlay", &Self::OnDirectorPlay)
        .Field("OnDirectorFinish", &Self::OnDirectorFinish)
        .Method("FinishInvoke", &Self::FinishInvoke);
}

PLATFORM_REFLECT(Rampart::StandInRider) {
    // Only the two speeds are registered; the distance ridden, which the intro autoplayer reads
    // through distanceRidden(), is not.
    type.Field("speed", &Self::speed).Field("turnSpeed", &Self::turnSpeed);
}

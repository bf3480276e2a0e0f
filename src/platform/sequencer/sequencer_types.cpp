// Registration of the sequencer's types: cutscene assets and tracks, clip placement, exposed
// references and the director.

#include "platform/scene/reflection.h"
#include "platform/sequencer/cutscene_asset.h"
#include "platform/sequencer/cutscene_clip.h"
#include "platform/sequencer/cutscene_director.h"
#include "platform/sequencer/exposed_reference.h"
#include "platform/sequencer/track_asset.h"

// The text names stand apart from the enumerators, so renaming an enumerator leaves the registered
// name as it was.
PLATFORM_REFLECT(Platform::ClipExtrapolation) {
    type.Value("None", Self::None)
        .Value("Hold", Self::Hold)
        .Value("Loop", Self::Loop)
        .Value("PingPong", Self::PingPong)
        .Value("Continue", Self::Continue);
}

// Holds the authored values only. The effective blends and extrapolation ranges are worked out by
// BuildClipSpans at each graph build and are no part of the clip.
PLATFORM_REFLECT(Platform::CutsceneClip) {
    type.Field("displayName", &Self::displayName)
        .Field("start", &Self::start)
        .Field("duration", &Self::duration)
        .Field("blendIn", &Self::blendIn)
        .Field("blendOut", &Self::blendOut)
        .Field("preExtrapolation", &Self::preExtrapolation)
        .Field("postExtrapolation", &Self::postExtrapolation);
}

// The name must equal an ExposedReferenceValue name exactly, case included, or the lookup yields
// null.
PLATFORM_REFLECT(Platform::ExposedReference) {
    type.Field("exposedName", &Self::exposedName);
}

// Marked abstract because the class has pure virtual methods and cannot be created itself;
// concrete tracks supply the clips.
PLATFORM_REFLECT(Platform::TrackAsset) {
    type.Abstract().Field("name", &Self::name).Field("muted", &Self::muted);
}

PLATFORM_REFLECT(Platform::CutsceneDurationMode) {
    type.Value("BasedOnClips", Self::BasedOnClips).Value("FixedLength", Self::FixedLength);
}

PLATFORM_REFLECT(Platform::CutsceneAsset) {
    type.Field("tracks", &Self::tracks)
        .Field("durationMode", &Self::durationMode)
        .Field("fixedDuration", &Self::fixedDuration);
}

// None is 2 and Hold is 0 here, while ClipExtrapolation has None as 0 and Hold as 1, so numbers
// cannot be carried from one enum to the other.
PLATFORM_REFLECT(Platform::DirectorWrapMode) {
    type.Value("Hold", Self::Hold).Value("Loop", Self::Loop).Value("None", Self::None);
}

PLATFORM_REFLECT(Platform::DirectorUpdateMode) {
    type.Value("GameTime", Self::GameTime)
        .Value("UnscaledGameTime", Self::UnscaledGameTime)
        .Value("Manual", Self::Manual);
}

// If several entries name the same track, GetGenericBinding returns the first, while
// SetGenericBinding updates them all.
PLATFORM_REFLECT(Platform::DirectorBinding) {
    type.Field("track", &Self::track).Field("target", &Self::target);
}

PLATFORM_REFLECT(Platform::ExposedReferenceValue) {
    type.Field("name", &Self::name).Field("value", &Self::value);
}

// The fields are settings; current time, play state and graph are run-time values and stay out.
// The listed methods take no arguments and return nothing.
PLATFORM_REFLECT(Platform::CutsceneDirector) {
    type.Field("cutscene", &Self::cutscene)
        .Field("playOnAwake", &Self::playOnAwake)
        .Field("extrapolationMode", &Self::extrapolationMode)
        .Field("timeUpdateMode", &Self::timeUpdateMode)
        .Field("initialTime", &Self::initialTime)
        .Field("bindings", &Self::bindings)
        .Field("exposedReferences", &Self::exposedReferences)
        .Method("Play", &Self::Play)
        .Method("Pause", &Self::Pause)
        .Method("Resume", &Self::Resume)
        .Method("Stop", &Self::Stop)
        .Method("Evaluate", &Self::Evaluate);
}

// Registration of the synthesiser's types.

#include "platform/scene/reflection.h"
#include "sfx/synth_layer.h"
#include "sfx/tone_synth.h"

// The registered names follow OscType from 0 to 6 and are spelt like the table the recipe reader
// uses, so a new shape has to be entered in both places.
PLATFORM_REFLECT(Tonekit::OscType) {
    type.Value("Sin", Self::Sin)
        .Value("Tan", Self::Tan)
        .Value("Square", Self::Square)
        .Value("Saw", Self::Saw)
        .Value("Triangle", Self::Triangle)
        .Value("PWM", Self::PWM)
        .Value("Random", Self::Random);
}

// These names also appear in the recipe reader's own table; a filter added here alone would be
// refused in a recipe.
PLATFORM_REFLECT(Tonekit::FilterType) {
    type.Value("PassThru", Self::PassThru)
        .Value("Highpass", Self::Highpass)
        .Value("Lowpass", Self::Lowpass)
        .Value("Bandpass", Self::Bandpass)
        .Value("Bandstop", Self::Bandstop)
        .Value("Allpass", Self::Allpass);
}

// The recipe of a layer; its phase, time and filter and limiter histories are run-time state.
PLATFORM_REFLECT(Tonekit::SynthLayer) {
    // Each registered field has a counterpart of the same name in a recipe's layer object.
    type.Field("oscType", &Self::oscType)
        .Field("oscillatorFrequency", &Self::oscillatorFrequency)
        .Field("volumeEnvelope", &Self::volumeEnvelope)
        .Field("filterType", &Self::filterType)
        .Field("cutoffEnvelope", &Self::cutoffEnvelope)
        .Field("resonanceEnvelope", &Self::resonanceEnvelope);
}

// The clip cache is static and belongs to no single synth, so it has no entry here.
PLATFORM_REFLECT(Tonekit::ToneSynth) {
    type.Field("fxName", &Self::fxName)
        .Field("duration", &Self::duration)
        .Field("playOnStart", &Self::playOnStart)
        .Field("layers", &Self::layers)
        .Field("audio", &Self::audio)
        .Method("Init", &Self::Init)
        .Method("Play", &Self::Play);
}

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sfx/synth_layer.h"

namespace Tonekit {

// A recipe that does not describe an effect; what() starts with the path of the field at fault
// ("layers[1].filterType: ...").
class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& field, const std::string& problem)
        : std::runtime_error(field + ": " + problem), m_field(field) {}
    const std::string& field() const { return m_field; }

private:
    std::string m_field;
};

// What a ToneSynth is configured with.
struct SynthRecipe {
    std::string fxName;
    float duration = 5.0f;
    bool playOnStart = true;
    std::vector<SynthLayer> layers;
};

// Reads a recipe: an object with `fxName`, `duration`, `playOnStart` and `layers` (each layer with
// `oscType`, `oscillatorFrequency`, `volumeEnvelope`, `filterType`, `cutoffEnvelope`,
// `resonanceEnvelope`), or a ToneSynth component entry of a scene file holding the same. Missing
// fields keep their defaults; enums are names or numbers; a curve is a number (a constant) or a list
// of keys {"time", "value", "inTangent", "outTangent"}. Unknown fields and wrong kinds throw
// RecipeError.
SynthRecipe ReadSynthRecipe(const nlohmann::json& recipe);

}  // namespace Tonekit

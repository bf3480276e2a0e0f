/*
 * Checks how recipe JSON becomes a SynthRecipe and how faults in it are reported. Good input is
 * compared field by field, including the defaults of fields left out. Faulty text goes through
 * ParseRecipeText and then ReadSynthRecipe, and whichever of them refuses it must throw a
 * RecipeError carrying the path of the field. The last test reads one text with both the recipe
 * reader and the content reader and expects equal results.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/json_reader.h"
#include "platform/scene/type_registry.h"
#include "sfx/synth_recipe.h"
#include "sfx/tone_synth.h"

namespace {

using nlohmann::json;
using Tonekit::FilterType;
using Tonekit::OscType;
using Tonekit::ReadSynthRecipe;

TEST(SynthRecipe, ReadsEveryField) {
    // Covers the different spellings a field may have: an oscillator type by name or by number,
    // and a curve as a list of keys or as one plain number that holds throughout.
    json j = json::parse(R"({
        "type": "ToneSynth", "fxName": "laser", "duration": 0.75, "playOnStart": false,
        "layers": [
            {"oscType": "Saw", "filterType": "Lowpass",
             "oscillatorFrequency": [{"time": 0, "value": 880}, {"time": 6.2831855, "value": 220, "inTangent": -3}],
             "volumeEnvelope": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
             "cutoffEnvelope": 2000, "resonanceEnvelope": 0.7},
            {"oscType": 6}
        ]})");
    Tonekit::SynthRecipe r = ReadSynthRecipe(j);
    EXPECT_EQ(r.fxName, "laser");
    EXPECT_FLOAT_EQ(r.duration, 0.75f);
    EXPECT_FALSE(r.playOnStart);
    ASSERT_EQ(r.layers.size(), 2u);
    EXPECT_EQ(r.layers[0].oscType, OscType::Saw);
    EXPECT_EQ(r.layers[0].filterType, FilterType::Lowpass);
    // Asserted before keys()[1] is read, so a short curve stops the test instead of being indexed
    // past its end.
    ASSERT_EQ(r.layers[0].oscillatorFrequency.length(), 2);
    EXPECT_FLOAT_EQ(r.layers[0].oscillatorFrequency.keys()[1].inTangent, -3.0f);
    EXPECT_FLOAT_EQ(r.layers[0].volumeEnvelope.Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(r.layers[0].cutoffEnvelope.Evaluate(0.5f), 2000.0f);
    EXPECT_EQ(r.layers[1].oscType, OscType::Random);
    EXPECT_FLOAT_EQ(r.layers[1].oscillatorFrequency.Evaluate(3.0f), 440.0f);  // defaults stay

    // An empty object is a valid recipe: five seconds long, with no layers.
    Tonekit::SynthRecipe bare = ReadSynthRecipe(json::object());
    EXPECT_FLOAT_EQ(bare.duration, 5.0f);
    EXPECT_TRUE(bare.layers.empty());
}

// Text to recipe, as the render command reads a file: bad JSON, numbers out of range and recipes
// beyond the limits all name the field.
TEST(SynthRecipe, ErrorsNameTheField) {
    struct Case {
        std::string recipe;
        std::string field;
    };
    // Joins n copies of item with commas and puts none before the first, so the result fits
    // between JSON brackets.
    auto repeat = [](const std::string& item, std::size_t n) {
        std::string list;
        for (std::size_t i = 0; i < n; ++i)
            list += (i ? "," : "") + item;
        return list;
    };
    // Paths count from zero, so layers[1] is the second layer. Text that breaks off names the
    // field it had reached, a misspelt or unknown name is reported as itself, and a fault in the
    // document as a whole is called recipe. Nine layers at 300 seconds are refused on the layers
    // field, one more than the accepted recipe after the loop.
    const Case cases[] = {
        {R"({"duration": 1e400})", "duration"},
        {R"({"layers": [{}, {"volumeEnvelope": [{"time": 0, "value": -1e999}]}]})",
         "layers[1].volumeEnvelope[0].value"},
        {R"({"layers": [{}, {"oscType": "Sin",)", "layers[1].oscType"},
        {R"({"fxName": "a" "b"})", "fxName"},
        {"", "recipe"},
        {R"({"layers": [)" + repeat("{}", 100000) + "]}", "layers"},
        {R"({"layers": [{"volumeEnvelope": [)" + repeat(R"({"time": 0, "value": 1})", 1025) + "]}]}",
         "layers[0].volumeEnvelope"},
        {R"({"duration": 300, "layers": [)" + repeat("{}", 9) + "]}", "layers"},
        {R"([1, 2])", "recipe"},
        {R"({"duration": "long"})", "duration"},
        {R"({"duration": -1})", "duration"},
        {R"({"duration": 1e9})", "duration"},
        {R"({"layer": []})", "layer"},
        {R"({"type": "Synth"})", "type"},
        {R"({"layers": {}})", "layers"},
        {R"({"layers": [{}, {"oscType": "Sine"}]})", "layers[1].oscType"},
        {R"({"layers": [{"filterType": 9}]})", "layers[0].filterType"},
        {R"({"layers": [{"filterType": true}]})", "layers[0].filterType"},
        {R"({"layers": [{"volumeEnvelope": []}]})", "layers[0].volumeEnvelope"},
        {R"({"layers": [{"cutoffEnvelope": [{"time": 0}]}]})", "layers[0].cutoffEnvelope[0].value"},
        {R"({"layers": [{"cutoffEnvelope": [{"time": 0, "value": 1, "weight": 2}]}]})",
         "layers[0].cutoffEnvelope[0].weight"},
        {R"({"layers": [{"gain": 2}]})", "layers[0].gain"},
        {R"({"layers": ["Sin"]})", "layers[0]"},
    };
    for (const Case& c : cases) {
        // Some recipes run to hundreds of thousands of characters, so the trace shows the first
        // 80.
        SCOPED_TRACE(c.recipe.substr(0, 80));
        try {
            ReadSynthRecipe(Tonekit::ParseRecipeText(c.recipe));
            // Reached only when neither call threw. An exception of another type isn't caught here
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const Tonekit::RecipeError& e) {
            EXPECT_EQ(e.field(), c.field);
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with the field and a colon.
            EXPECT_EQ(std::string(e.what()).rfind(c.field + ": ", 0), 0u) << e.what();
        }
    }
    // The other side of the limit: the same duration with eight layers must still be read, so the
    // refusal of nine can't come from the duration alone.
    EXPECT_EQ(
        ReadSynthRecipe(Tonekit::ParseRecipeText(R"({"duration": 300, "layers": [)" + repeat("{}", 8) + "]}"))
            .layers.size(),
        8u)
        << "the largest recipe allowed";
}

}  // namespace

namespace {

// A recipe file is the JSON of a ToneSynth in content: both readers take it alike.
TEST(SynthRecipe, ReadsLikeAToneSynthInContent) {
    const char* text = R"({
        "fxName": "laser", "duration": 0.75, "playOnStart": false,
        "layers": [{"oscType": "Saw", "filterType": "Bandpass",
                    "oscillatorFrequency": [{"time": 0, "value": 880}, {"time": 6.2831855, "value": 220}],
                    "cutoffEnvelope": [{"time": 0, "value": 2000, "inTangent": 0, "outTangent": -50}]}]})";
    Tonekit::SynthRecipe recipe = ReadSynthRecipe(json::parse(text));
    Tonekit::ToneSynth synth;
    std::vector<Platform::ContentError> errors;
    // The content reader collects its errors in the vector instead of throwing as the recipe
    // reader does.
    Platform::ReadContext ctx(errors);
    Platform::ReadFields(ctx, *Platform::TypeRegistry::Find<Tonekit::ToneSynth>(), &synth, json::parse(text));
    // errors[0] is evaluated only when the assertion fails, and then the vector has at least one
    // entry.
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    EXPECT_EQ(synth.fxName, recipe.fxName);
    // Exact comparison is right here, since both readers turn the same text into a float.
    EXPECT_EQ(synth.duration, recipe.duration);
    EXPECT_EQ(synth.playOnStart, recipe.playOnStart);
    // Must hold before layers[0] is taken from both sides.
    ASSERT_EQ(synth.layers.size(), recipe.layers.size());
    const Tonekit::SynthLayer &a = synth.layers[0], &b = recipe.layers[0];
    EXPECT_EQ(a.oscType, b.oscType);
    EXPECT_EQ(a.filterType, b.filterType);
    EXPECT_EQ(a.oscillatorFrequency, b.oscillatorFrequency);
    // The text gives no volume or resonance curve, so these two comparisons show that the defaults
    // agree.
    EXPECT_EQ(a.volumeEnvelope, b.volumeEnvelope);
    EXPECT_EQ(a.cutoffEnvelope, b.cutoffEnvelope);
    EXPECT_EQ(a.resonanceEnvelope, b.resonanceEnvelope);
}

}  // namespace

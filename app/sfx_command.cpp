/*
 * Renders a synth recipe to a WAV file from the command line. RunSfxCommand sorts the words into
 * options and two file names, and Render then checks the output name, reads the recipe,
 * synthesizes, trims if asked, and saves. Wrong usage prints the usage text and returns 2, while a
 * failure of the work itself prints one line and returns 1.
 */
#include "app/sfx_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/storage/file_io.h"
#include "platform/storage/storage_errors.h"
#include "sfx/audio_clip_exporter.h"
#include "sfx/synth_recipe.h"
#include "sfx/tone_synth.h"

namespace Rampart::App {

namespace {

constexpr const char* kUsage =
    "Usage: rampart sfx render RECIPE.json OUT.wav [--trim MIN] [--seed N]\n"
    "\n"
    "Renders a synth recipe (the fields of a ToneSynth: fxName, duration, layers) to a 16-bit\n"
    "stereo 44,100 Hz WAV file (\".wav\" is added to OUT unless it ends in it).\n"
    "  --trim MIN  first drop the leading and trailing samples no louder than MIN (0 to 1)\n"
    "  --seed N    seed of the noise of Random layers (default 1)\n";

// An unset trim means no trimming at all, which differs from 0: that still drops samples of exact
// silence at both ends.
struct RenderArgs {
    std::string recipe;
    std::string output;
    std::optional<float> trim;
    uint32_t seed = 1;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr, "rampart sfx: %s\n\n%s", problem.c_str(), kUsage);
    return 2;
}

int Fail(const std::string& problem) {
    std::fprintf(stderr, "rampart sfx: %s\n", problem.c_str());
    return 1;
}

int Render(const RenderArgs& a) {
    // Has to come first, because back() below must not be called on an empty string.
    if (a.output.empty()) return Fail("the output file needs a name");
    const std::string path = Tonekit::AudioClipExporter::WavFileName(a.output);
    std::error_code ec;
    // Both the name as given and the name with its extension are tested, since either one may
    // already be a folder: "out" can be one while "out.wav" is not, or the reverse.
    if (a.output.back() == '/' || std::filesystem::is_directory(a.output, ec) ||
        std::filesystem::is_directory(path, ec))
        return Fail(a.output + " is a folder, not a file name");
    Tonekit::SynthRecipe recipe;
    try {
        const std::optional<std::string> text = Platform::ReadFile(a.recipe, Platform::k_RecipeReadLimit);
        // An empty result means there is no such file; other read failures arrive as FileError.
        if (!text) return Fail("cannot read " + a.recipe + " (no such file)");
        recipe = Tonekit::ReadSynthRecipe(Tonekit::ParseRecipeText(*text));
    } catch (const Tonekit::RecipeError& e) {
        // The file name is put in front of a recipe error, whereas a file error is printed as it
        // stands.
        return Fail(a.recipe + ": " + e.what());
    } catch (const Platform::FileError& e) {
        return Fail(e.what());
    }

    // Seeding right before the rendering makes the noise depend only on the seed and the recipe,
    // so the same command gives the same sound.
    Platform::Random::InitState(a.seed);
    std::vector<float> samples = Tonekit::ToneSynth::Render(recipe.layers, recipe.duration);
    if (a.trim) {
        auto trimmed = Tonekit::AudioClipExporter::TrimSilence(
            samples, *a.trim, Tonekit::ToneSynth::kChannels, Tonekit::ToneSynth::kSampleRate);
        // From here on the trimmed samples stand in for the originals, so both the saved file and
        // the printed length are those after trimming.
        samples = trimmed->data();
    }
    try {
        Tonekit::AudioClipExporter::Save(path, samples);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    // The samples of all channels lie in one vector, so its size is divided by the channel count:
    // 88,200 stereo samples are 44,100 frames, or 1.000 s at 44,100 Hz.
    const auto frames = samples.size() / Tonekit::ToneSynth::kChannels;
    std::printf("%s: %.3f s (%zu frames), %zu layer%s\n", path.c_str(),
                static_cast<double>(frames) / Tonekit::ToneSynth::kSampleRate, frames, recipe.layers.size(),
                recipe.layers.size() == 1 ? "" : "s");
    return 0;
}

}  // namespace

int RunSfxCommand(const std::vector<std::string>& args) {
    if (args.empty()) return Usage("what should it do?");
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args[0] != "render") return Usage("unknown command " + args[0]);
    RenderArgs a;
    std::vector<std::string> positional;
    // Starts after the word "render". Options may stand before, between or after the two file
    // names.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--trim" || arg == "--seed") {
            if (i + 1 >= args.size()) return Usage(arg + " needs a value");
            // Moves i onto the value, so the loop does not read it again as a file name.
            const std::string& v = args[++i];
            if (arg == "--trim") {
                double min = 0;
                if (!ParseDecimalNumber(v, 1.0, min)) return Usage("--trim needs a number from 0 to 1");
                a.trim = static_cast<float>(min);
            } else {
                unsigned long seed = 0;
                // The limit is the largest 32-bit value, so the cast below cannot change the seed.
                if (!ParseWholeNumber(v, 0xffffffffUL, seed))
                    return Usage("--seed needs a whole number from 0 to 4294967295");
                a.seed = static_cast<uint32_t>(seed);
            }
        } else if (!arg.empty() && arg[0] == '-' && arg.size() > 1) {
            // A lone "-" and an empty word do not count as options and are kept as file names; an
            // empty output name is then refused by Render.
            return Usage("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return Usage("render needs a recipe and an output file");
    a.recipe = positional[0];
    a.output = positional[1];
    return Render(a);
}

}  // namespace Rampart::App

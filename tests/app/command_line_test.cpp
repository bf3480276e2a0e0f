/*
 * Starts the game executable as a child process through RunRampart and judges it by its exit code
 * and its caught output. Refused option values must end with status 2, failed sound renders with
 * status 1 and good runs with 0. The tables pair an argument list with a piece of the message
 * expected on standard error. Recipes, rendered sounds and the caught output all lie in the
 * fixture's data folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run_rampart.h"
#include "platform/storage/atomic_file_writer.h"
#include "support/world_fixture.h"

namespace Testing {
namespace {

class CommandLineTest : public WorldTest {
protected:
    // Consecutive runs truncate and reuse the same two output files in the data folder, so only
    // the returned RunResult keeps the text of an earlier run.
    RunResult Run(const std::vector<std::string>& args) { return RunRampart(args, dataFolder.string()); }
    std::string In(const std::string& name) const { return (dataFolder / name).string(); }
};

// Every option value is plain, in range and present, or the run is refused with status 2 before
// anything happens.
TEST_F(CommandLineTest, BadOptionValuesAreRefusedWithStatus2) {
    struct Case {
        std::vector<std::string> args;
        // Searched for as a substring, so an entry may give just the start of the full message.
        const char* message;
    };
    // Many of these values would pass a plain C conversion: strtod takes inf, nan, 0x10 and 1e300,
    // and strtoul takes a leading space or plus sign. The seed 4294967296 is one more than 32 bits
    // can hold, and the twenty nines for --frames do not fit in 64 bits.
    const Case cases[] = {
        {{"--headless", "--seconds", "inf"}, "--seconds needs a decimal number"},
        {{"--headless", "--seconds", "1e300"}, "--seconds needs a decimal number"},
        {{"--headless", "--seconds", "0x10"}, "--seconds needs a decimal number"},
        {{"--headless", "--seconds", "nan"}, "--seconds needs a decimal number"},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a decimal number"},
        {{"--headless", "--seconds", "99999999999"}, "--seconds needs a decimal number"},
        {{"--headless", "--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--headless", "--seed", " 7"}, "--seed needs a whole number"},
        {{"--headless", "--seed", "+7"}, "--seed needs a whole number"},
        {{"--headless", "--frames", "99999999999999999999"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "1.5"}, "--frames needs a whole number"},
        {{"--headless", "--content", "/nonexistent"}, "--content: /nonexistent is not a folder"},
        {{"--headless", "--data-dir", ""}, "--data-dir needs a directory"},
        {{"--headless", "--device-id", ""}, "--device-id needs an identifier"},
        {{"--headless", "--scene", ""}, "--scene needs a scene name"},
        {{"--headless", "--frames"}, "--frames needs a number of frames"},
        {{"saves", "reset", "--data-dir", ""}, "--data-dir needs a directory"},
        {{"sfx", "render", "r.json", "o.wav", "--seed", "+7"},
         "--seed needs a whole number from 0 to 4294967295"},
        {{"sfx", "render", "r.json", "o.wav", "--seed", "4294967296"}, "--seed needs a whole number"},
        {{"sfx", "render", "r.json", "o.wav", "--trim", "0x0.5"}, "--trim needs a number from 0 to 1"},
        {{"sfx", "render", "r.json", "o.wav", "--trim", "1e-1"}, "--trim needs a number from 0 to 1"},
    };
    for (const Case& c : cases) {
        // The last argument is usually the bad value itself; where the value is left out, as with
        // --frames, it is the option's name.
        SCOPED_TRACE(c.args.back());
        const RunResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("headless:"), std::string::npos) << "nothing ran";
    }
}

TEST_F(CommandLineTest, GoodOptionValuesRunAtTheirLimits) {
    // The seed is 2^32 - 1, the largest one accepted, and must come back unchanged in the summary.
    // The 0.05 s must come out as exactly three frames.
    const RunResult r =
        Run({"--headless", "--seconds", "0.05", "--seed", "4294967295", "--data-dir", In("data")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("headless: 3 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("seed 4294967295"), std::string::npos) << r.out;
}

// Rendering refuses what it cannot do at once, with the file and the field named.
TEST_F(CommandLineTest, SfxRenderReportsBadRecipesAndOutputsWithStatus1) {
    // 1e400 is well-formed JSON but lies beyond the range of a double, about 1.8e308, so reading
    // the number fails rather than the syntax.
    Platform::WriteFileAtomically(In("overflow.json"), R"({"duration": 1e400})");
    Platform::WriteFileAtomically(In("good.json"), R"({"duration": 0.1, "layers": [{}]})");
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here. A run
    // that tried it would be ended by RunRampart's alarm with 128 + 14 = 142, and so fail the
    // check for status 1.
    ASSERT_EQ(::mkfifo(In("fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(In("out"));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The first three cases fail on the recipe and the last three on the output. The folder is
    // named both with and without a trailing slash, since both spellings must be recognized as a
    // folder.
    const Case cases[] = {
        {{"sfx", "render", In("overflow.json"), In("a.wav")}, "overflow.json: duration: number overflow"},
        {{"sfx", "render", In("fifo.json"), In("a.wav")}, "a FIFO, not a regular file"},
        {{"sfx", "render", In("missing.json"), In("a.wav")}, "cannot read " + In("missing.json")},
        {{"sfx", "render", In("good.json"), ""}, "the output file needs a name"},
        {{"sfx", "render", In("good.json"), In("out")}, In("out") + " is a folder"},
        {{"sfx", "render", In("good.json"), In("out") + "/"}, " is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const RunResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Three of the refused renders named this output, and a refusal must not leave even an empty
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(In("a.wav")));
    // The output is given without an extension, and the sound must land in good.wav. This also
    // shows that the recipe used in the failing cases above is valid, so those failures came from
    // the output name.
    const RunResult good = Run({"sfx", "render", In("good.json"), In("out/good")});
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(In("out/good.wav")));
}

}  // namespace
}  // namespace Testing

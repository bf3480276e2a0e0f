/*
 * Damages a copy of the game's content and checks that the executable names the damaged file or
 * field and exits with status 1. The fixture copies the content folder before each test, so the
 * source stays untouched. A test then edits or swaps files in the copy, runs the executable on it
 * through RunRampart and searches the output for the exact complaint.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/run_rampart.h"
#include "platform/storage/atomic_file_writer.h"
#include "support/world_fixture.h"

namespace Testing {
namespace {

// A copy of the shipped content in the test's folder, to be damaged.
class ContentCopyTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        content = dataFolder / "content";
        // The recursive option is needed to bring the subfolders along; without it only the files
        // directly in the content folder would be copied.
        std::filesystem::copy(RAMPART_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    }
    // Changes only the first place where the text occurs. If the text is missing, the ASSERT fails
    // the test but returns from this helper only, so the caller still goes on.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Platform::ReadFile(content / file).value();
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Platform::WriteFileAtomically(content / file, text);
    }
    RunResult Run(const std::vector<std::string>& args) { return RunRampart(args, dataFolder.string()); }

    std::filesystem::path content;
};

TEST_F(ContentCopyTest, ValidateReportsATemplateListedTwiceByAPoolManager) {
    // This must match the scene file character for character, indentation and line breaks
    // included, so reformatting that file means changing this string too.
    const std::string grunt = R"({
              "template": "units/grunt",
              "component": "Rampart::Poolable"
            })";
    Replace("scenes/Proving Ground.json", grunt, grunt + ", " + grunt);
    const RunResult r = Run({"validate", content.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(
        r.out.find("field \"Rampart::PoolManager.poolables[1]\": lists \"Grunt\" again (as poolables[0])"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(": 1 problem"), std::string::npos) << r.out;
}

// Content files that are no regular files are refused at once, named, without waiting on a FIFO
// or reading a device without end.
TEST_F(ContentCopyTest, ContentFilesOfOtherKindsAreRefusedWithoutHanging) {
    const std::filesystem::path grunt = content / "templates/units/grunt.json";
    const std::filesystem::path wisp = content / "templates/units/wisp.json";
    std::filesystem::remove(grunt);
    ASSERT_EQ(::mkfifo(grunt.c_str(), 0600), 0);
    std::filesystem::remove(wisp);
    // Reading /dev/zero never reaches an end. Going through a link also checks that the kind of
    // the link's target counts, not that of the link.
    std::filesystem::create_symlink("/dev/zero", wisp);
    const std::filesystem::path sandbox = content / "scenes/Sandbox.json";
    std::filesystem::remove(sandbox);
    std::filesystem::create_directory(sandbox);

    const RunResult validate = Run({"validate", content.string()});
    EXPECT_EQ(validate.exitCode, 1);
    EXPECT_NE(validate.out.find(grunt.string() + "\" (a FIFO, not a regular file)"), std::string::npos)
        << validate.out;
    EXPECT_NE(validate.out.find(wisp.string() + "\" (a device, not a regular file)"), std::string::npos)
        << validate.out;

    // Playing meets the damaged scene by a different route than validating, and its complaint is
    // expected on standard error instead of standard output.
    const RunResult play = Run({"--headless", "--content", content.string(), "--scene", "Sandbox", "--frames",
                                "2", "--data-dir", (dataFolder / "data").string()});
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_NE(play.err.find("Sandbox.json\" (a folder, not a regular file)"), std::string::npos) << play.err;
}

}  // namespace
}  // namespace Testing

/*
 * Checks the preferences behind the static Prefs calls: typed values sharing one set of keys,
 * saved as JSON in "prefs.json" at the end of a frame that changed something, and again when the
 * world goes away with changes pending. The store belongs to the World, so a new run is imitated
 * by destroying the world and making another. The file is read on first use, not when the world is
 * made, which lets a test put a file in place after set-up. The fault hook both counts write
 * attempts and makes them fail.
 */
#include "platform/storage/prefs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/prefs_store.h"
#include "storage_fixture.h"
#include "support/world_fixture.h"

namespace {

using Platform::AtomicFileWriter;
using Platform::AtomicWriteStep;
using Platform::Log;
using Platform::LogLevel;
using Platform::Prefs;

class PrefsTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The order matters: the old world must go before the storage state changes under it, and
        // the data path must be set before the new world is made. The hook comes last because
        // ResetStorage clears it.
        world.reset();  // the store is made with the world: remake it on this test's folder
        Testing::ResetStorage(data.path());
        world = std::make_unique<Platform::World>();
        AtomicFileWriter::SetFaultHook([this](AtomicWriteStep step) {
            // Counting the Create step gives one count per save attempt, however many further
            // steps that attempt goes through.
            if (step == AtomicWriteStep::Create) ++writes;
            return failWith;
        });
    }
    void TearDown() override {
        // The world is torn down while the data folder and hook are still set. ResetStorage must
        // then clear the hook, which captures this fixture and would otherwise outlive it.
        WorldTest::TearDown();
        Testing::ResetStorage({});
    }
    // A new run of the game with the same data folder.
    void Restart() {
        // Resetting first makes the old store write its pending changes before a new world exists.
        // A bare assignment would build the new world while the old one was still alive.
        world.reset();
        world = std::make_unique<Platform::World>();
    }
    std::filesystem::path File() const { return data / "prefs.json"; }
    void WriteFile(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }

    Testing::TempFolder data;
    // Counts attempts, so a save that fails at a later step or at Create itself is included.
    int writes = 0;
    // The errno value the hook returns for every step; 0 lets writes through.
    int failWith = 0;
};

TEST_F(PrefsTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
    EXPECT_EQ(Prefs::GetInt("LockedCharacter3"), 0);
    EXPECT_EQ(Prefs::GetFloat("LookSensitivity", 5.0f), 5.0f);
    EXPECT_EQ(Prefs::GetString("HorseName11", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("Quality"));

    Prefs::SetInt("Quality", 2);
    EXPECT_EQ(Prefs::GetInt("Quality", 7), 2);
    EXPECT_EQ(Prefs::GetFloat("Quality", 1.5f), 1.5f) << "an int is not read as a float";
    EXPECT_EQ(Prefs::GetString("Quality", "d"), "d");
    EXPECT_TRUE(Prefs::HasKey("Quality"));

    // A key holds one type at a time, so the int is gone, not hidden: reading it gives the default
    // again.
    Prefs::SetFloat("Quality", 0.5f);  // replaces the int
    EXPECT_EQ(Prefs::GetInt("Quality", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("Quality"), 0.5f);

    Prefs::SetString("PlayerName0", "");
    EXPECT_TRUE(Prefs::HasKey("PlayerName0")) << "an empty name is still a stored name";
    Prefs::DeleteKey("Quality");
    // Deleting a key that was never set is allowed and does nothing.
    Prefs::DeleteKey("NeverSet");
    EXPECT_FALSE(Prefs::HasKey("Quality"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("PlayerName0"));
}

TEST_F(PrefsTest, ValuesSurviveARestartExactly) {
    // 0.1f and 1/3 come back equal only if enough decimal digits are written, FLT_MAX and
    // denorm_min are the ends of the range, and 100.0f is a whole number that must still return as
    // a float.
    const float floats[] = {0.1f,        -1.0e-38f, FLT_MAX, std::numeric_limits<float>::denorm_min(),
                            1.0f / 3.0f, 100.0f};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        Prefs::SetFloat("F" + std::to_string(i), floats[i]);
    Prefs::SetInt("HIGHSCORE", 2147483647);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not be an int expression.
    Prefs::SetInt("Negative", -2147483647 - 1);
    Prefs::SetString("HorseName0", "Éclair \"the quick\" \\ 雷");
    Prefs::SetString("PlayerName1", "");
    Prefs::SetInt("Deleted", 1);
    Prefs::DeleteKey("Deleted");
    EXPECT_FALSE(std::filesystem::exists(File())) << "written at the end of the frame";
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(File()));

    Restart();
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Prefs::GetFloat("F" + std::to_string(i)), floats[i]);
    EXPECT_EQ(Prefs::GetInt("HIGHSCORE"), 2147483647);
    EXPECT_EQ(Prefs::GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetString("HorseName0"), "Éclair \"the quick\" \\ 雷");
    EXPECT_TRUE(Prefs::HasKey("PlayerName1"));
    EXPECT_FALSE(Prefs::HasKey("Deleted"));
    EXPECT_EQ(Prefs::GetInt("F0", -1), -1) << "types survive too";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PrefsTest, OnlyFramesThatChangedSomethingWriteAndQuitWritesTheRest) {
    Prefs::SetInt("CURRENTSCORE", 10);
    Frames(1);
    EXPECT_EQ(writes, 1);
    Frames(3);
    // Storing an equal value does not mark the store as changed, so the frame below writes
    // nothing.
    Prefs::SetInt("CURRENTSCORE", 10);  // unchanged
    Frames(1);
    EXPECT_EQ(writes, 1);
    Prefs::SetInt("CURRENTSCORE", 20);
    Prefs::SetInt("HIGHSCORE", 20);
    Frames(1);
    EXPECT_EQ(writes, 2) << "one write per frame, however many changes";

    Prefs::SetInt("CURRENTSCORE", 30);  // no frame ends before the quit
    Restart();
    EXPECT_EQ(Prefs::GetInt("CURRENTSCORE"), 30);

    // A deletion is a pending change too. If the quit did not save it, the HIGHSCORE of 20 would
    // come back from the file.
    Prefs::DeleteAll();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("HIGHSCORE"));
}

TEST_F(PrefsTest, AFailedWriteKeepsTheOldFileAndIsRetried) {
    Prefs::SetInt("SelectedCharacter", 1);
    Frames(1);
    const std::string saved = Testing::Contents(File());

    failWith = ENOSPC;
    Prefs::SetInt("SelectedCharacter", 2);
    // The change stays pending after a failure, so later frames try again while the old file
    // remains untouched.
    Frames(3);
    EXPECT_EQ(Testing::Contents(File()), saved);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << "reported once, not every frame";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "[PREFS] Could not save the preferences"));
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u) << "an explicit save reports its own failure";

    failWith = 0;
    // No value is set after the failure ends; the pending change alone causes this write.
    Frames(1);
    Restart();
    EXPECT_EQ(Prefs::GetInt("SelectedCharacter"), 2);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // Each entry breaks one rule, and one broken entry condemns the whole file. Examples are
    // 4294967296, which is 2^32 and too large for an int, 1e300, which is beyond a float, one key
    // under two types, and the byte 0xff, which is not valid UTF-8.
    const std::string damaged[] = {
        "",
        "{\"ints\":{\"a\":1",
        "[1, 2]",
        "{\"ints\":[]}",
        "{\"ints\":{\"a\":\"1\"}}",
        "{\"ints\":{\"a\":4294967296}}",
        "{\"ints\":{\"a\":1.5}}",
        "{\"floats\":{\"a\":1e300}}",
        "{\"strings\":{\"a\":3}}",
        "{\"ints\":{\"a\":1},\"strings\":{\"a\":\"x\"}}",
        "{\"version\":2,\"ints\":{\"a\":1}}",
        std::string("{\"strings\":{\"a\":\"\xff\"}}"),
    };
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(damaged[i]);
        Log::Clear();
        WriteFile(damaged[i]);
        Restart();
        // This first access makes the store read the file, so the checks on the moved copy and the
        // log must come after it.
        EXPECT_FALSE(Prefs::HasKey("a"));
        // Earlier copies stay in the folder, so the index predicts the name: entry 0 gets the bare
        // suffix and entry 11 gets ".11".
        std::string aside = i == 0 ? "prefs.json.damaged" : "prefs.json.damaged." + std::to_string(i);
        EXPECT_EQ(Testing::Contents(data / aside), damaged[i])
            << "kept as it was, never over an earlier copy";
        // An empty store counts as unchanged, so no new file appears until something is set.
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "[PREFS] The preferences file"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, aside));
    }
    // The store works normally afterwards.
    Prefs::SetInt("a", 5);
    Restart();
    EXPECT_EQ(Prefs::GetInt("a"), 5);
}

TEST_F(PrefsTest, AHandWrittenFileIsRead) {
    // No restart is needed because nothing has used the store yet. The missing version and the
    // unknown "extra" member are both accepted.
    WriteFile(R"({"strings":{"HorseName2":"Storm"},"floats":{"LookSensitivity":7,"SpeedVar":1.5},
                 "ints":{"Quality":1},"extra":true})");
    EXPECT_EQ(Prefs::GetString("HorseName2"), "Storm");
    EXPECT_EQ(Prefs::GetFloat("LookSensitivity"), 7.0f) << "a whole number is a float in the float section";
    EXPECT_EQ(Prefs::GetFloat("SpeedVar"), 1.5f);
    EXPECT_EQ(Prefs::GetInt("Quality"), 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PrefsTest, ValuesThatCannotBeStoredAreRefusedAndTheOldOneStays) {
    Prefs::SetFloat("LookSensitivity", 5.0f);
    Prefs::SetString("PlayerName0", "Ann");
    Frames(1);
    // NaN and infinity have no JSON number form, 0xc3 must be followed by a continuation byte,
    // which 0x28 is not, and 0xff does not occur in UTF-8. Each refusal logs an error instead of
    // throwing, which gives the four counted below.
    Prefs::SetFloat("LookSensitivity", std::nanf(""));
    Prefs::SetFloat("LookSensitivity", std::numeric_limits<float>::infinity());
    Prefs::SetString("PlayerName0", "\xc3\x28");
    Prefs::SetInt("bad\xff key", 1);
    EXPECT_EQ(Prefs::GetFloat("LookSensitivity"), 5.0f);
    EXPECT_EQ(Prefs::GetString("PlayerName0"), "Ann");
    EXPECT_FALSE(Prefs::HasKey("bad\xff key"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 4u);
    Frames(1);
    EXPECT_EQ(writes, 1) << "nothing changed";
}

TEST(PrefsWithoutWorldTest, IsAnInvalidOperation) {
    // This test uses no fixture, so no world exists to own a store, and even a read throws instead
    // of giving the default.
    EXPECT_THROW(Prefs::GetInt("Quality"), Platform::InvalidOperationError);
}

}  // namespace

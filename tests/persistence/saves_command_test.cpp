/*
 * Checks the show and reset actions of the saves command by its exit status, its output and error
 * text, and the files it leaves in the data folder. Each test starts from a save holding 777
 * currency, made by a manager that is gone, with the folder lock released, before the command
 * runs. Where the command succeeds, the JSON currency field is looked for in the output. Where it
 * fails, the output has to be empty and the reason has to be in the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_rampart.h"
#include "persistence/game_manager.h"
#include "persistence/persistence_fixture.h"

namespace Testing {
namespace {

// `rampart saves` run as a program on the test's data folder.
class SavesCommandTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        Rampart::GameManager* manager = Make("GameManager")->Add<Rampart::GameManager>();
        manager->AddCurrency(777);
        world->DestroyImmediate(manager->sceneObject());
        // A lock still held here would make the commands below fail as they do in
        // AFolderInUseIsNeitherShownNorReset.
        Platform::DataFolderLock::ReleaseAll();  // this process is not the game
        // The suffix gives a sibling of the data folder, not a child, so the command's output does
        // not mix with the save files under test.
        output = dataFolder.string() + "-output";
        std::filesystem::create_directory(output);
    }
    void TearDown() override {
        std::filesystem::remove_all(output);
        PersistenceTest::TearDown();
    }
    std::filesystem::path output;
    RunResult Saves(const std::string& action, const std::string& folder) {
        return RunRampart({"saves", action, "--data-dir", folder, "--device-id", k_Device}, output.string());
    }
    RunResult Saves(const std::string& action) { return Saves(action, dataFolder.string()); }
};

TEST_F(SavesCommandTest, ShowPrintsTheRecordsThatRead) {
    const RunResult r = Saves("show");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"currency\":777"), std::string::npos) << r.out;
}

// Whatever keeps the records from being read or written is a failure, and nothing unread is
// printed as if it were the player's progress.
TEST_F(SavesCommandTest, FailuresAreReportedWithStatus1AndNoRecordsPrinted) {
    const std::string game = Bytes("save");
    // Only psave is damaged. The save record stays good, which shows that one bad record is enough
    // to fail the whole command.
    Platform::WriteFileAtomically(File("psave"), "damaged");
    RunResult r = Saves("show");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(File("psave").string() + " did not load"), std::string::npos) << r.err;
    EXPECT_EQ(Bytes("save").size(), game.size());
    EXPECT_NE(Decipher("save").find("\"currency\":777"), std::string::npos) << "the good record is kept";
    EXPECT_EQ(Bytes("psave.unreadable"), "damaged");

    // An ordinary file in the place of a parent folder makes the path below impossible to open or
    // create.
    Platform::WriteFileAtomically(dataFolder / "file", "");
    for (const char* action : {"show", "reset"}) {
        SCOPED_TRACE(action);
        r = Saves(action, (dataFolder / "file" / "data").string());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("rampart saves: "), std::string::npos);
    }
}

TEST_F(SavesCommandTest, AFolderInUseIsNeitherShownNorReset) {
    std::string why;
    // This process takes the lock, so the command meets a folder that someone else holds.
    ASSERT_TRUE(Platform::DataFolderLock::Acquire(dataFolder, why)) << why;
    const std::vector<std::string> before = Names();
    for (const char* action : {"show", "reset"}) {
        SCOPED_TRACE(action);
        const RunResult r = Saves(action);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("is in use by another running game"), std::string::npos) << r.err;
    }
    // A refused reset must not have renamed or added a file.
    EXPECT_EQ(Names(), before);
    EXPECT_NE(Decipher("save").find("\"currency\":777"), std::string::npos);
}

TEST_F(SavesCommandTest, ResetKeepsTheOldFilesAndPrintsFreshRecords) {
    const RunResult r = Saves("reset");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"currency\":0"), std::string::npos) << r.out;
    // The 777 moves to save.reset while the printed records start again from 0.
    EXPECT_NE(Decipher("save.reset").find("\"currency\":777"), std::string::npos);
}

}  // namespace
}  // namespace Testing

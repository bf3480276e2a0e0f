/*
 * Checks the game manager's two records, "save" and "psave", through their whole life: made fresh,
 * loaded, changed, written and recovered. A test changes a manager, destroys it to stand for
 * quitting, may damage the files or make a storage step fail, and starts another manager on the
 * same folder. Files must be tampered with between the two, because a living manager holds the
 * records in memory. The rule behind the failure tests is that a record that could be read is
 * never lost because of the other file. Volume tests add a mixer and compare what is applied with
 * what is stored.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/game_manager.h"
#include "persistence/persistence_fixture.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/log.h"
#include "platform/storage/application.h"
#include "platform/storage/storage_errors.h"

namespace Testing {
namespace {

using Platform::Log;
using Platform::LogLevel;
using Rampart::GameManager;

// Compared as whole text, so the order of the keys and the way numbers are written (1, not 1.0)
// count too.
constexpr const char* k_FreshGame =
    "{\"masterVolume\":1,\"sfxVolume\":1,\"musicVolume\":1,\"currency\":0,\"gems\":0,\"playerHealth\":0,"
    "\"completedLevels\":[]}";
constexpr const char* k_FreshPlayer = "{\"playerHealth\":0,\"completedLevels\":[]}";
// Logged when a file could not be read. Tests also look for its absence, to tell a fresh start
// from a failed load.
constexpr const char* k_Reset = "Failed to load data, resetting";

class GameManagerTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        // The last field is the scene that plays the level; the first is the id by which progress
        // is recorded.
        levels.levels = {{"1", "Meadow", "", "Level1"}, {"2", "Ford", "", "Level2"}};
        levels.OnAfterLoad();
    }

    // A manager as the first scene makes it: created, then configured fields in place.
    GameManager* Start() {
        GameManager* manager = Make("GameManager")->Add<GameManager>();
        manager->levelList = &levels;
        return manager;
    }
    // Quits the game and starts it again on the same files.
    GameManager* Restart(GameManager* manager) {
        // The old manager must be gone before the new one starts, or the new one would be a second
        // copy beside a living instance.
        world->DestroyImmediate(manager->sceneObject());
        return Start();
    }

    // A member because every manager started in a test is given this same list.
    Rampart::LevelList levels;
};

TEST_F(GameManagerTest, FirstStartMakesAndSavesFreshRecords) {
    // Set to something else first, so that the check below shows the manager changing it.
    Platform::Application::SetScreenSleepTimeout(Platform::SleepTimeout::k_SystemSetting);
    GameManager* manager = Start();
    EXPECT_EQ(GameManager::instance(), manager);
    EXPECT_EQ(Platform::Application::screenSleepTimeout(), Platform::SleepTimeout::k_NeverSleep);
    EXPECT_EQ(Names(), (std::vector<std::string>{"psave", "save"}));
    EXPECT_EQ(Decipher("save"), k_FreshGame);
    EXPECT_EQ(Decipher("psave"), k_FreshPlayer);
    // Files that do not exist are a normal first start and not a failed load.
    EXPECT_FALSE(Log::Contains(k_Reset));
    EXPECT_FALSE(Log::Contains("[GAME] Saving Game")) << "the savers do not call the records' hooks";
    float master = 0, sfx = 0, music = 0;
    manager->GetVolumes(master, sfx, music);
    // Three volumes of 1 each.
    EXPECT_EQ(master + sfx + music, 3.0f);
    EXPECT_EQ(manager->GetCurrency() + manager->GetGems() + manager->GetHealth(), 0);
}

TEST_F(GameManagerTest, AMissingOrEmptyPlayerFileIsMadeFreshAndTheGameRecordKept) {
    const std::function<void()> cases[] = {
        [this] { std::filesystem::remove(File("psave")); },
        [this] { Encipher("psave", ""); },
    };
    for (const auto& loseThePlayerFile : cases) {
        GameManager* manager = Start();
        manager->AddCurrency(25);
        manager->AddHealth(4);
        const std::string gameBefore = Bytes("save");
        // Quit first, so that nothing the manager still writes can replace the file after it is
        // lost.
        world->DestroyImmediate(manager->sceneObject());
        loseThePlayerFile();

        manager = Start();
        EXPECT_EQ(manager->GetCurrency(), 25);
        // Health is read from the player record, which was lost; the coins are in the game record,
        // which was not.
        EXPECT_EQ(manager->GetHealth(), 0);
        // The coins in it are the same, yet a rewrite shows as different bytes.
        EXPECT_NE(Bytes("save"), gameBefore) << "both files are rewritten";
        EXPECT_EQ(Decipher("psave"), k_FreshPlayer);
        EXPECT_FALSE(Log::Contains(k_Reset));
        // Both cases run on the same files, so the coins go back to 0 for the next pass to reach
        // 25 again.
        manager->SubCurrency(25);
        world->DestroyImmediate(manager->sceneObject());
    }
}

// Every way a file can fail to read: that file is set aside byte for byte and its record starts
// afresh; the other record, which read, is kept and written back unchanged.
TEST_F(GameManagerTest, AnUnreadableFileIsSetAsideAndOnlyItsRecordStartsAfresh) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void()> damage;
    };
    bool failReads = false;  // the file is sound, but reading it fails (EIO)
    const Case cases[] = {
        {"garbage", "save", [this] { Platform::WriteFileAtomically(File("save"), "junk"); }},
        {"cut short", "save", [this] { std::filesystem::resize_file(File("save"), 40); }},
        {"not a record", "save", [this] { Encipher("save", "{\"currency\":\"lots\"}"); }},
        {"a folder", "save",
         [this] {
             std::filesystem::remove(File("save"));
             std::filesystem::create_directory(File("save"));
         }},
        {"player file", "psave", [this] { Encipher("psave", "{\"playerHealth\":1.5}"); }},
        {"player file cut short", "psave", [this] { std::filesystem::resize_file(File("psave"), 17); }},
        {"read error", "psave", [&failReads] { failReads = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case in an empty folder, so the file set aside by the last case cannot push
        // this one to another name.
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        GameManager* manager = Start();
        manager->AddCurrency(777);
        manager->CompleteLevel("1", 2);
        manager->AddHealth(4);
        world->DestroyImmediate(manager->sceneObject());
        // Taken after quitting and before the damage: this is what the undamaged record must still
        // hold at the end.
        const std::string gameText = Decipher("save"), playerText = Decipher("psave");
        c.damage();
        const bool folder = std::filesystem::is_directory(File(c.file));
        // A folder has no bytes to compare, so that case only checks that it was moved as a
        // folder.
        const std::string damaged = folder ? "" : Bytes(c.file);
        Log::Clear();

        if (failReads)
            Platform::SetReadFaultHook(
                [](const std::filesystem::path& path) { return path.filename() == "psave" ? EIO : 0; });
        manager = Start();
        // Removed at once, since the load is over and the checks below have to read "psave"
        // themselves.
        Platform::SetReadFaultHook({});
        failReads = false;
        EXPECT_TRUE(Log::Contains(LogLevel::Info, k_Reset));
        EXPECT_NE(manager->loadProblems().find(File(c.file).string()), std::string::npos);
        const bool gameDamaged = std::string(c.file) == "save";
        // With "save" damaged, coins fall to 0 and health stays 4; with "psave" damaged, coins
        // stay 777 and health falls to 0.
        EXPECT_EQ(manager->GetCurrency(), gameDamaged ? 0 : 777);
        EXPECT_EQ(manager->IsLevelCompleted("1"), !gameDamaged);
        EXPECT_EQ(manager->GetHealth(), gameDamaged ? 4 : 0);
        const std::string kept = std::string(c.file) + ".unreadable";
        if (folder)
            EXPECT_TRUE(std::filesystem::is_directory(File(kept)));
        else
            EXPECT_EQ(Bytes(kept), damaged);
        // Both files are in place again after the load: a fresh one for the damaged record and the
        // old text for the other.
        EXPECT_EQ(Decipher("save"), gameDamaged ? k_FreshGame : gameText);
        EXPECT_EQ(Decipher("psave"), gameDamaged ? playerText : k_FreshPlayer);
        world->DestroyImmediate(manager->sceneObject());
    }
}

// A save that fails during the load (the fresh player record cannot be written) keeps the game
// record that read, in memory and on disk; the next change saves it.
TEST_F(GameManagerTest, AWriteFailureAfterAGoodLoadNeverResetsTheRecords) {
    struct Fault {
        const char* what;
        Platform::AtomicWriteStep step;
        int code;
    };
    const Fault faults[] = {
        {"EIO on fsync", Platform::AtomicWriteStep::Sync, EIO},
        {"full disk", Platform::AtomicWriteStep::Write, ENOSPC},
        {"no temporary file", Platform::AtomicWriteStep::Create, EACCES},
        {"rename", Platform::AtomicWriteStep::Rename, EIO},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        GameManager* manager = Start();
        // Sets the coins to 777 whatever the last pass left: the first pass adds 777, the later
        // ones find 778 and add -1.
        manager->AddCurrency(777 - manager->GetCurrency());
        manager->CompleteLevel("1", 3);
        world->DestroyImmediate(manager->sceneObject());
        // The missing player file forces a save during the next load, which is the save that the
        // fault hits.
        std::filesystem::remove(File("psave"));
        const std::string goodGame = Bytes("save");
        Log::Clear();

        Platform::AtomicFileWriter::SetFaultHook(
            [&](Platform::AtomicWriteStep step) { return step == f.step ? f.code : 0; });
        manager = Start();
        // Only the load runs with the fault, so the change further down can be saved.
        Platform::AtomicFileWriter::SetFaultHook({});
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "Could not write")) << "the failed save is reported";
        EXPECT_FALSE(Log::Contains(k_Reset));
        EXPECT_NE(manager->loadProblems().find("saving the records failed"), std::string::npos);
        EXPECT_EQ(manager->GetCurrency(), 777);
        EXPECT_EQ(manager->GetStarsForLevel("1"), 3);
        // The same bytes, not just the same record, as any rewrite would have changed them.
        EXPECT_EQ(Bytes("save"), goodGame) << "the good file is untouched";

        // The first change after the failure writes the player file that is still missing as well,
        // and so the restart reports no problems.
        manager->AddCurrency(1);
        manager = Restart(manager);
        EXPECT_EQ(manager->GetCurrency(), 778);
        EXPECT_EQ(manager->GetStarsForLevel("1"), 3);
        EXPECT_TRUE(manager->loadProblems().empty()) << manager->loadProblems();
        world->DestroyImmediate(manager->sceneObject());
    }
}

// When an unreadable file cannot be set aside, nothing is written over it, now or later.
TEST_F(GameManagerTest, AnUnreadableFileThatCannotBeSetAsideIsNeverOverwritten) {
    world->DestroyImmediate(Start()->sceneObject());
    // Sound files exist by now, so the damage concerns only the player file and the game file
    // could be read.
    Platform::WriteFileAtomically(File("psave"), "damaged");
    Platform::WriteFileAtomically(File("psave.unreadable"), "");
    // Takes up the numbered names from 1 to 999 besides the plain one, which leaves the manager no
    // name to move the damaged file to.
    for (int i = 1; i < 1000; ++i)
        Platform::WriteFileAtomically(File("psave.unreadable." + std::to_string(i)), "");
    const std::string game = Bytes("save");

    GameManager* manager = Start();
    EXPECT_FALSE(manager->savingRefused().empty());
    manager->AddCurrency(5);
    manager->AddHealth(1);
    EXPECT_EQ(manager->GetCurrency(), 5) << "the game plays on in memory";
    EXPECT_EQ(Bytes("psave"), "damaged");
    // Saving is refused as a whole: the game file stays as it was too, although nothing was wrong
    // with it.
    EXPECT_EQ(Bytes("save"), game);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "[GAME] Progress is not saved"));
}

// A second game on the same data folder reads the progress and writes nothing.
TEST_F(GameManagerTest, ASecondGameOnTheDataFolderIsToldItIsInUseAndDoesNotWrite) {
    GameManager* manager = Start();
    manager->AddCurrency(12);
    world->DestroyImmediate(manager->sceneObject());
    // Gives the next start something it would normally write at once, so that its silence can be
    // seen.
    std::filesystem::remove(File("psave"));
    const std::string game = Bytes("save");

    // The other game: its own open of the lock file (as another process would), holding the lock.
    Platform::DataFolderLock::ReleaseAll();
    // A lock taken with flock belongs to the open file, not to the process, so a second open in
    // the same process competes just as another game would.
    const int other = ::open(File(Platform::DataFolderLock::k_FileName).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // LOCK_NB makes this fail at once instead of hanging if the lock is still held.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    manager = Start();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "is in use by another running game"));
    EXPECT_NE(manager->savingRefused().find(dataFolder.string()), std::string::npos);
    // Reading needs no lock, so the saved coins are there even though changes to them are not
    // written.
    EXPECT_EQ(manager->GetCurrency(), 12);
    manager->AddCurrency(1);
    EXPECT_EQ(Bytes("save"), game);
    EXPECT_FALSE(std::filesystem::exists(File("psave"))) << "not even the missing file is made";
    world->DestroyImmediate(manager->sceneObject());

    ::close(other);  // the other game ends
    // Closing the descriptor freed the lock, so this start gets it and makes the missing player
    // file.
    manager = Start();
    EXPECT_TRUE(manager->savingRefused().empty());
    EXPECT_EQ(Decipher("psave"), k_FreshPlayer);
}

// Leftovers of interrupted saves go at start-up: old ones of "save" and "psave", and nothing else.
TEST_F(GameManagerTest, OldLeftoversOfInterruptedSavesAreSweptAtStartUp) {
    // Age is what separates a leftover from a save still being written, so the old files are dated
    // two hours back.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    auto leave = [&](const std::string& name, bool isOld) {
        Platform::WriteFileAtomically(File(name), "partial");
        if (isOld) std::filesystem::last_write_time(File(name), old);
    };
    // Of all the entries made here only this one and the next may go: old, regular files with a
    // six-character ending that belong to "save" or "psave".
    leave(".save.tmp-Ab3dE9", true);
    leave(".psave.tmp-000000", true);
    leave(".save.tmp-fresh1", false);  // a save in progress
    leave(".prefs.tmp-Ab3dE9", true);  // another file's
    leave(".save.tmp-Ab3dE9x", true);  // not the writer's pattern
    // Lacks the leading dot of a temporary file.
    leave("save.tmp-Ab3dE9", true);
    // This folder and the link after it have fitting names, but they are not regular files and
    // must stay.
    std::filesystem::create_directory(File(".psave.tmp-folder"));
    std::filesystem::create_symlink(File("save.tmp-Ab3dE9"), File(".psave.tmp-link00"));
    std::filesystem::last_write_time(File(".psave.tmp-folder"), old);

    Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{".prefs.tmp-Ab3dE9", ".psave.tmp-folder",
                                                 ".psave.tmp-link00", ".save.tmp-Ab3dE9x", ".save.tmp-fresh1",
                                                 "psave", "save", "save.tmp-Ab3dE9"}));
    EXPECT_TRUE(Log::Contains("[GAME] Removed .save.tmp-Ab3dE9"));
}

TEST_F(GameManagerTest, FilesOfAnotherDeviceAreBothKept) {
    world->DestroyImmediate(Start()->sceneObject());
    // The files are enciphered for the device, so under another identifier neither can be read.
    Platform::SystemInfo::SetDeviceUniqueIdentifier("another-device");
    Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{"psave", "psave.unreadable", "save", "save.unreadable"}));
    // Deciphered with the first device's identifier, which shows that the files set aside are
    // still whole.
    EXPECT_EQ(Decipher("save.unreadable", k_Device), k_FreshGame);
    EXPECT_EQ(Decipher("psave.unreadable", k_Device), k_FreshPlayer);
}

TEST_F(GameManagerTest, CompletingALevelKeepsItsBestStarsOnce) {
    GameManager* manager = Start();
    // Only a better result replaces the stored one: 2 is kept when 1 is earned, rises to 3, and is
    // kept again when 0 is earned.
    const std::pair<int, int> earnedThenStored[] = {{2, 2}, {1, 2}, {3, 3}, {0, 3}};
    for (auto [earned, stored] : earnedThenStored) {
        manager->CompleteLevel("1", earned);
        EXPECT_EQ(manager->GetStarsForLevel("1"), stored);
    }
    // Stores an entry with 0 stars first, so the 7 has to update it and not add a second one.
    manager->CompleteLevel("2", 0);
    manager->CompleteLevel("2", 7);  // stored as earned, without a cap
    manager = Restart(manager);
    const auto& completed = manager->dataStore().completedLevels;
    // Six completions leave two entries, one for each level, in the order of their first
    // completion.
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[0].id, "1");
    EXPECT_EQ(completed[0].numberOfStars, 3);
    EXPECT_EQ(completed[1].numberOfStars, 7);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(GameManagerTest, LevelQueriesOfListedLevels) {
    GameManager* manager = Start();
    manager->CompleteLevel("1", 0);
    EXPECT_TRUE(manager->IsLevelCompleted("1")) << "0 stars still count as completed";
    EXPECT_FALSE(manager->IsLevelCompleted("2"));
    EXPECT_EQ(manager->GetStarsForLevel("2"), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(GameManagerTest, UnknownLevelIdsAreRefusedWithAWarningAndNothingIsSaved) {
    GameManager* manager = Start();
    const std::string before = Bytes("save");
    manager->CompleteLevel("9", 3);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning, "[GAME] Cannot complete level with id = 9. Not in level list"));
    EXPECT_TRUE(manager->dataStore().completedLevels.empty());
    EXPECT_EQ(Bytes("save"), before) << "nothing is saved";
    // Drops the warning of CompleteLevel, so the count at the end covers only the two queries.
    Log::Clear();
    EXPECT_FALSE(manager->IsLevelCompleted("level1"));
    // Asking for stars goes through the same check as asking for completion, hence the same
    // wording in its warning.
    EXPECT_EQ(manager->GetStarsForLevel("9"), 0);
    EXPECT_TRUE(
        Log::Contains("[GAME] Cannot check if level with id = level1 is completed. Not in level list"));
    EXPECT_TRUE(Log::Contains("[GAME] Cannot check if level with id = 9 is completed. Not in level list"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);
}

TEST_F(GameManagerTest, CoinsGemsAndHealthAreSavedAtOnce) {
    GameManager* manager = Start();
    manager->AddCurrency(10);
    manager->SubCurrency(25);  // no lower bound
    manager->AddGems(3);
    manager->AddHealth(2);
    manager->AddHealth(-5);
    manager = Restart(manager);
    // 10 - 25 = -15 and, for health, 2 - 5 = -3; neither is held at 0.
    EXPECT_EQ(manager->GetCurrency(), -15);
    EXPECT_EQ(manager->GetGems(), 3);
    EXPECT_EQ(manager->GetHealth(), -3);
    EXPECT_EQ(manager->dataStore().playerHealth, 0) << "the game record's copy is left alone";

    // From -15 this still fits in an int; the second addition would run over and has to stop at
    // the maximum.
    manager->AddCurrency(std::numeric_limits<int>::max());
    manager->AddCurrency(std::numeric_limits<int>::max());
    EXPECT_EQ(manager->GetCurrency(), std::numeric_limits<int>::max()) << "counts stop at their ends";
    // The lowest int has no positive counterpart, so negating it before adding would overflow. The
    // result must still be the upper end.
    manager->SubCurrency(std::numeric_limits<int>::min());
    EXPECT_EQ(manager->GetCurrency(), std::numeric_limits<int>::max());
}

TEST_F(GameManagerTest, LogarithmicDbTransformMapsZeroToOneOntoMinus80To0) {
    // Silence is a finite -80 and not minus infinity, and full volume is 0. Going from 1 to 0.5
    // costs about 12 dB, and from 0.5 to 0.25 about 12 more.
    const std::pair<float, float> cases[] = {{0.0f, -80.0f},   {1.0f, 0.0f},    {0.1f, -39.24f},
                                             {0.25f, -24.06f}, {0.5f, -12.13f}, {0.75f, -5.05f}};
    for (auto [volume, decibels] : cases)
        EXPECT_NEAR(GameManager::LogarithmicDbTransform(volume), decibels, 0.01f) << volume;
    // Held to a tighter bound than the table, so that full volume leaves the sound as it is.
    EXPECT_NEAR(GameManager::LogarithmicDbTransform(1.0f), 0.0f, 1e-5f);
}

class GameManagerVolumeTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        Platform::AudioMixerGroup* master = mixer.AddGroup("Master");
        // The mixer is reached through exposed names, which have to match the parameter names set
        // on the manager.
        mixer.ExposeParameter("MasterVol", master);
        mixer.ExposeParameter("SfxVol", mixer.AddGroup("SFX"));
        mixer.ExposeParameter("MusicVol", mixer.AddGroup("Music"));
    }
    // The mixer and names are set after creation and before any frame, in time for the first frame
    // to apply the saved volumes.
    GameManager* StartWithMixer() {
        GameManager* manager = Start();
        manager->gameMixer = &mixer;
        manager->masterVolumeParameter = "MasterVol";
        manager->sfxVolumeParameter = "SfxVol";
        manager->musicVolumeParameter = "MusicVol";
        return manager;
    }
    float Db(const std::string& parameter) const {
        // A value no volume can give, so a parameter that could not be read stands out in a failed
        // comparison.
        float value = 1234.0f;
        mixer.GetFloat(parameter, value);
        return value;
    }

    Platform::AudioMixer mixer;
};

TEST_F(GameManagerVolumeTest, SetVolumesClampsForTheMixerAndStoresTheRawValues) {
    GameManager* manager = StartWithMixer();
    // For the mixer 2 is cut to 1 (0 dB) and -1 is raised to 0 (-80 dB), while the record keeps 2
    // and -1 as they were given.
    manager->SetVolumes(2.0f, -1.0f, 0.5f, true);
    EXPECT_NEAR(Db("MasterVol"), 0.0f, 1e-4f);
    EXPECT_NEAR(Db("SfxVol"), -80.0f, 1e-4f);
    EXPECT_NEAR(Db("MusicVol"), -12.13f, 0.01f);
    manager = Restart(manager);
    float master = 0, sfx = 0, music = 0;
    manager->GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 2.0f);
    EXPECT_EQ(sfx, -1.0f);
    EXPECT_EQ(music, 0.5f);
}

TEST_F(GameManagerVolumeTest, TheFirstFrameAppliesTheSavedVolumesWithoutSaving) {
    GameManager* manager = StartWithMixer();
    manager->SetVolumes(0.25f, 0.1f, 0.75f, true);
    manager = Restart(manager);
    manager->gameMixer = &mixer;
    manager->masterVolumeParameter = "MasterVol";
    manager->sfxVolumeParameter = "";  // a parameter without a name is left alone
    manager->musicVolumeParameter = "MusicVol";
    // Takes off the value set before the restart, so that an untouched parameter reads 0 dB.
    // Applying the saved 0.1 would show about -39 dB instead.
    mixer.ClearFloat("SfxVol");
    const std::string before = Bytes("save");
    world->Frame(0.02f);
    EXPECT_NEAR(Db("MasterVol"), -24.06f, 0.01f);
    EXPECT_NEAR(Db("SfxVol"), 0.0f, 1e-4f);
    EXPECT_NEAR(Db("MusicVol"), -5.05f, 0.01f);
    // Loading volumes into the mixer changes no record, so it must not cause a write.
    EXPECT_EQ(Bytes("save"), before);

    manager->SetVolumes(0.5f, 0.5f, 0.5f, false);
    EXPECT_NEAR(Db("MasterVol"), -12.13f, 0.01f);
    EXPECT_EQ(Bytes("save"), before) << "applied, not saved";
    float master = 0, sfx = 0, music = 0;
    manager->GetVolumes(master, sfx, music);
    // Without the save flag the mixer moves to 0.5, but the record still answers with the 0.25
    // stored earlier.
    EXPECT_EQ(master, 0.25f);
}

TEST_F(GameManagerVolumeTest, WithoutAMixerNothingIsAppliedStoredOrSaved) {
    GameManager* manager = Start();
    const std::string before = Bytes("save");
    manager->SetVolumes(0.2f, 0.3f, 0.4f, true);
    float master = 0, sfx = 0, music = 0;
    manager->GetVolumes(master, sfx, music);
    // All three are still at their fresh value of 1, so the call is dropped whole and does not
    // wait for a mixer.
    EXPECT_EQ(master + sfx + music, 3.0f);
    EXPECT_EQ(Bytes("save"), before);
}

TEST_F(GameManagerVolumeTest, ANotANumberVolumeIsRefused) {
    GameManager* manager = StartWithMixer();
    // One bad value refuses the whole call: the valid 0.5 for the master volume would have shown
    // as about -12 dB.
    manager->SetVolumes(0.5f, std::numeric_limits<float>::quiet_NaN(), 0.5f, true);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "[GAME] Volumes must be numbers"));
    float master = 0, sfx = 0, music = 0;
    manager->GetVolumes(master, sfx, music);
    EXPECT_EQ(sfx, 1.0f);
    EXPECT_NEAR(Db("MasterVol"), 0.0f, 1e-4f) << "nothing reached the mixer";
}

TEST_F(GameManagerTest, ASaveCutShortBeforeItsRenameKeepsThePreviousFiles) {
    GameManager* manager = Start();
    manager->AddCurrency(5);
    Platform::AtomicFileWriter::SetFaultHook(
        [](Platform::AtomicWriteStep step) { return step == Platform::AtomicWriteStep::Rename ? EIO : 0; });
    // AddCurrency writes before it returns, so a failed rename can surface right here as an
    // exception.
    EXPECT_THROW(manager->AddCurrency(5), Platform::FileError) << "the failure reaches the caller";
    Platform::AtomicFileWriter::SetFaultHook({});
    // No temporary file stays behind after the failed rename.
    EXPECT_EQ(Names(), (std::vector<std::string>{"psave", "save"}));
    manager = Restart(manager);
    // 5 and not 10: quitting does not make up for the change whose save failed.
    EXPECT_EQ(manager->GetCurrency(), 5);
    EXPECT_FALSE(Log::Contains(k_Reset));
}

TEST_F(GameManagerTest, ACopyInALaterSceneGoesAndTheFirstKeepsItsRecords) {
    GameManager* first = Start();
    first->AddCurrency(8);
    EXPECT_TRUE(world->IsKeptAcrossLoads(first->sceneObject()));
    // Stands for leaving the first scene; the manager survives because it is kept across loads.
    world->UnloadSceneObjects();
    const std::string before = Bytes("save");

    // The reference turns empty when the object is destroyed, which makes it possible to ask about
    // the copy after it has gone.
    Platform::Ref<Platform::SceneObject> later(Make("GameManager"));
    GameManager* copy = later->Add<GameManager>();
    EXPECT_EQ(copy->GetCurrency(), 8) << "the copy reads the files once";
    first->AddCurrency(1);
    // The copy goes during this frame. It held 8 coins, so a write from it would have undone the
    // ninth.
    world->Frame(0.02f);
    EXPECT_FALSE(later);
    EXPECT_EQ(GameManager::instance(), first);
    EXPECT_EQ(first->GetCurrency(), 9);
    EXPECT_NE(Bytes("save"), before);
}

TEST_F(GameManagerTest, WithoutALevelListNoLevelIsListed) {
    GameManager* manager = Start();
    // The list is optional: without one both queries have to answer and not follow a null pointer.
    manager->levelList = nullptr;
    EXPECT_EQ(manager->GetLevelForCurrentScene(), nullptr);
    EXPECT_FALSE(manager->IsLevelCompleted("1")) << "without a list no id is listed";
}

}  // namespace
}  // namespace Testing

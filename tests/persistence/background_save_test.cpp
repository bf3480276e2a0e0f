/*
 * Checks how changes reach the disk through the background writer: pickups only mark the records
 * as changed, the end of a frame hands them over, and a flush or a quit waits for them. The
 * manager tests watch the atomic writer's rename step, which marks a file put in place, and can
 * make it fail. The last test drives the save writer alone with saves that block on request, to
 * show which sets are dropped and that files are written one after another.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "persistence/game_manager.h"
#include "persistence/persistence_fixture.h"
#include "persistence/save_writer.h"
#include "platform/scene/log.h"
#include "platform/storage/atomic_file_writer.h"

namespace Testing {
namespace {

using Platform::Log;
using Platform::LogLevel;
using Rampart::GameManager;

class BackgroundSaveTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        // Counts the files the atomic writer puts in place (it asks the hook before each step,
        // from whichever thread writes).
        Platform::AtomicFileWriter::SetFaultHook([this](Platform::AtomicWriteStep step) {
            // Counted before the fault is decided, so a rename made to fail counts as well.
            if (step == Platform::AtomicWriteStep::Rename) ++renames;
            // A nonzero error code makes the step fail with that error; 0 lets it go ahead.
            return step == Platform::AtomicWriteStep::Rename ? failRenames.load() : 0;
        });
    }
    GameManager* Start() { return Make("GameManager")->Add<GameManager>(); }
    // Destroying the manager stands for quitting and must come first, since it flushes what is
    // pending before the new one loads.
    GameManager* Restart(GameManager* manager) {
        world->DestroyImmediate(manager->sceneObject());
        return Start();
    }

    std::atomic<int> renames{0};
    std::atomic<int> failRenames{0};
};

TEST_F(BackgroundSaveTest, PickupsInOneFrameMakeOneWriteAfterTheFrame) {
    GameManager* manager = Start();
    // Start-up writes fresh records, so these must be out before the count is set back to 0.
    manager->FlushSaves();
    renames = 0;
    for (int i = 0; i < 50; ++i)
        manager->CollectCurrency(2);
    EXPECT_EQ(renames, 0) << "a pickup writes nothing by itself";
    EXPECT_TRUE(manager->savePending());
    world->Frame(0.02f);
    EXPECT_FALSE(manager->savePending()) << "the frame's end hands the records to the writer";
    manager->FlushSaves();
    // 50 pickups of 2 coins end in one rename for each of the two files, with the final 100 coins
    // in them.
    EXPECT_EQ(renames, 2) << "one write of each file for the whole frame";
    EXPECT_EQ(manager->backgroundSaves(), 1u);
    EXPECT_NE(Decipher("save").find("\"currency\":100"), std::string::npos) << Decipher("save");
    Frames(3);
    manager->FlushSaves();
    EXPECT_EQ(renames, 2) << "frames without a change write nothing";
}

TEST_F(BackgroundSaveTest, TheLatestStateIsOnDiskAfterQuittingWhateverTheOrderOfSaves) {
    GameManager* manager = Start();
    manager->CollectCurrency(5);
    world->Frame(0.02f);  // handed to the writer
    manager->CollectCurrency(7);
    manager->AddGems(1);  // saved at once: drops what waits and writes the later state itself
    EXPECT_FALSE(manager->savePending());
    manager->CollectCurrency(11);  // never reaches the end of a frame: quitting flushes it
    manager = Restart(manager);
    // 5 + 7 + 11: the write handed over first must not land last and bring back the 5.
    EXPECT_EQ(manager->GetCurrency(), 23);
    EXPECT_EQ(manager->GetGems(), 1);
    EXPECT_TRUE(manager->loadProblems().empty()) << manager->loadProblems();
}

TEST_F(BackgroundSaveTest, AFailedBackgroundWriteIsLoggedAndTheNextOneCatchesUp) {
    GameManager* manager = Start();
    manager->FlushSaves();
    const std::string before = Bytes("save");
    failRenames = EIO;
    manager->CollectCurrency(4);
    // No frame has run, so this flush both hands over the change and waits for its write. The
    // failure ends up in the log and is not thrown here.
    manager->FlushSaves();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "[GAME] Could not save: Could not write"));
    EXPECT_EQ(Bytes("save"), before) << "the file in place is whole";
    EXPECT_EQ(manager->GetCurrency(), 4) << "the record in memory is kept";
    failRenames = 0;
    manager->CollectCurrency(1);
    manager = Restart(manager);
    // The later write carries the whole record, so the 4 coins of the failed one arrive together
    // with the 1.
    EXPECT_EQ(manager->GetCurrency(), 5);
}

// A writer whose first set blocks until released, recording what each set wrote.
struct GatedSaves {
    // Guards open and written, which the test and the writer's thread share.
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    std::vector<std::string> written;
    std::atomic<int> writing{0}, mostAtOnce{0};

    // The second part runs when the writer opens the save, so a gated save blocks the thread that
    // writes and not the one that submits.
    Rampart::PreparedSave Save(std::string text, bool gate) {
        return {std::move(text), [this, gate] {
                    const int now = ++writing;
                    if (now > mostAtOnce) mostAtOnce = now;
                    if (gate) {
                        std::unique_lock lock(mutex);
                        // The condition is checked under the lock, so a release that comes before
                        // the wait is not missed.
                        released.wait(lock, [&] { return open; });
                    }
                    return std::unique_ptr<Rampart::SaveTextWriter>(std::make_unique<Recorder>(*this));
                }};
    }
    struct Recorder : Rampart::SaveTextWriter {
        explicit Recorder(GatedSaves& o) : owner(o) {}
        void Write(std::string_view part) override { text += part; }
        // The text is added only on closing, so written lists finished saves in the order they
        // ended.
        void Close() override {
            {
                std::lock_guard lock(owner.mutex);
                owner.written.push_back(text);
            }
            --owner.writing;
        }
        GatedSaves& owner;
        std::string text;
    };
};

TEST(SaveWriterTest, SetsWaitingBehindAWriteGiveWayToTheLatestAndNeverOverlap) {
    GatedSaves saves;
    Rampart::SaveWriter writer;
    std::vector<Rampart::PreparedSave> first;
    first.push_back(saves.Save("game 1", true));
    first.push_back(saves.Save("player 1", false));
    writer.Submit(std::move(first));
    // Without this wait the first set could still be queued and give way to a later one, leaving
    // no write to wait behind.
    while (saves.writing == 0)
        std::this_thread::yield();  // the first set is being written
    for (int i = 2; i <= 4; ++i) {
        std::vector<Rampart::PreparedSave> set;
        set.push_back(saves.Save("game " + std::to_string(i), false));
        set.push_back(saves.Save("player " + std::to_string(i), false));
        writer.Submit(std::move(set));
    }
    {
        std::lock_guard lock(saves.mutex);
        saves.open = true;
    }
    saves.released.notify_all();
    writer.Flush();
    // Sets 2 and 3 were replaced while set 1 was held, so two sets were written and four saves
    // made.
    EXPECT_EQ(saves.written, (std::vector<std::string>{"game 1", "player 1", "game 4", "player 4"}));
    EXPECT_EQ(writer.setsWritten(), 2u);
    EXPECT_EQ(saves.mostAtOnce, 1) << "one file at a time";
    EXPECT_TRUE(writer.TakeErrors().empty());
}

}  // namespace
}  // namespace Testing

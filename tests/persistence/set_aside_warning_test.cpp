// The warning that tells the player where an unreadable save file went.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/game_manager_base.h"
#include "persistence/persistence_fixture.h"
#include "platform/scene/log.h"

namespace Testing {
namespace {

using Platform::Log;
using Platform::LogLevel;

class SetAsideWarningTest : public PersistenceTest {};

TEST_F(SetAsideWarningTest, TheWarningNamesTheFileTheDamagedSaveWasKeptAs) {
    const std::filesystem::path save = File("save");
    // The first pass leaves save.unreadable in place, so the second has to take the next free
    // name, save.unreadable.1, instead of overwriting it.
    for (const char* expectedName : {"save.unreadable", "save.unreadable.1"}) {
        SCOPED_TRACE(expectedName);
        // The text differs in each pass, so the byte check tells the two kept files apart. The
        // temporary stream closes at the end of the statement, before the file is moved.
        std::ofstream(save) << "damaged " << expectedName;
        Log::Clear();
        Rampart::SetAsideUnreadableSaveFile(save.string());
        EXPECT_FALSE(std::filesystem::exists(save));
        EXPECT_EQ(Bytes(expectedName), std::string("damaged ") + expectedName);
        EXPECT_TRUE(Log::Contains(
            LogLevel::Warning, "[GAME] The unreadable save file was kept as " + File(expectedName).string()));
    }
    Log::Clear();
    Rampart::SetAsideUnreadableSaveFile(save.string());  // nothing there: nothing to say
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace Testing

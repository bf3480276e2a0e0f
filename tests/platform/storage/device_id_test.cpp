/*
 * Covers the order in which the device identifier is chosen: an override first, then a value
 * derived from the machine id file, then a random one kept as "device-id" in the data folder.
 * SystemInfo and Application hold process-wide state, so a restart is imitated by
 * SystemInfo::Reset, after which the tests set the machine id path again. Several tests ask for
 * the identifier twice, with one input changed in between, to see whether it should move or stay.
 */
#include "platform/storage/device_id.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "storage_fixture.h"

namespace {

using Platform::SystemInfo;

class DeviceIdTest : public Testing::StorageTest {
protected:
    // The stream is a temporary, so the file is flushed and closed at the end of its statement,
    // before the path is handed over. A second call overwrites the first content.
    void SetMachineId(const std::string& content) {
        std::ofstream(data / "machine-id") << content;
        SystemInfo::SetMachineIdPath(data / "machine-id");
    }
    static bool LooksLikeId(const std::string& id) {
        // regex_match must cover the whole string, so 31 or 33 digits, capitals or a trailing line
        // break all fail.
        return std::regex_match(id, std::regex("[0-9a-f]{32}"));
    }
    static bool LogMentions(const std::string& id) {
        for (const auto& line : Platform::Log::Lines())
            if (line.text.find(id) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DeviceIdTest, ComesFromTheMachineIdWithoutRevealingIt) {
    const std::string machine = "4f1c9a0e2b7d4c5e8a9b0c1d2e3f4a5b";
    SetMachineId(machine + "\n");
    std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeId(id)) << id;
    EXPECT_NE(id, machine);
    EXPECT_EQ(data.Names(), std::vector<std::string>{"machine-id"}) << "nothing is kept for it";

    SystemInfo::Reset();  // a later run on the same device
    // This time without the line break, which must not influence the derived identifier.
    SetMachineId(machine);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    // No Reset here: giving a new machine id is enough to change the answer, even after an
    // identifier has been handed out.
    SetMachineId("0123456789abcdef0123456789abcdef");
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), id) << "another device";
}

TEST_F(DeviceIdTest, WithoutAUsableMachineIdARandomIdIsMadeOnceAndKept) {
    for (const char* unusable : {"", "uninitialized\n", "00000000000000000000000000000000", "4f1c9a0e2b7d"}) {
        SCOPED_TRACE(unusable);
        // A fresh folder per pass is needed because an identifier kept by an earlier pass would be
        // read back and no new one made.
        Testing::TempFolder folder;
        Platform::Application::SetPersistentDataPath(folder.path());
        SystemInfo::Reset();
        SetMachineId(unusable);
        std::string id = SystemInfo::deviceUniqueIdentifier();
        EXPECT_TRUE(LooksLikeId(id)) << id;
        EXPECT_EQ(Testing::Contents(folder / "device-id"), id + "\n");
        EXPECT_EQ(Testing::Mode(folder / "device-id"), 0600u);

        SystemInfo::Reset();  // restart
        SetMachineId(unusable);
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    }
    // No machine id file at all; each data folder has its own kept id.
    SystemInfo::Reset();
    Platform::Application::SetPersistentDataPath(data.path());
    SystemInfo::SetMachineIdPath(data / "absent");
    std::string first = SystemInfo::deviceUniqueIdentifier();
    Testing::TempFolder other;
    Platform::Application::SetPersistentDataPath(other.path());
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), first);
    // Going back to the first folder brings back its identifier without a Reset, so the answer
    // follows the current data folder.
    Platform::Application::SetPersistentDataPath(data.path());
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);
}

TEST_F(DeviceIdTest, ADamagedKeptIdIsSetAsideAndReplaced) {
    // The fixture points at an absent machine id, which makes the lookup reach this kept file.
    std::ofstream(data / "device-id") << "not an id";
    std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeId(id));
    EXPECT_EQ(Testing::Contents(data / "device-id.damaged"), "not an id");
    EXPECT_EQ(Testing::Contents(data / "device-id"), id + "\n");
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "device identifier was damaged"));
    EXPECT_FALSE(LogMentions(id));
}

TEST_F(DeviceIdTest, TheOverrideWinsAndIsChecked) {
    SetMachineId("4f1c9a0e2b7d4c5e8a9b0c1d2e3f4a5b");
    // Taken before the override so that the last check can show the derived identifier coming
    // back.
    std::string own = SystemInfo::deviceUniqueIdentifier();
    SystemInfo::SetDeviceUniqueIdentifier("support-ticket-42");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "support-ticket-42");

    for (const std::string& bad : {std::string("with space"), std::string("tab\t"),
                                   std::string("caf\xc3\xa9"), std::string(257, 'a')}) {
        try {
            SystemInfo::SetDeviceUniqueIdentifier(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const Platform::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()).find(bad), std::string::npos) << "the id is not repeated";
        }
    }
    // A refused value leaves the earlier override in force.
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "support-ticket-42");
    // An empty string is not refused like the values above: it removes the override.
    SystemInfo::SetDeviceUniqueIdentifier("");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), own);
}

}  // namespace

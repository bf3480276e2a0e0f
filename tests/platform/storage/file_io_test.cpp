/*
 * Checks the plain file helpers: ReadFile separates an absent file, which gives no value, from one
 * it cannot or may not read, which throws; AppendLine keeps records on lines of their own;
 * MoveAside renames a file to a free name. Where exact starting bytes matter, the tests write them
 * directly with a stream.
 */
#include "platform/storage/file_io.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/errors.h"
#include "platform/storage/storage_errors.h"
#include "storage_fixture.h"

namespace {

using Platform::FileError;
using Testing::Contents;

class FileIoTest : public Testing::StorageTest {
protected:
    void Put(const std::filesystem::path& path, const std::string& bytes) {
        // Binary mode keeps the bytes unchanged, and the temporary stream closes the file before
        // the next statement reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(FileIoTest, ReadFileGivesTheExactBytesOrNothingOrAnError) {
    EXPECT_FALSE(Platform::ReadFile(data / "absent").has_value());
    EXPECT_EQ(data.Names(), std::vector<std::string>{}) << "reading creates nothing";

    // The explicit length of 10 keeps the leading zero byte, at which a plain literal would end.
    std::string binary("\x00\xff\n\r\x10 text", 10);
    Put(data / "bin", binary);
    EXPECT_EQ(Platform::ReadFile(data / "bin"), binary);
    Put(data / "empty", "");
    // An empty file gives a value holding an empty string, not the missing value of an absent
    // file.
    EXPECT_EQ(Platform::ReadFile(data / "empty"), std::string());

    EXPECT_THROW(Platform::ReadFile(data.path()), FileError) << "a folder is not a file";
    Put(data / "big", std::string(100, 'z'));
    // The limit is inclusive: 100 bytes are refused at 99 and accepted at 100.
    EXPECT_THROW(Platform::ReadFile(data / "big", 99), FileError);
    EXPECT_EQ(Platform::ReadFile(data / "big", 100)->size(), 100u);
}

TEST_F(FileIoTest, AppendedLinesStayWholeEvenAfterATornAppend) {
    auto log = data / "events.jsonl";
    Platform::AppendLine(log, R"({"event":"a"})");
    Platform::AppendLine(log, R"({"event":"b"})");
    EXPECT_EQ(Contents(log), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");
    EXPECT_EQ(Testing::Mode(log), 0600u);

    // An append cut short by a crash leaves a partial line without its line break.
    { std::ofstream(log, std::ios::app | std::ios::binary) << R"({"event":"c","val)"; }
    // The torn record is closed with a line break first, so the damage stays on its own line and
    // the new record can still be parsed.
    Platform::AppendLine(log, R"({"event":"d"})");
    EXPECT_EQ(Contents(log),
              "{\"event\":\"a\"}\n{\"event\":\"b\"}\n{\"event\":\"c\",\"val\n{\"event\":\"d\"}\n");

    std::string before = Contents(log);
    // An embedded line break would turn one record into two.
    EXPECT_THROW(Platform::AppendLine(log, "two\nlines"), Platform::ArgumentError);
    EXPECT_EQ(Contents(log), before) << "a refused line writes nothing";
    EXPECT_THROW(Platform::AppendLine(data / "missing" / "file", "x"), FileError);
}

TEST_F(FileIoTest, MoveAsideNeverReplacesAnEarlierCopy) {
    auto file = data / "prefs.json";
    Put(file, "first damage");
    // The bare suffix is tried first, then a counter is added, so three moves end in ".damaged",
    // ".damaged.1" and ".damaged.2".
    EXPECT_EQ(Platform::MoveAside(file, ".damaged"), data / "prefs.json.damaged");
    Put(file, "second damage");
    EXPECT_EQ(Platform::MoveAside(file, ".damaged"), data / "prefs.json.damaged.1");
    Put(file, "third damage");
    EXPECT_EQ(Platform::MoveAside(file, ".damaged"), data / "prefs.json.damaged.2");

    EXPECT_EQ(Contents(data / "prefs.json.damaged"), "first damage");
    EXPECT_EQ(Contents(data / "prefs.json.damaged.1"), "second damage");
    EXPECT_EQ(Contents(data / "prefs.json.damaged.2"), "third damage");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_THROW(Platform::MoveAside(file, ".damaged"), FileError) << "nothing to move";
}

}  // namespace

/*
 * Exercises atomic file replacement through the one-call WriteFileAtomically and through an
 * AtomicFileWriter object, checking content, permissions and the folder listing after success,
 * after injected failures and after real ones. Failures are injected through a process-wide hook,
 * which is given a step and returns an errno value, or 0 to let that step go ahead. The hook
 * outlives any one writer, so a test clears it before further writes, and the fixture resets it
 * around each test. The folder listing is what reveals a leftover temporary file.
 */
#include "platform/storage/atomic_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/scene/log.h"
#include "platform/storage/storage_errors.h"
#include "storage_fixture.h"

namespace {

using Platform::AtomicFileWriter;
using Platform::AtomicWriteStep;
using Platform::FileError;
using Testing::Contents;
using Testing::Mode;

class AtomicFileWriterTest : public Testing::StorageTest {};

TEST_F(AtomicFileWriterTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    auto target = data / "save";
    Platform::WriteFileAtomically(target, "first version, rather longer than the second");
    // A new file gets 0600. The chmod below moves away from that default, so the later mode check
    // can tell kept permissions from fresh ones.
    EXPECT_EQ(Mode(target), 0600u);

    ::chmod(target.c_str(), 0640);
    // More than the writer's buffer, in pieces, so buffered and direct writes both happen.
    std::string big(200 * 1024, 'x');
    // The repeating alphabet makes a lost or swapped piece visible, where a uniform fill would
    // reveal only a wrong length.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    {
        // The pieces are 10, 102400 and 102390 bytes, which add up to the 204800 of big.
        AtomicFileWriter writer(target);
        writer.Write(std::string_view(big).substr(0, 10));
        writer.Write(std::string_view(big).substr(10, 100 * 1024));
        writer.Write(std::string_view(big).substr(10 + 100 * 1024));
        EXPECT_EQ(Contents(target), "first version, rather longer than the second")
            << "visible before the commit";
        writer.Commit();
        EXPECT_TRUE(writer.committed());
    }
    EXPECT_EQ(Contents(target), big);
    EXPECT_EQ(Mode(target), 0640u) << "a replaced file keeps its permissions";
    EXPECT_EQ(data.Names(), std::vector<std::string>{"save"});
}

TEST_F(AtomicFileWriterTest, AFailureBeforeTheRenameLeavesTheOldFileIntact) {
    // SyncDirectory is left out because it comes after the rename, when the new content is already
    // in place.
    const AtomicWriteStep steps[] = {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::Sync,
                                     AtomicWriteStep::Rename};
    for (AtomicWriteStep failing : steps) {
        SCOPED_TRACE(static_cast<int>(failing));
        auto target = data / "psave";
        Platform::WriteFileAtomically(target, "old progress");
        AtomicFileWriter::SetFaultHook([failing](AtomicWriteStep step) { return step == failing ? EIO : 0; });
        try {
            Platform::WriteFileAtomically(target, "new progress");
            ADD_FAILURE() << "the write should have failed";
        } catch (const FileError& e) {
            EXPECT_EQ(e.code(), EIO);
            EXPECT_EQ(e.path(), target);
            EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
        }
        // The next pass starts by writing "old progress" outside the try block, so the hook must
        // be gone by then.
        AtomicFileWriter::SetFaultHook({});
        EXPECT_EQ(Contents(target), "old progress");
        EXPECT_EQ(data.Names(), std::vector<std::string>{"psave"}) << "the temporary file is removed";
    }
}

TEST_F(AtomicFileWriterTest, AWriterThatFailedOrWasAbandonedChangesNothing) {
    auto target = data / "prefs.json";
    Platform::WriteFileAtomically(target, "kept");
    {
        AtomicFileWriter writer(target);
        writer.Write("half of a new file");
    }  // dropped without Commit, as when the caller's serialisation throws
    EXPECT_EQ(Contents(target), "kept");

    // This writer lives until the end of the test, so the final folder listing shows that the
    // failure itself removed the temporary file, not the destructor.
    AtomicFileWriter writer(target);
    AtomicFileWriter::SetFaultHook(
        [](AtomicWriteStep step) { return step == AtomicWriteStep::Write ? ENOSPC : 0; });
    EXPECT_THROW(
        {
            writer.Write(std::string(100 * 1024, 'y'));  // goes straight to the file
        },
        FileError);
    AtomicFileWriter::SetFaultHook({});
    // With the hook cleared, these throws can come only from the failure the writer remembers.
    // Without that memory, Commit could put a partial file in place of the good one.
    EXPECT_THROW(writer.Write("more"), FileError);
    EXPECT_THROW(writer.Commit(), FileError);
    EXPECT_EQ(Contents(target), "kept");
    EXPECT_EQ(data.Names(), std::vector<std::string>{"prefs.json"});
}

TEST_F(AtomicFileWriterTest, RealFailuresAreReportedWithTheOldStateKept) {
    // A folder where the file should be: the rename cannot replace it.
    auto blocked = data / "blocked";
    std::filesystem::create_directory(blocked);
    std::filesystem::create_directory(blocked / "inside");
    EXPECT_THROW(Platform::WriteFileAtomically(blocked, "text"), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_EQ(data.Names(), std::vector<std::string>{"blocked"});

    // A missing parent folder is reported, not created, and an empty path is refused with the same
    // error type.
    EXPECT_THROW(Platform::WriteFileAtomically(data / "missing" / "file", "text"), FileError);
    EXPECT_THROW(Platform::WriteFileAtomically(std::filesystem::path(), "text"), FileError);
}

TEST_F(AtomicFileWriterTest, AFolderSyncFailureAfterTheRenameIsOnlyLogged) {
    auto target = data / "save";
    Platform::WriteFileAtomically(target, "old");
    AtomicFileWriter::SetFaultHook(
        [](AtomicWriteStep step) { return step == AtomicWriteStep::SyncDirectory ? EIO : 0; });
    // The new content is already visible at this point, so an exception would tell the caller that
    // the old file was kept when it was not.
    EXPECT_NO_THROW(Platform::WriteFileAtomically(target, "new"));
    EXPECT_EQ(Contents(target), "new");
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Warning, "could not sync its folder"));
}

}  // namespace

/*
 * Checks save files from record to bytes and back, both as plain JSON and enciphered. Save turns a
 * record into JSON text, and the enciphered form stores a fresh 16-byte vector followed by the
 * AES-CBC blocks of that text. The fixture's Encipher and Decipher derive the key on their own, so
 * file contents can be made or inspected without relying on the saver under test. Load answers in
 * two parts: its result says whether a file was there, and the optional says whether it held a
 * record; damaged files throw. The device identifier and the fault hook are process-wide and are
 * reset by the fixture after each test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

#include "persistence/game_data_store.h"
#include "persistence/persistence_fixture.h"
#include "persistence/save_files.h"
#include "platform/scene/errors.h"
#include "platform/scene/reflection.h"
#include "platform/storage/storage_errors.h"

namespace Testing {

// A record whose JSON text is {"text":"..."}: 11 bytes plus the text.
struct Note {
    std::string text;
};

}  // namespace Testing

PLATFORM_REFLECT(Testing::Note) {
    // This name sets the fixed part of the length: {"text":""} is 11 bytes, the number the file
    // length test adds to the text.
    type.Field("text", &Self::text);
}

namespace Testing {
namespace {

using Platform::AtomicWriteStep;
using Rampart::EncryptedJsonSaver;
using Rampart::GameDataStore;
using Rampart::JsonSaver;

class SaveFilesTest : public PersistenceTest {};

// The values exercise the text form: 0.1f has no exact binary value, 2.0f is whole, currency is
// negative, one id is not ASCII and one level has zero stars.
GameDataStore SomeProgress() {
    GameDataStore record;
    record.masterVolume = 0.25f;
    record.sfxVolume = 0.1f;
    record.musicVolume = 2.0f;
    record.currency = -40;
    record.gems = 7;
    record.playerHealth = 3;
    record.completedLevels = {{"1", 2}, {"ü-2", 0}};
    return record;
}

// Compares the JSON text, so it covers the fields that are written to JSON and needs no equality
// operator on the record.
void ExpectSame(const GameDataStore& a, const GameDataStore& b) {
    EXPECT_EQ(Platform::ToJson(a), Platform::ToJson(b));
}

TEST_F(SaveFilesTest, FilesLiveInTheDataFolderUnderTheirBaseName) {
    EXPECT_EQ(JsonSaver<Note>::GetFinalSaveFilename("psave"), dataFolder.string() + "/psave");
    // The name must be a single plain file name, so an empty one, the dot names and anything with
    // a slash are refused on construction, before a path is used.
    for (const char* bad : {"", ".", "..", "../save", "a/b"})
        EXPECT_THROW(JsonSaver<Note>{bad}, Platform::ArgumentError) << bad;
}

TEST_F(SaveFilesTest, PlainJsonFileHoldsExactlyTheCompactText) {
    JsonSaver<GameDataStore> saver("save");
    const GameDataStore record = SomeProgress();
    saver.Save(&record);
    // Members appear in a fixed order without spaces, 0.1f is written as 0.1 and 2.0f as 2, and
    // the ü stays as raw bytes instead of an escape. A missing file would fail here too, since
    // Bytes then returns a marker text.
    EXPECT_EQ(Bytes("save"),
              "{\"masterVolume\":0.25,\"sfxVolume\":0.1,\"musicVolume\":2,\"currency\":-40,\"gems\":7,"
              "\"playerHealth\":3,\"completedLevels\":[{\"id\":\"1\",\"numberOfStars\":2},"
              "{\"id\":\"ü-2\",\"numberOfStars\":0}]}");
    std::optional<GameDataStore> loaded;
    ASSERT_TRUE(saver.Load(loaded));
    ASSERT_TRUE(loaded);
    ExpectSame(*loaded, record);
}

TEST_F(SaveFilesTest, EncipheredFileIsVectorThenCiphertextOfTheJsonUnderTheDeviceKey) {
    EncryptedJsonSaver<GameDataStore> saver("save");
    const GameDataStore record = SomeProgress();
    saver.Save(&record);
    // Reading the file back without the saver catches an error that Save and Load share, which the
    // round trip below would hide.
    EXPECT_EQ(Decipher("save"), Platform::ToJson(record));

    std::optional<GameDataStore> loaded;
    ASSERT_TRUE(saver.Load(loaded));
    ASSERT_TRUE(loaded);
    ExpectSame(*loaded, record);
}

// A game record enciphered outside the game (PBKDF2-HMAC-SHA1 of "golden-device", AES-256-CBC,
// vector 00..0f). Files of earlier versions must keep loading: this fails when the salt, the key
// derivation or the layout changes.
TEST_F(SaveFilesTest, AFileOfAnEarlierVersionStillLoads) {
    const std::string hex =
        "000102030405060708090a0b0c0d0e0f11661dba3141351402fbff6c2909fe6819b00bbe26cda4e059b759386c3fde"
        "e113c8494d1ee1010c901b1aeac8178e9267376962743494de897647f406f79a746daec64aa8a506f4d7363557c72a3a"
        "325f39610e83b68730d5811adb20ec56a971b495dd3ea1dbec4713e83b8d3633db30096533121777666a579602940887"
        "e7344815ddb7df5abd38ea55efee756345c0e33265818a41634f59095410da24c6";
    std::string bytes;
    // Two hex digits make one byte, so "0f" becomes 15; the string's length must be even.
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    Platform::WriteFileAtomically(File("save"), bytes);
    // Replaces the identifier set by the fixture, and has to come before the load, because the key
    // is derived from it.
    Platform::SystemInfo::SetDeviceUniqueIdentifier("golden-device");

    std::optional<GameDataStore> loaded;
    ASSERT_TRUE(EncryptedJsonSaver<GameDataStore>("save").Load(loaded));
    EXPECT_EQ(loaded->masterVolume, 0.5f);
    EXPECT_EQ(loaded->musicVolume, 0.25f);
    EXPECT_EQ(loaded->currency, 1234);
    EXPECT_EQ(loaded->gems, 5);
    ASSERT_EQ(loaded->completedLevels.size(), 1u);
    EXPECT_EQ(loaded->completedLevels[0].numberOfStars, 3);
}

TEST_F(SaveFilesTest, FileLengthFollowsThePaddingAndEveryWriteHasAFreshVector) {
    EncryptedJsonSaver<Note> saver("note");
    // The lengths sit on both sides of block borders. Padding is always added, so a text that
    // fills its blocks exactly gains a whole one: 4 gives n = 15, one block and 32 bytes in all,
    // while 5 gives n = 16, two blocks and 48 bytes.
    for (std::size_t textLength : {0u, 4u, 5u, 6u, 20u, 21u, 100u}) {
        const Note note{std::string(textLength, 'x')};
        const std::size_t n = 11 + textLength;
        saver.Save(&note);
        const std::string first = Bytes("note");
        // Record and key are the same as for the first save, so only the new vector can make the
        // two files differ.
        saver.Save(&note);
        const std::string second = Bytes("note");
        EXPECT_EQ(first.size(), 16 + 16 * (n / 16 + 1)) << n;
        EXPECT_EQ(second.size(), first.size());
        EXPECT_NE(first.substr(0, 16), second.substr(0, 16)) << "the vector is drawn anew";
        EXPECT_NE(first, second);
    }
    saver.Save(nullptr);  // an absent record is the empty text: one block of padding
    EXPECT_EQ(Bytes("note").size(), 32u);
}

TEST_F(SaveFilesTest, LoadTellsMissingFromEmptyAndCreatesNothing) {
    EncryptedJsonSaver<Note> saver("note");
    // Starts with a record in place to show that a missing file clears it, besides returning
    // false.
    std::optional<Note> data = Note{"stale"};
    EXPECT_FALSE(saver.Load(data));
    EXPECT_FALSE(data);
    EXPECT_TRUE(Names().empty());

    // Saving an absent record still writes a file, so Load now returns true, though the optional
    // ends up empty.
    saver.Save(nullptr);
    data = Note{"stale"};
    EXPECT_TRUE(saver.Load(data));
    EXPECT_FALSE(data) << "an empty text is an absent record";

    saver.Delete();
    EXPECT_TRUE(Names().empty());
    EXPECT_NO_THROW(saver.Delete()) << "nothing left to delete";
}

TEST_F(SaveFilesTest, FilesThatDoNotReadThrowAndLeaveTheRecordAlone) {
    // The first four files have a sound layout and fail on their content or key. The next three
    // break the layout: 10 bytes cannot hold the 16-byte vector, 16 leave nothing after it, and 20
    // more are not a multiple of the block size. The last puts a folder where the file should be.
    const std::function<void()> damages[] = {
        [this] { Encipher("note", "{\"text\":"); },                             // not JSON
        [this] { Encipher("note", "{\"text\":12}"); },                          // not this record
        [this] { Encipher("note", "[]"); },                                     // not an object
        [this] { Encipher("note", "{\"text\":\"hi\"}", "another-device"); },    // another key
        [this] { Platform::WriteFileAtomically(File("note"), "0123456789"); },  // shorter than a vector
        [this] { Platform::WriteFileAtomically(File("note"), std::string(16, 'v')); },       // no blocks
        [this] { Platform::WriteFileAtomically(File("note"), std::string(16 + 20, 'z')); },  // part block
        [this] { std::filesystem::create_directory(File("note")); },                         // a folder
    };
    for (const auto& damage : damages) {
        // Clears what the previous case left; on the first pass there is nothing to remove, which
        // is no error.
        std::filesystem::remove_all(File("note"));
        damage();
        EncryptedJsonSaver<Note> saver("note");
        // Unlike a missing file, a failed load must not touch the caller's record, so it may be
        // replaced only once reading has fully succeeded.
        std::optional<Note> data = Note{"kept"};
        EXPECT_THROW(saver.Load(data), Platform::EngineError);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->text, "kept");
    }
}

TEST_F(SaveFilesTest, MembersOfALaterVersionAreSkipped) {
    // The unknown member holds an array, so the reader has to step over a nested value and not
    // just a simple one.
    Encipher("note", "{\"text\":\"hi\",\"addedLater\":[1,2]}");
    std::optional<Note> data;
    ASSERT_TRUE(EncryptedJsonSaver<Note>("note").Load(data));
    EXPECT_EQ(data->text, "hi");
}

TEST_F(SaveFilesTest, ASaveCutShortLeavesThePreviousFileLoadable) {
    EncryptedJsonSaver<Note> saver("note");
    const Note before{"before"}, after{"after"};
    saver.Save(&before);
    for (AtomicWriteStep step :
         {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::Sync, AtomicWriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The hook returns an errno value to make the chosen step fail, and 0 to let the other
        // steps run.
        Platform::AtomicFileWriter::SetFaultHook(
            [step](AtomicWriteStep s) { return s == step ? ENOSPC : 0; });
        EXPECT_THROW(saver.Save(&after), Platform::FileError);
        Platform::AtomicFileWriter::SetFaultHook({});
        std::optional<Note> data;
        ASSERT_TRUE(saver.Load(data));
        // The first record is saved just once, before the loop, so it has to survive all four
        // failures in turn, up to a rename that fails after the new bytes are written.
        EXPECT_EQ(data->text, "before");
        EXPECT_EQ(Names(), std::vector<std::string>{"note"}) << "no temporary file is left behind";
    }
}

}  // namespace
}  // namespace Testing

/*
 * Checks the read-only lists of levels and players, which can be read by position, id, scene name
 * and entry address. A list is filled first, directly or from JSON, and OnAfterLoad then builds
 * the index that ContainsKey, Keys and lookups by id go through. Count, positions and scene lookup
 * need only the entries, so they still answer when no index could be built. Many expected results
 * are addresses inside the list under test, so a copied entry counts as a mismatch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "persistence/level_list.h"
#include "persistence/player_list.h"
#include "platform/scene/content_error.h"
#include "platform/scene/errors.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/log.h"
#include "platform/scene/type_registry.h"

namespace {

using Platform::Log;
using Rampart::LevelList;
using Rampart::PlayerItem;
using Rampart::PlayerList;
using Pair = Rampart::ReadOnlyItemList::KeyValuePair;

class LevelListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        // A and B share a scene name, so scene lookup has to choose between them, while the three
        // ids differ, so the index can be built.
        list.levels = {
            {"A", "Meadow", "first", "Shared"}, {"B", "Ford", "", "Shared"}, {"C", "Keep", "", "Hill"}};
        list.OnAfterLoad();
    }
    LevelList list;
};

TEST_F(LevelListTest, ReadsByPositionAndById) {
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.IsReadOnly());
    EXPECT_EQ(list[1].name, "Ford");
    EXPECT_EQ(&list["C"], &list[2]) << "the index hands out the list's own entries";
    std::vector<std::string> order;
    for (const PlayerItem& item : list)
        order.push_back(item.id);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(list.Keys(), order);
    EXPECT_EQ(list.Values(), (std::vector<const PlayerItem*>{&list[0], &list[1], &list[2]}));
    for (const char* id : {"A", "B", "C"})
        EXPECT_TRUE(list.ContainsKey(id));
    EXPECT_FALSE(list.ContainsKey("a")) << "ids compare exactly";

    const PlayerItem* found = nullptr;
    EXPECT_TRUE(list.TryGetValue("B", found));
    EXPECT_EQ(found, &list[1]);
    // The pointer still holds B's entry here, so the null checked next shows that a failed lookup
    // overwrites the output.
    EXPECT_FALSE(list.TryGetValue("Z", found));
    EXPECT_EQ(found, nullptr);
    // A pair matches when its pointer is the very entry stored under its id; B paired with the
    // address of A's entry does not.
    EXPECT_TRUE(list.Contains(Pair{"B", &list[1]}));
    EXPECT_FALSE(list.Contains(Pair{"B", &list[0]}));

    // With three entries, 2 is the last valid position and 3 the first one past the end.
    EXPECT_THROW(list[3], Platform::IndexOutOfRangeError);
    EXPECT_THROW(list[-1], Platform::IndexOutOfRangeError);
    EXPECT_THROW(list["Z"], Platform::KeyNotFoundError);
}

TEST_F(LevelListTest, CopiesEntriesAndPairsFromAnOffset) {
    std::vector<const PlayerItem*> items(4, nullptr);
    // Offset 1 leaves slot 0 null, and the three entries fill slots 1 to 3.
    list.CopyTo(std::span(items), 1);
    EXPECT_EQ(items, (std::vector<const PlayerItem*>{nullptr, &list[0], &list[1], &list[2]}));
    std::vector<Pair> pairs(3);
    list.CopyTo(std::span(pairs), 0);
    EXPECT_EQ(pairs[2], (Pair{"C", &list[2]}));
    // From offset 2 only two of the four slots remain for three entries, so the copy is refused. A
    // negative offset has its own error type.
    EXPECT_THROW(list.CopyTo(std::span(items), 2), Platform::ArgumentError);
    EXPECT_THROW(list.CopyTo(std::span(pairs), -1), Platform::ArgumentOutOfRangeError);
}

TEST_F(LevelListTest, FindsEntriesBySceneAndByIdentity) {
    EXPECT_EQ(list.GetLevelByScene("Shared"), &list[0]) << "the earlier of two entries";
    EXPECT_EQ(list.GetLevelByScene("Hill"), &list[2]);
    EXPECT_EQ(list.GetLevelByScene("hill"), nullptr);
    EXPECT_EQ(list.GetLevelByScene("Nowhere"), nullptr);

    const PlayerItem twin = list[1];
    EXPECT_EQ(list.IndexOf(&twin), -1) << "equal fields are not the same entry";
    EXPECT_FALSE(list.Contains(&twin));
    EXPECT_EQ(list.IndexOf(&list[1]), 1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST_F(LevelListTest, EveryWriteIsRefusedAndChangesNothing) {
    const PlayerItem item{"D", "", "", ""};
    // Wrapping each write in a callable lets one loop hold them all to the same error and the same
    // unchanged state. The string_view in the last one selects removal by id.
    const std::function<void()> writes[] = {
        [&] { list.SetAt(0, item); },
        [&] { list.Set("A", item); },
        [&] { list.Insert(0, item); },
        [&] { list.RemoveAt(0); },
        [&] { list.Add(item); },
        [&] {
            list.Add(Pair{"D", &item});
        },
        [&] { list.Add("D", item); },
        [&] { list.Clear(); },
        [&] { list.Remove(&list[0]); },
        [&] {
            list.Remove(Pair{"A", &list[0]});
        },
        [&] { list.Remove(std::string_view("A")); },
    };
    for (const auto& write : writes) {
        // Catching by hand lets the message be checked as well as the type. ADD_FAILURE does not
        // end the test, so the remaining writes still run.
        try {
            write();
            ADD_FAILURE() << "a write went through";
        } catch (const Platform::NotSupportedError& e) {
            EXPECT_STREQ(e.what(), "Level List is read only");
        }
        // Count covers the entries and Keys the index, so a write that reached just one of them
        // would show.
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(list.Keys().size(), 3u);
    }
}

TEST_F(LevelListTest, AListWithoutSoundIdsHasNoIndex) {
    const std::vector<std::vector<PlayerItem>> broken = {
        {{"A", "", "", "S"}, {"A", "", "", "T"}},  // shared id
        {{"A", "", "", "S"}, {"", "", "", "T"}},   // no id
    };
    for (const auto& levels : broken) {
        LevelList bad;
        bad.levels = levels;
        bad.OnAfterLoad();
        EXPECT_TRUE(Log::Contains(Platform::LogLevel::Error, "the list has no index by id"));
        // There is no partial index: A is present in both lists, yet one shared or empty id makes
        // every lookup by id come up empty.
        EXPECT_FALSE(bad.ContainsKey("A"));
        EXPECT_TRUE(bad.Keys().empty());
        EXPECT_EQ(bad.Count(), 2) << "the entries stay usable by position";
        EXPECT_EQ(bad.GetLevelByScene("T"), &bad[1]);
        // Emptied so that the error expected for the second list cannot be the one logged for the
        // first.
        Log::Clear();
    }
}

// Content defines the lists; a loaded list is indexed after its fields are read.
TEST(PlayerListTest, IsReadFromContentAndIndexedAfterLoad) {
    const Platform::TypeInfo* type = Platform::TypeRegistry::Find("Rampart::PlayerList");
    ASSERT_NE(type, nullptr);
    PlayerList players;
    // The second entry leaves out name and description, which the reader accepts.
    Platform::ReadJson(R"({"players":[{"id":"rider","name":"Rider","description":"d","sceneName":"Ride"},
                                      {"id":"horse","sceneName":"Stable"}]})",
                       *type, &players);
    players.OnAfterLoad();
    EXPECT_EQ(players.Count(), 2);
    EXPECT_EQ(players["horse"].sceneName, "Stable");
    EXPECT_EQ(players.GetLevelByScene("Ride"), &players[0]);
    EXPECT_THROW(players.Add(players[0]), Platform::NotSupportedError);
    EXPECT_THROW(Platform::ReadJson(R"({"levels":[]})", *type, &players), Platform::ContentFormatError)
        << "a player list's entries are its players";
    EXPECT_NE(Platform::TypeRegistry::Find("Rampart::LevelList"), nullptr);
}

}  // namespace

// The tower library: one list of towers seen as an indexed list and as a map by tower name.

#include "towers/tower_library.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace Rampart {
namespace {

using Pair = TowerLibrary::Pair;

class TowerLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::Clear();
        // The id is quoted in the error messages that the last test looks for.
        library.SetAssetId("towers/test");
    }

    Tower* Template(const std::string& towerName) {
        auto root = Platform::SceneObject::CreateInert(towerName);
        auto* tower = root->Add<Tower>();
        tower->towerName = towerName;
        templates.push_back(std::move(root));
        return tower;
    }
    // A library of the given towers, its map built as loading builds it.
    void Fill(std::initializer_list<Tower*> towers) {
        // The list is emptied first and loading replaces the map, so a refill leaves nothing
        // behind from an earlier use.
        library.configurations.clear();
        for (Tower* t : towers)
            library.configurations.emplace_back(t);
        library.OnAfterLoad();
    }
    std::vector<Tower*> List() const {
        std::vector<Tower*> list;
        for (const auto& t : library)
            list.push_back(t.Get());
        return list;
    }

    TowerLibrary library;
    std::vector<std::unique_ptr<Platform::SceneObject>> templates;
};

TEST_F(TowerLibraryTest, LoadingBuildsTheMapFromTheListAndAfterThatTheViewsChangeApart) {
    Tower* bolt = Template("Bolt");
    Tower* cannon = Template("Cannon");
    Tower* frost = Template("Frost");
    Tower* mint = Template("Mint");
    Fill({cannon, bolt});
    // The map gives its keys in name order, whatever the order of the list.
    EXPECT_EQ(library.Keys(), (std::vector<std::string>{"Bolt", "Cannon"}));
    EXPECT_EQ(library["Cannon"], cannon);
    EXPECT_EQ(List(), (std::vector<Tower*>{cannon, bolt})) << "the list keeps its own order";

    // List-side changes leave the map alone.
    library.Add(frost);
    library.Insert(0, mint);
    library.Set(2, frost);  // bolt's slot
    EXPECT_TRUE(library.Remove(cannon));
    // Step by step: cannon, bolt, frost after the add; mint, cannon, bolt, frost after the insert;
    // mint, cannon, frost, frost after the set; then cannon is taken out.
    EXPECT_EQ(List(), (std::vector<Tower*>{mint, frost, frost}));
    EXPECT_EQ(library.Count(), 3);
    // With frost at both 1 and 2, the first place is given.
    EXPECT_EQ(library.IndexOf(frost), 1);
    EXPECT_FALSE(library.Contains(bolt));
    EXPECT_FALSE(library.ContainsKey("Frost"));
    EXPECT_FALSE(library.ContainsKey("Mint"));
    EXPECT_EQ(library["Cannon"], cannon);
    EXPECT_EQ(library["Bolt"], bolt);

    // Map-side changes leave the list alone.
    library.Add("Frost", frost);
    // The name given is the key, even though this tower calls itself Mint; an existing entry is
    // replaced without an error.
    library.Set("Bolt", mint);
    // The null tower does not match cannon and the entry still goes, unlike Contains, which
    // compares the tower as well.
    EXPECT_TRUE(library.Remove(Pair{"Cannon", nullptr}));  // by the pair's name
    EXPECT_FALSE(library.Remove("Cannon"));
    EXPECT_EQ(library.Keys(), (std::vector<std::string>{"Bolt", "Frost"}));
    EXPECT_EQ(library.Values(), (std::vector<Tower*>{mint, frost}));
    EXPECT_TRUE(library.Contains(Pair{"Bolt", mint}));
    EXPECT_FALSE(library.Contains(Pair{"Bolt", bolt})) << "a pair matches by name and tower";
    EXPECT_EQ(List(), (std::vector<Tower*>{mint, frost, frost}));

    library.Clear();
    EXPECT_EQ(library.Count(), 0);
    Tower* found = nullptr;
    EXPECT_TRUE(library.TryGetValue("Frost", found)) << "clearing the list keeps the map";
    EXPECT_EQ(found, frost);
    // A failed lookup resets the output to null, so the tower found just before does not linger in
    // it.
    EXPECT_FALSE(library.TryGetValue("Cannon", found));
    EXPECT_EQ(found, nullptr);

    // Loading again makes the map match the list.
    library.configurations.emplace_back(cannon);
    // The map is replaced and not merged: Frost and the altered Bolt entry disappear.
    library.OnAfterLoad();
    EXPECT_EQ(library.Keys(), (std::vector<std::string>{"Cannon"}));
}

TEST_F(TowerLibraryTest, CopiesTheListAsTowersOrAsNamedPairs) {
    Tower* bolt = Template("Bolt");
    Tower* cannon = Template("Cannon");
    Fill({cannon, bolt});
    library.Remove("Cannon");  // the copies come from the list, not the map

    std::vector<Tower*> towers(4, nullptr);
    library.CopyTo(towers, 1);
    // Two towers written from index 1 fill slots 1 and 2; slots 0 and 3 are left as they were.
    EXPECT_EQ(towers, (std::vector<Tower*>{nullptr, cannon, bolt, nullptr}));

    std::vector<Pair> pairs(3);
    library.CopyTo(pairs, 1);  // two free slots for two towers
    EXPECT_EQ(pairs[0], Pair{});
    // The name is taken from the tower itself, since the map no longer has an entry for Cannon.
    EXPECT_EQ(pairs[1], (Pair{"Cannon", cannon}));
    EXPECT_EQ(pairs[2], (Pair{"Bolt", bolt}));
}

TEST_F(TowerLibraryTest, MisuseFailsWithTheCallersErrorAndChangesNothing) {
    Tower* bolt = Template("Bolt");
    Tower* cannon = Template("Cannon");
    Tower* other = Template("Other");
    struct Case {
        const char* name;
        std::function<void(TowerLibrary&)> call;
        // The exact error type is compared, so that an out-of-range error and a plain argument
        // error are told apart.
        std::type_index error;
    };
    const std::type_index outOfRange = typeid(Platform::ArgumentOutOfRangeError);
    const std::type_index argument = typeid(Platform::ArgumentError);
    // Every case starts with two towers, so the indexes 0 and 1 can be read, written and removed,
    // and inserting may also use 2.
    const Case cases[] = {
        {"read past the end", [](TowerLibrary& l) { (void)l[2]; }, outOfRange},
        {"read before the start", [](TowerLibrary& l) { (void)l[-1]; }, outOfRange},
        {"write past the end", [other](TowerLibrary& l) { l.Set(2, other); }, outOfRange},
        {"remove past the end", [](TowerLibrary& l) { l.RemoveAt(2); }, outOfRange},
        {"insert beyond the end", [other](TowerLibrary& l) { l.Insert(3, other); }, outOfRange},
        {"unknown name", [](TowerLibrary& l) { (void)l["Nobody"]; }, typeid(Platform::KeyNotFoundError)},
        {"used name", [other](TowerLibrary& l) { l.Add("Bolt", other); }, argument},
        {"used name as a pair",
         [other](TowerLibrary& l) {
             l.Add(Pair{"Cannon", other});
         },
         argument},
        {"tower array too short",
         [](TowerLibrary& l) {
             std::vector<Tower*> a(2);
             // Two slots from index 1 leave room for one tower, and two are needed.
             l.CopyTo(a, 1);
         },
         argument},
        {"more free pair slots than towers",
         [](TowerLibrary& l) {
             std::vector<Pair> a(3);
             // Three slots from index 0 are one too many: the pair copy refuses spare room,
             // whereas the tower copy accepts it.
             l.CopyTo(a, 0);
         },
         argument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill({bolt, cannon});
        try {
            c.call(library);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            // Through the base reference typeid gives the type that was really thrown.
            EXPECT_EQ(std::type_index(typeid(e)), c.error) << e.what();
        }
        EXPECT_EQ(List(), (std::vector<Tower*>{bolt, cannon}));
        // Bolt sorts before Cannon, so the list and the map are expected to show the same order
        // here.
        EXPECT_EQ(library.Values(), (std::vector<Tower*>{bolt, cannon}));
    }
    Fill({bolt, cannon});
    library.Insert(2, other);  // at the end is allowed
    EXPECT_EQ(library[2], other);
}

TEST_F(TowerLibraryTest, RepeatedNamesAndEmptyEntriesAreLoggedAndTheFirstTowerKeepsItsName) {
    Tower* bolt = Template("Bolt");
    Tower* boltAgain = Template("Bolt");
    Tower* cannon = Template("Cannon");
    library.configurations = {Platform::Ref<Tower>(bolt), Platform::Ref<Tower>(),
                              Platform::Ref<Tower>(boltAgain), Platform::Ref<Tower>(cannon)};
    // Called directly for its result: false reports that some entry could not be keyed, though the
    // rest of the map is still built.
    EXPECT_FALSE(library.RebuildDictionary());
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error,
                                        "Tower library \"towers/test\" lists the tower name \"Bolt\" twice"));
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error,
                                        "Tower library \"towers/test\" has an empty entry"));
    EXPECT_EQ(library["Bolt"], bolt);
    EXPECT_EQ(library["Cannon"], cannon) << "the rest of the list is still keyed";
    EXPECT_EQ(library.Count(), 4) << "the list is left as configured";

    Platform::Log::Clear();
    Fill({bolt, cannon});
    // Fill has already built the map once, so this also shows that names left from an earlier
    // build do not count as repeats.
    EXPECT_TRUE(library.RebuildDictionary());
    EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Rampart

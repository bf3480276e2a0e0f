/*
 * Checks when waves spawn their units and how a manager passes from one wave to the next. The
 * WaveTest cases override the spawn step so that it appends the clock time, configuration and node
 * to a vector in the fixture, which turns a schedule into a list of times to compare. A case
 * builds waves with MakeWave, subscribes to the events, calls Init or StartWaves and then moves
 * the clock with Frames. Subscribing has to come first where a wave or manager is empty, because
 * it completes inside the starting call. WaveSpawnTest uses a plain Wave and inspects the units
 * that appear in the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/agent_configuration.h"
#include "actors/flying_agent.h"
#include "actors/node.h"
#include "actors/unit_fixture.h"
#include "level/timed_wave.h"
#include "level/wave.h"
#include "level/wave_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "support/world_fixture.h"

using namespace Rampart;
using Platform::Log;

namespace {

struct Spawned {
    double time;
    AgentConfiguration* config;
    Node* node;
};

// Waves that write down what they would spawn instead of spawning it.
template <class Base>
class Recording : public Base {
public:
    // Borrowed from the fixture and shared by the waves it makes, so their spawns land in one
    // list. While it is null, spawns are dropped without a record.
    std::vector<Spawned>* spawned = nullptr;
    std::string label;

protected:
    // Replaces only the placing of a unit; the timing stays with Base, so the recorded moments are
    // those of the real schedule.
    void SpawnAgent(AgentConfiguration* config, Node* node) override {
        if (spawned) spawned->push_back({Platform::Time::timeAsDouble(), config, node});
    }
};
using RecordingWave = Recording<Wave>;
using RecordingTimedWave = Recording<TimedWave>;

class WaveTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        config = std::make_unique<AgentConfiguration>();
        node = Make("node")->Add<Node>();
    }
    // Adds one instruction per delay, in the order given, each with the fixture's configuration
    // and node. The default type spares the caller a template argument unless a timed wave is
    // wanted.
    template <class W = RecordingWave>
    W* MakeWave(std::initializer_list<float> delays) {
        auto* w = Make("wave")->Add<W>();
        for (float d : delays)
            w->spawnInstructions.push_back({config.get(), d, node});
        w->spawned = &spawned;
        return w;
    }
    // Keeps the order of the spawn calls and does not sort, so a comparison also checks which wave
    // spawned first when several run together.
    std::vector<double> Times() const {
        std::vector<double> t;
        for (const auto& s : spawned)
            t.push_back(s.time);
        return t;
    }

    // Owned here because the instructions hold bare pointers to it.
    std::unique_ptr<AgentConfiguration> config;
    Node* node = nullptr;
    std::vector<Spawned> spawned;
};

TEST_F(WaveTest, DelaysCountFromThePreviousSpawnAndZeroDelaysSpawnTogether) {
    RecordingWave* wave = MakeWave({2, 0, 0, 3});
    std::vector<double> completedAt;
    wave->waveCompleted.Subscribe([&] { completedAt.push_back(Platform::Time::timeAsDouble()); });
    wave->Init();
    // 60 frames of 0.125 s reach 7.5 s, past the last spawn at 2 + 0 + 0 + 3 = 5 s, so a surplus
    // spawn or a second completion would show. A step of 0.125 is exact in binary, which is why
    // the times can be compared for equality.
    Frames(60, 0.125f);
    EXPECT_EQ(Times(), (std::vector<double>{2, 2, 2, 5}));
    EXPECT_EQ(completedAt, (std::vector<double>{5}));
    EXPECT_EQ(spawned[0].config, config.get());
    EXPECT_EQ(spawned[0].node, node);
    EXPECT_EQ(wave->progress(), 1.0f);
}

TEST_F(WaveTest, ProgressCountsTheInstructionsSpawned) {
    RecordingWave* wave = MakeWave({1, 1, 1, 1});
    EXPECT_EQ(wave->progress(), 0.0f);
    wave->Init();
    // 16 frames of 0.125 s make 2 s, enough for two of the four one-second delays: 2 / 4 = 0.5.
    Frames(16, 0.125f);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(wave->progress(), 0.5f);
    Frames(16, 0.125f);
    EXPECT_EQ(wave->progress(), 1.0f);
}

TEST_F(WaveTest, AFirstSpawnWithoutDelayWaitsAMomentAndAnEmptyWaveEndsAtOnce) {
    RecordingWave* wave = MakeWave({0});
    wave->Init();
    // One frame after Init nothing may have spawned yet, even with a delay of 0; the spawn comes
    // in the second frame, at 2 x 0.0625 = 0.125 s.
    Frames(1, 0.0625f);
    EXPECT_TRUE(spawned.empty());
    Frames(1, 0.0625f);
    EXPECT_EQ(Times(), (std::vector<double>{0.125}));

    RecordingWave* empty = MakeWave({});
    int completions = 0;
    empty->waveCompleted.Subscribe([&] { ++completions; });
    // No frame runs between this call and the check, so the completion has to come from within
    // Init.
    empty->Init();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Log::Contains(Platform::LogLevel::Warning, "[LEVEL] Empty Wave"));
}

TEST_F(WaveTest, ATimedWaveReportsOnTimeAndKeepsSpawningBesideTheNext) {
    auto* first = MakeWave<RecordingTimedWave>({5, 10, 10, 5});  // spans 30 s
    // The spawns fall at 5, 15, 25 and 30 s, but the wave reports complete at 10 s, when only the
    // first of them has happened.
    first->timeToNextWave = 10.0f;
    first->label = "first";
    auto* second = MakeWave({1, 1});
    auto* manager = Make("waves")->Add<WaveManager>();
    manager->waves = {first, second};
    std::vector<double> secondSpawns;
    manager->StartWaves();
    Frames(40, 0.125f);  // 5 s
    // At 5 s one of four instructions has spawned, yet progress is 5 / 10: a timed wave measures
    // the time to the next wave, not the instructions.
    EXPECT_FLOAT_EQ(first->progress(), 0.5f);
    Frames(40, 0.125f);
    EXPECT_EQ(manager->waveNumber(), 2) << "reported complete at 10 s";
    int completions = 0;
    // Subscribed after the handover at 10 s. The one completion counted comes from the second
    // wave, the last in the list, while the first still has spawns to make.
    manager->spawningCompleted.Subscribe([&] { ++completions; });
    Frames(200, 0.125f);  // to 35 s
    // The second wave starts during the first one's update at 10 s and, updating after it, is fed
    // that frame's time as well.
    EXPECT_EQ(Times(), (std::vector<double>{5, 10.875, 11.875, 15, 25, 30}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->waveNumber(), manager->totalWaves());
}

TEST_F(WaveTest, AnEmptyWaveInTheMiddleHandsOverAtOnce) {
    auto* a = MakeWave({1});
    auto* empty = MakeWave({});
    auto* c = MakeWave({1});
    auto* manager = Make("waves")->Add<WaveManager>();
    manager->waves = {a, empty, c};
    // The handler notes the wave number at the moment it is called, not the number of the wave
    // that caused the call. That is how 3 can appear twice and 2 not at all: the change to wave 3
    // is reported inside the start of wave 2, whose own report follows when the number is already
    // 3.
    std::vector<int> changedOn;
    manager->waveChanged.Subscribe([&] { changedOn.push_back(manager->waveNumber()); });
    int completions = 0;
    manager->spawningCompleted.Subscribe([&] { ++completions; });
    manager->StartWaves();
    EXPECT_EQ(changedOn, (std::vector<int>{1}));
    EXPECT_EQ(manager->waveProgress(), 0.0f);
    Frames(8, 0.125f);
    // Wave 1 completes; the empty wave completes inside its own start, so wave 3 starts within it.
    EXPECT_EQ(changedOn, (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(completions, 0);
    Frames(8, 0.125f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->waveNumber(), 3);
    EXPECT_EQ(manager->waveProgress(), 1.0f);
    // Five more seconds with nothing left to spawn, to catch a completion that repeats.
    Frames(40, 0.125f);
    EXPECT_EQ(completions, 1) << "a finished manager stays finished";
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(WaveTest, AManagerWithoutWavesCompletesAtOnce) {
    auto* manager = Make("waves")->Add<WaveManager>();
    int completions = 0;
    manager->spawningCompleted.Subscribe([&] { ++completions; });
    manager->StartWaves();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Log::Contains(Platform::LogLevel::Warning,
                              "[LEVEL] No Waves on wave manager. Calling spawningCompleted"));
    // With no waves there is nothing to take a share of, and progress reads 0 even though the
    // manager has completed.
    EXPECT_EQ(manager->waveProgress(), 0.0f);
}

class WaveSpawnTest : public Testing::UnitTest {};

TEST_F(WaveSpawnTest, WavesPlaceCountedUnitsInTheStartAreaFacingTheNodesWay) {
    LevelManager* level = Level();
    Pools();
    Node* start = NodeAt("start", {-20, 0, 0}, 0);
    Area(start, 2.0f, 0.0f);
    // A quarter turn about the vertical axis makes the node face along x, which is what the check
    // on the unit's forward vector relies on.
    start->transform()->SetEulerAngles({0, 90, 0});
    auto grunt = std::make_unique<AgentConfiguration>();
    grunt->agentPrefab = UnitTemplate<FlyingAgent>()->Get<FlyingAgent>();
    auto hollow = std::make_unique<AgentConfiguration>();  // no template
    hollow->SetAssetId("units/hollow");

    auto* wave = Make("wave")->Add<Wave>();
    // The first and last instructions are complete; the three between them lack a template, a
    // configuration and a node in turn. The good one at the end shows that the schedule gets past
    // them.
    wave->spawnInstructions = {{grunt.get(), 0.5f, start},
                               {hollow.get(), 0.5f, start},
                               {nullptr, 0.5f, start},
                               {grunt.get(), 0.5f, nullptr},
                               {grunt.get(), 0.5f, start}};
    int completions = 0;
    wave->waveCompleted.Subscribe([&] { ++completions; });
    wave->Init();
    std::vector<FlyingAgent*> seen;
    // Five delays of 0.5 s make 2.5 s, which is 125 frames of 0.02 s.
    for (int frame = 0; frame < 125; ++frame) {
        world->Frame(0.02f);
        for (FlyingAgent* u : world->FindAll<FlyingAgent>()) {
            // FindAll returns earlier units again in each frame. They are skipped because they may
            // have flown off since they were placed.
            if (std::find(seen.begin(), seen.end(), u) != seen.end()) continue;
            seen.push_back(u);
            // Checked in the frame of its spawn: where the wave put it, turned like the node.
            const Platform::Vector3 p = u->transform()->position();
            // The node stands at x = -20, so adding 20 gives the offset from it; 2.1 allows 0.1
            // beyond the 2.0 passed to Area.
            EXPECT_LE(std::abs(p.x + 20.0f), 2.1f);
            EXPECT_LE(std::abs(p.z), 2.1f);
            EXPECT_GT(u->transform()->forward().x, 0.99f);
            EXPECT_EQ(u->currentNode(), start);
            EXPECT_TRUE(u->navAgent()->enabled());
        }
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(completions, 1) << "bad instructions spawn nothing and the schedule goes on";
    EXPECT_TRUE(Log::Contains(Platform::LogLevel::Error,
                              "[LEVEL] The unit configuration units/hollow has no unit template"));
    EXPECT_TRUE(Log::Contains(Platform::LogLevel::Error,
                              "[LEVEL] A spawn instruction names no unit or no starting node"));
    EXPECT_EQ(level->numberOfEnemies(), 2);
}

}  // namespace

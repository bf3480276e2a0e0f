/*
 * Checks how road pieces are laid, moved ahead of the rider and dressed with a coin or an
 * obstacle, and how the road's bend drifts and reaches the material. The road's posBegin.z is the
 * slot the next piece takes: it grows by 10 for a piece laid at the start and by 9.97 for a
 * recycled one. A piece's first child is its floor, and the item hangs under that floor. The
 * recycling tests switch the rider off and place it by hand, so that a single frame decides which
 * pieces move.
 */
#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/random.h"
#include "race/road_item_pool.h"
#include "race/set_shader_for_part_road.h"
#include "race_fixture.h"

namespace {

using Testing::RaceTest;

TEST_F(RaceTest, RoadIsLaidTenApartFromMinusFiveWithSixBarePieces) {
    MakeGame(0.5f);
    MakeRoad(9);
    world->Frame(0.02f);
    const auto pieces = Pieces();
    // An assertion that stops the test, because pieces[0] is read further down whatever the loop
    // finds.
    ASSERT_EQ(pieces.size(), 9u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FLOAT_EQ(pieces[i]->transform()->position().z, -5.0f + 10.0f * static_cast<float>(i));
        EXPECT_EQ(pieces[i]->sceneObject()->name, "partOfRoad_" + std::to_string(i));
        EXPECT_EQ(Items(*pieces[i]), i < 6 ? 0 : 1) << "piece " << i;
    }
    // Nine pieces stand at -5 to 75, so the next free slot is 85.
    EXPECT_FLOAT_EQ(road->posBegin.z, -5.0f + 10.0f * 9);
    // The sides stand around the tunnel from the pieces' first frame.
    world->Frame(0.02f);
    const auto* part = pieces[0];
    EXPECT_FLOAT_EQ(part->left->transform()->localPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(part->top->transform()->localPosition().y, 2.0f);
}

TEST_F(RaceTest, AnEmptyRoadStillStartsItsDrift) {
    MakeGame();
    MakeRoad(0);
    world->Frame(0.02f);
    EXPECT_TRUE(Pieces().empty());
    // With no piece laid the next slot stays at the starting point.
    EXPECT_EQ(road->posBegin, Platform::Vector3(0.0f, 0.0f, -5.0f));
    EXPECT_FLOAT_EQ(road->posY, 5.0f);
    EXPECT_GE(road->posX, -20.0f);
    EXPECT_LT(road->posX, 20.0f);
}

TEST_F(RaceTest, APieceIsRecycledOnlyOnceTheRiderIsMoreThanTwentyPast) {
    MakeGame();
    MakeRoad(4);
    MakeRider(0.0f);
    rider->SetEnabled(false);  // placed by hand below
    Play();
    // Taken once and kept: recycling moves the same piece objects, so pieces[0] still names the
    // first one after it has jumped to the front.
    const auto pieces = Pieces();
    const float front = road->posBegin.z;
    rider->transform()->SetPosition({0.0f, -1.2f, -5.0f + 20.0f});
    world->Frame(0.02f);
    EXPECT_FLOAT_EQ(pieces[0]->transform()->position().z, -5.0f) << "exactly 20 behind stays";
    // The piece stands at -5 and the rider now at 15.001, just over the limit. At exactly 15 the
    // frame before left it alone, so the comparison is strict.
    rider->transform()->SetPosition({0.0f, -1.2f, -5.0f + 20.001f});
    world->Frame(0.02f);
    EXPECT_FLOAT_EQ(pieces[0]->transform()->position().z, front);
    EXPECT_EQ(Items(*pieces[0]), 1) << "dressed again";
    // Four pieces leave the next slot at 35. The recycled piece takes 35 and the slot moves on to
    // 44.97.
    EXPECT_FLOAT_EQ(road->posBegin.z, front + 9.97f);
}

TEST_F(RaceTest, PiecesRecycledInOneStepTakeConsecutiveSlots) {
    MakeGame();
    MakeRoad(4);
    MakeRider(0.0f);
    rider->SetEnabled(false);
    Play();
    const float front = road->posBegin.z;
    // The rider at 25.5 is 30.5 past the piece at -5 and 20.5 past the one at 5, but only 10.5
    // past the one at 15. Two pieces therefore move in the same frame, to 35 and 44.97.
    rider->transform()->SetPosition({0.0f, -1.2f, 5.0f + 20.5f});
    world->Frame(0.02f);
    const auto pieces = Pieces();
    EXPECT_FLOAT_EQ(pieces[0]->transform()->position().z, front);
    EXPECT_FLOAT_EQ(pieces[1]->transform()->position().z, front + 9.97f);
    EXPECT_FLOAT_EQ(road->posBegin.z, front + 2 * 9.97f);
}

TEST_F(RaceTest, NothingIsRecycledWithoutARiderOrOutsidePlay) {
    MakeGame();
    MakeRoad(2);
    world->Frame(0.02f);
    game->StartGame();
    world->Frame(0.02f);
    world->Frame(0.02f);
    EXPECT_FLOAT_EQ(Pieces()[0]->transform()->position().z, -5.0f);

    // Now there is a rider far past both pieces, so only the ended game can be what holds them in
    // place.
    MakeRider(100.0f)->SetEnabled(false);
    game->GameOver();
    world->Frame(0.02f);
    EXPECT_FLOAT_EQ(Pieces()[0]->transform()->position().z, -5.0f);
}

TEST_F(RaceTest, CoinsAndObstaclesLandWithinTheirRanges) {
    MakeGame();
    MakeRoad(1);
    road->tunnelWidth = 6.0f;
    road->tunnelHeight = 3.0f;
    world->Frame(0.02f);
    auto* plane = Pieces()[0]->transform()->GetChild(0)->sceneObject()->Get<Runway::PlaneController>();
    // Placement is random, so it is drawn many times over to give a value outside the limits a
    // chance to show.
    for (int i = 0; i < 200; ++i) {
        plane->CreateItem();
        Platform::Transform* item = plane->transform()->GetChild(0);
        const Platform::Vector3 c = item->position();
        EXPECT_EQ(item->sceneObject()->name, "Coinobject");
        EXPECT_TRUE(c.x >= -1.0f && c.x <= 1.0f && c.y >= -0.2f && c.y <= 0.5f) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(c.z, -5.0f);
        // Clearing has to take the item off the floor at once, with no frame between, or
        // GetChild(0) below would find the old coin instead of the new obstacle.
        plane->ClearItem();

        plane->CreateEnemy();
        item = plane->transform()->GetChild(0);
        const Platform::Vector3 e = item->position();
        EXPECT_EQ(item->sceneObject()->name, "Enemy_0");
        // The limits lie half a unit inside half the tunnel: 6 / 2 - 0.5 = 2.5 across and 3 / 2 -
        // 0.5 = 1 up and down.
        EXPECT_TRUE(e.x >= -2.5f && e.x <= 2.5f && e.y >= -1.0f && e.y <= 1.0f) << e.x << "," << e.y;
        plane->ClearItem();
        EXPECT_EQ(plane->transform()->childCount(), 0);
    }
}

TEST_F(RaceTest, CoinFrequencyDecidesWhatRecycledPiecesCarry) {
    MakeGame(0.99f);
    MakeRoad(40);
    MakeRider(0.0f);
    rider->SetEnabled(false);
    Play();
    int createdObstacles = 0;
    // The first six pieces are laid bare, so the item count is checked before reaching for the
    // floor's child.
    for (auto* p : Pieces())
        if (Items(*p) && p->transform()->GetChild(0)->GetChild(0)->sceneObject()->CompareTag("Enemy"))
            ++createdObstacles;
    EXPECT_GT(createdObstacles, 0) << "creation draws up to 1.01, past the frequency";
    // The last of the 40 pieces stands at 385, 115 behind the rider, so one frame recycles the
    // whole road. The bare pieces get an item too, which is why the loop below reads the child
    // without checking.
    rider->transform()->SetPosition({0.0f, -1.2f, 500.0f});
    world->Frame(0.02f);
    for (auto* p : Pieces())
        EXPECT_TRUE(p->transform()->GetChild(0)->GetChild(0)->sceneObject()->CompareTag("Gold"));
}

TEST_F(RaceTest, RedressingReusesParkedItemsAndSkipsTakenCoins) {
    MakeGame(0.5f);
    MakeRoad(12);
    MakeRider(0.0f);
    rider->SetEnabled(false);
    Play();
    // A coin the rider took leaves its floor bare: the next dressing removes nothing.
    auto* first = Pieces()[6];
    // Piece 6 is the first that is dressed when the road is laid, so there is an item here to
    // take.
    Platform::SceneObject* item = first->transform()->GetChild(0)->GetChild(0)->sceneObject();
    // Removing takes the item off the floor and switches it off but does not destroy it, so the
    // pointer can still be read below.
    Runway::RemoveRoadItem(item);
    EXPECT_EQ(Items(*first), 0);
    EXPECT_FALSE(item->activeSelf());

    std::size_t objects = 0;
    auto count = [&] {
        std::size_t n = 0;
        for (const auto& r : world->roots())
            n += r->GetAllInChildren<Platform::Transform>(true).size();
        return n;
    };
    // A lap is about the length of twelve pieces. On the first one the rider stands at 120, and
    // the eleven pieces from -5 to 95 are more than 20 behind.
    for (int lap = 1; lap <= 6; ++lap) {
        rider->transform()->SetPosition({0.0f, -1.2f, 120.0f * static_cast<float>(lap)});
        for (int i = 0; i < 3; ++i)
            world->Frame(0.02f);
        // The early laps may still have to make items, so the number to hold is taken only after
        // the third.
        if (lap == 3) objects = count();
        for (auto* p : Pieces())
            EXPECT_EQ(Items(*p), 1);
    }
    EXPECT_EQ(count(), objects) << "later laps make no new objects";
    EXPECT_GT(road->itemPool()->parkedCount(), 0u);
}

TEST_F(RaceTest, ObstaclesTakeTheirRandomTurnSizeAndSpin) {
    // These settings go on the fixture's obstacle before the road exists, and the obstacle placed
    // later is expected to carry them. Both frequencies are 1, as the checks leave no room for a
    // draw that skips the scaling or the spin.
    auto* ctl = obstacle->Get<Runway::ObstacleContrller>();
    ctl->randomRotationAtStart = true;
    ctl->minRotation = {0, 10, 0};
    ctl->maxRotation = {0, 40, 0};
    ctl->scaleFrequency = 1.0f;
    ctl->minScale = {1.5f, 1.5f, 1.5f};
    ctl->maxScale = {2.0f, 2.0f, 2.0f};
    ctl->rotationFrequency = 1.0f;
    ctl->dirRotation = {0, 0, 1};
    ctl->isCenter = true;
    MakeGame();
    MakeRoad(1);
    world->Frame(0.02f);
    auto* plane = Pieces()[0]->transform()->GetChild(0)->sceneObject()->Get<Runway::PlaneController>();
    plane->CreateEnemy();
    world->Frame(0.02f);
    auto* placed = plane->transform()->GetChild(0)->sceneObject()->Get<Runway::ObstacleContrller>();
    const Platform::Vector3 s = placed->transform()->localScale();
    EXPECT_TRUE(s.x >= 1.5f && s.x <= 2.0f && s.z >= 1.5f && s.z <= 2.0f);
    EXPECT_TRUE(placed->isRotate);
    EXPECT_TRUE(placed->currentSpeedRotation >= 3.0f && placed->currentSpeedRotation <= 6.0f);
    for (int i = 0; i < 5; ++i)
        world->Frame(0.02f);
    EXPECT_FLOAT_EQ(placed->transform()->localPosition().y, 2.0f) << "lifted to half the tunnel height";
    EXPECT_FLOAT_EQ(placed->transform()->localPosition().x, 0.0f);
}

TEST_F(RaceTest, TheBendDriftsBetweenItsLimitsAndReachesTheRoadMaterial) {
    MakeGame();
    MakeRoad(0);
    Platform::SceneObject* bent = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
    auto* shader = bent->Add<Runway::SetShaderForPartRoad>();
    Play();
    // Just short of the limit and, with flagX set, still rising: one step carries it past 20 and
    // clears the flag.
    road->posX = 19.95f;
    road->flagX = true;
    world->Frame(0.1f);
    EXPECT_FALSE(road->flagX) << "turns back past 20";
    const float x = road->posX;
    world->Frame(0.01f);
    EXPECT_FLOAT_EQ(road->posX, x) << "steps at most every 0.03 s of game time";
    world->Frame(0.1f);
    EXPECT_LT(road->posX, x);
    const Platform::Vector4 sent = bent->Get<Platform::MeshRenderer>()->material()->GetVector("_OffSetV");
    // The bend moved in this same frame, so equality also shows that the value was sent after the
    // road's step and not a frame late.
    EXPECT_FLOAT_EQ(sent.x, road->posX);
    EXPECT_FLOAT_EQ(sent.y, road->posY);
    EXPECT_FLOAT_EQ(shader->OffShaderX, road->posX);
}

}  // namespace

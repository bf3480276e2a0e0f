// The simulation's fixed steps against real time, and drawing placed between the last two steps.

#include <gtest/gtest.h>

#include "platform/frontend/frame_pacer.h"
#include "platform/frontend/transform_history.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "support/world_fixture.h"

namespace {

TEST(FramePacerTest, StepsFollowRealTimeAndCarryTheRemainder) {
    Platform::FramePacer pacer(0.02, 0.25);
    struct Case {
        double real;
        int steps;
        float blend;
    };
    // 0.05 s: two steps, half a step left; then 0.01 s completes the third.
    const Case cases[] = {
        {0.05, 2, 0.5f}, {0.01, 1, 0.0f}, {0.0, 0, 0.0f}, {0.019, 0, 0.95f}, {-1.0, 0, 0.95f}};
    for (const Case& c : cases) {
        EXPECT_EQ(pacer.Advance(c.real), c.steps) << c.real;
        EXPECT_NEAR(pacer.blend(), c.blend, 1e-4) << c.real;
    }
    // A stall of seconds is cut to the catch-up limit instead of running hundreds of steps.
    Platform::FramePacer stalled(0.02, 0.25);
    EXPECT_EQ(stalled.Advance(5.0), 12);
}

class TransformHistoryTest : public Testing::WorldTest {};

TEST_F(TransformHistoryTest, DrawingBlendsTheLastTwoStepsExceptForNewcomers) {
    Platform::TransformHistory history;
    auto* box = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
    Platform::Transform& t = *box->transform();
    history.Record(*world);
    t.SetPosition({10.0f, 0.0f, 0.0f});
    history.Record(*world);
    EXPECT_FLOAT_EQ(history.Blended(t, 0.25f)[3].x, 2.5f);
    EXPECT_FLOAT_EQ(history.Blended(t, 1.0f)[3].x, 10.0f);

    // Hidden for a step and shown somewhere else: no sweep across the screen.
    box->SetActive(false);
    history.Record(*world);
    box->SetActive(true);
    t.SetPosition({-5.0f, 0.0f, 0.0f});
    history.Record(*world);
    EXPECT_FLOAT_EQ(history.Blended(t, 0.0f)[3].x, -5.0f);

    // Objects the history never saw are drawn where they are.
    auto* other = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
    other->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(history.Blended(*other->transform(), 0.5f)[3].x, 3.0f);
}

}  // namespace

/*
 * Checks that the averages divide by the length of the list, whether or not an entry adds anything
 * to the sum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/vector_helper.h"
#include "platform/physics/rigid_body.h"
#include "support/world_fixture.h"

using namespace Rampart;

namespace {

class VectorHelperTest : public Testing::WorldTest {};

TEST_F(VectorHelperTest, EmptyEntriesCountInTheDivisor) {
    auto* a = Make("a");
    auto* b = Make("b");
    a->transform()->SetPosition({2, 0, 0});
    b->transform()->SetPosition({4, 0, 0});
    std::vector<Platform::Transform*> two{a->transform(), b->transform()};
    EXPECT_FLOAT_EQ(VectorHelper::FindAveragePosition(two).x, 3.0f);
    // (2 + 4) / 3 = 2: the null entry adds nothing to the sum but still counts as one of three.
    std::vector<Platform::Ref<Platform::Transform>> three{a->transform(), b->transform(), nullptr};
    EXPECT_FLOAT_EQ(VectorHelper::FindAveragePosition(three).x, 2.0f);
    std::vector<Platform::Transform*> none;
    // Nothing divided by nothing is NaN, so a caller that may hold an empty list has to check
    // before using the result.
    EXPECT_TRUE(std::isnan(VectorHelper::FindAveragePosition(none).x));
}

TEST_F(VectorHelperTest, VelocityComesFromRigidBodiesOnly) {
    auto* moving = Make("moving");
    auto* body = moving->Add<Platform::RigidBody>();
    body->SetVelocity({6, 0, 0});
    auto* still = Make("still");
    std::vector<Platform::Transform*> list{moving->transform(), still->transform()};
    // The object without a body counts as velocity 0: (6 + 0) / 2 = 3.
    EXPECT_FLOAT_EQ(VectorHelper::FindAverageVelocity(list).x, 3.0f);
}

}  // namespace

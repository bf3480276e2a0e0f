/*
 * Checks how a block finds its named parts, measures its centre and makes a container for
 * generated content, and how local bounds are taken from an object's renderers. The objects are
 * deliberately rotated, so a measurement along world axes would give other numbers. Reset does the
 * block's work in a fixed order: parts, then container, then bounds, and a failure at the end
 * leaves the earlier results in place.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh_primitives.h"
#include "platform/scene/errors.h"
#include "support/world_fixture.h"
#include "worldbuilding/local_bounds.h"
#include "worldbuilding/mega_smart_object.h"

namespace {

using namespace Platform;
using Rampart::GetLocalBounds;
using Rampart::MegaSmartObject;

class MegaSmartObjectTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        block = Make("Block");
        // The turn makes it visible whether the bounds and the container depend on the block's
        // rotation.
        block->transform()->SetEulerAngles({0, 45, 0});
        mega = block->Add<MegaSmartObject>();
    }
    SceneObject* block = nullptr;
    MegaSmartObject* mega = nullptr;
};

TEST_F(MegaSmartObjectTest, FindsItsPartsAndMeasuresTheCentre) {
    SceneObject* tl = Make("TL", block);
    SceneObject* right = Make("R", block);
    // Matches no part name, so it must be passed over.
    Make("Decoration", block);
    SceneObject* centre = MeshPrimitives::CreateObject(PrimitiveType::Cube, block->transform());
    centre->name = "C";
    centre->transform()->SetLocalPosition({2, 0, 1});
    centre->transform()->SetLocalScale({2, 1, 3});
    centre->transform()->SetLocalEulerAngles({0, 30, 0});
    Make("Deep", Make("T_holder", block))->name = "T";  // not a direct child

    mega->Reset();
    EXPECT_EQ(mega->parts.topLeft, tl->transform());
    EXPECT_EQ(mega->parts.right, right->transform());
    EXPECT_EQ(mega->parts.center, centre->transform());
    // Neither the direct child T_holder nor the deeper T counts: the name has to match exactly and
    // the child has to be direct.
    EXPECT_FALSE(mega->parts.top);
    EXPECT_FALSE(mega->parts.bottomRight);
    // The centre is also the first entry among its alternates.
    ASSERT_EQ(mega->parts.alternateCenters.size(), 1u);
    EXPECT_EQ(mega->parts.alternateCenters[0], centre->transform());

    // Measured unrotated: the scaled cube, shifted by the centre's own place in the block.
    EXPECT_NEAR(Math::Distance(mega->bounds.center, Vector3(2, 0, 1)), 0.0f, 1e-4f);
    // A unit cube scaled by (2, 1, 3) has exactly this size; leaving the 30 degree turn in would
    // widen it.
    EXPECT_NEAR(Math::Distance(mega->bounds.size(), Vector3(2, 1, 3)), 0.0f, 1e-4f);
    EXPECT_EQ(mega->originBounds, mega->bounds);
    EXPECT_NEAR(Math::Angle(centre->transform()->localRotation(), Math::Euler(0, 30, 0)), 0.0f, 0.01f)
        << "the centre's rotation is restored";

    // A container was made, at the block's origin and unrotated in the world.
    Transform* generated = mega->generated.Get();
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(generated->parent(), block->transform());
    EXPECT_EQ(generated->sceneObject()->name, "Generated");
    EXPECT_EQ(generated->localPosition(), Vector3(0.0f));
    // The parent is turned by 45 degrees, so the container's local rotation has to cancel that.
    EXPECT_NEAR(Math::Angle(generated->rotation(), Math::Identity()), 0.0f, 0.01f);

    const int children = block->transform()->childCount();
    mega->Reset();
    EXPECT_EQ(block->transform()->childCount(), children) << "an existing container is reused";
    EXPECT_EQ(mega->generated, generated);

    // Switching the parts leaves the container active, so generated content is not hidden with
    // them.
    mega->parts.SetActive(false);
    EXPECT_FALSE(tl->activeSelf());
    EXPECT_FALSE(centre->activeSelf());
    EXPECT_TRUE(generated->sceneObject()->activeSelf());
    mega->parts.SetActive(true);
    EXPECT_TRUE(right->activeSelf());
}

TEST_F(MegaSmartObjectTest, WithoutACentreTheBoundsCannotBeMeasured) {
    Make("TL", block);
    // The throw comes from the last stage, so the parts and the container checked below are
    // already set.
    EXPECT_THROW(mega->Reset(), MissingReferenceError);
    EXPECT_TRUE(mega->parts.topLeft);
    EXPECT_TRUE(mega->parts.alternateCenters.empty());
    EXPECT_TRUE(mega->generated) << "the container comes first";
}

class LocalBoundsTest : public Testing::WorldTest {};

TEST_F(LocalBoundsTest, EnclosesActiveRenderersAroundTheObjectsPosition) {
    SceneObject* root = Make("Root");
    // The bounds are relative to this position: the far side reads 3.5, not 13.5.
    root->transform()->SetPosition({10, 0, 0});
    root->transform()->SetEulerAngles({0, 90, 0});
    SceneObject* a = MeshPrimitives::CreateObject(PrimitiveType::Cube, root->transform());
    a->transform()->SetLocalPosition({3, 0, 0});
    SceneObject* hidden = MeshPrimitives::CreateObject(PrimitiveType::Cube, root->transform());
    hidden->transform()->SetLocalPosition({-20, 0, 0});
    // Were it counted, the hidden cube would pull the lower x bound to -20.5.
    hidden->SetActive(false);

    const Bounds b = GetLocalBounds(*root->transform());
    // From the root's position (empty, so it counts) out to the cube's far side at x = 3.5.
    EXPECT_NEAR(b.min().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max().x, 3.5f, 1e-4f);
    EXPECT_NEAR(b.max().z, 0.5f, 1e-4f);
    // Measuring must leave the object's own rotation as it was.
    EXPECT_NEAR(Math::Angle(root->transform()->rotation(), Math::Euler(0, 90, 0)), 0.0f, 0.01f);
}

}  // namespace

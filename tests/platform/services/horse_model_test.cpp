/*
 * Builds the horse and rider models from the shipped content and checks their joints, rest pose,
 * gait clips, colours and idle motion. Adding a model component is enough to get its parts, and
 * calling Build again replaces them with ones in the current colours. Clips are checked by posing
 * the model's own transforms and reading their rotations back. The last test lets the gait
 * animator do the posing over several frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animation_clip.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_gait_animator.h"
#include "platform/services/horse/horse_model.h"
#include "platform/services/horse/rider_model.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

// The shipped models.
class HorseModelTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Has to come before any model is added, because the tests read a model's parts straight
        // after Add.
        world->System<Content>().SetRoot(RAMPART_CONTENT_DIR);
    }
    // The part must carry a MeshRenderer with a material in that slot; neither is checked here.
    static Color ColourOf(const Transform* part, int slot = 0) {
        return part->sceneObject()
            ->Get<MeshRenderer>()
            ->sharedMaterials()[static_cast<std::size_t>(slot)]
            ->color();
    }
};

// The turn about x of a rotation about x alone, in degrees.
float PitchOf(const Transform* t) {
    // A turn by angle a about x has x = sin(a/2) and w = cos(a/2), so atan2 gives half the angle.
    // For 90 degrees both are about 0.707, atan2 gives 45, and doubling brings back 90. With a
    // turn about another axis mixed in, the result would no longer be the pitch.
    return 2.0f * std::atan2(t->localRotation().x, t->localRotation().w) * Math::kRad2Deg;
}

TEST_F(HorseModelTest, TheHorseHasItsJointedPartsAndItsGaitClipsSwingTheLegs) {
    auto* model = Make("Horse")->Add<HorseModel>();
    ASSERT_NE(model->body(), nullptr);
    for (int leg = 0; leg < 4; ++leg) {
        ASSERT_NE(model->hip(leg), nullptr) << leg;
        ASSERT_NE(model->knee(leg), nullptr) << leg;
        // The knee hangs under the hip, so swinging the hip carries the lower leg along.
        EXPECT_EQ(model->knee(leg)->parent(), model->hip(leg));
    }
    ASSERT_NE(model->neck(), nullptr);
    ASSERT_NE(model->head(), nullptr);
    EXPECT_EQ(model->head()->parent(), model->neck());
    ASSERT_NE(model->tail(), nullptr);
    EXPECT_NEAR(PitchOf(model->neck()), HorseModel::k_NeckPitch, 0.01f) << "the rest pose";

    for (const char* name : {"idle", "walk", "trot", "canter", "gallop", "swim", "jump"})
        EXPECT_NE(model->Clip(name), nullptr) << name;
    const AnimationClip* gallop = model->Clip("gallop");
    ASSERT_NE(gallop, nullptr);
    EXPECT_TRUE(gallop->isLooping());
    // Each starts at the far end of the range, so the first sample replaces both.
    float lowest = 180.0f, highest = -180.0f;
    // Samples at 0/8 to 7/8 of the length. The end itself is left out, as in a looping clip it
    // falls together with the start.
    for (int k = 0; k < 8; ++k) {
        // Sample writes the pose into the model's transforms, so the hip has to be read before the
        // next sample overwrites it.
        gallop->Sample(*model->root(), gallop->length * static_cast<float>(k) / 8.0f);
        lowest = std::min(lowest, PitchOf(model->hip(HorseModel::FrontLeft)));
        highest = std::max(highest, PitchOf(model->hip(HorseModel::FrontLeft)));
    }
    EXPECT_GT(highest - lowest, 60.0f) << "a gallop reaches far forward and back";
    int footfalls[4] = {};
    // The range check on the leg number comes before it is used as an index, so an event with
    // another number cannot write outside the four counters.
    for (const AnimationEvent& e : gallop->events())
        if (e.functionName == "Footfall" && e.intParameter >= 0 && e.intParameter < 4)
            ++footfalls[e.intParameter];
    EXPECT_EQ(footfalls[0] + footfalls[1] + footfalls[2] + footfalls[3], 4);
    EXPECT_EQ(footfalls[HorseModel::FrontLeft], 1) << "each hoof lands once a stride";
}

TEST_F(HorseModelTest, LooksRecolourTheirPartsAndABuildAgainReplacesTheParts) {
    SceneObject* horse = Make("Horse");
    auto* model = horse->Add<HorseModel>();
    model->coatColor = Color(0.9f, 0.9f, 0.85f, 1.0f);
    model->maneColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    // Add has already built the model once, so this second build must clear away the old parts as
    // well as apply the new colours.
    model->Build();
    EXPECT_EQ(horse->transform()->childCount(), 1) << "one model, not two";
    EXPECT_EQ(ColourOf(model->hip(HorseModel::HindLeft)), model->coatColor);
    EXPECT_EQ(ColourOf(model->tail()), model->maneColor);

    SceneObject* rider = Make("Rider");
    SceneObject* arm = world->CreateObject("Right Arm", rider->transform());
    SceneObject* weapon = world->CreateObject("Weapon", arm->transform());
    auto* r = rider->Add<RiderModel>();
    // The rider is given an arm and a weapon object that already exist. Build has to hang its
    // meshes under them instead of making its own joints, so whatever moves those objects moves
    // the meshes too.
    r->rightArm = arm->transform();
    r->weapon = weapon->transform();
    r->shirtColor = Color(0.7f, 0.2f, 0.2f, 1.0f);
    r->Build();
    EXPECT_EQ(r->arm(), arm->transform());
    Transform* armMesh = arm->transform()->Find("Arm Mesh");
    Transform* weaponMesh = weapon->transform()->Find("Weapon Mesh");
    ASSERT_NE(armMesh, nullptr) << "the arm swings with the given shoulder";
    ASSERT_NE(weaponMesh, nullptr) << "the weapon rides with the given weapon object";
    EXPECT_EQ(ColourOf(armMesh), r->shirtColor);
    EXPECT_EQ(weapon->transform()->childCount(), 1);
    ASSERT_NE(r->torso(), nullptr);
    EXPECT_EQ(ColourOf(r->torso()), r->shirtColor);
    EXPECT_NE(rider->transform()->Find("Rider Mesh/Torso/Head"), nullptr);
}

// A model on show (no horse to follow) stands and plays the idle clip, its rider too, each
// animator at its own point of the clip.
TEST_F(HorseModelTest, AnAnimatorWithoutAHorseBreathesAtItsOwnPointOfTheIdleClip) {
    // Makes a horse with a rider as its child. The animator is told which transform is the rider,
    // and idleStart sets where in the idle clip it begins.
    auto make = [&](const char* name, float idleStart) {
        SceneObject* o = Make(name);
        o->Add<HorseModel>();
        SceneObject* rider = Make("Rider", o);
        rider->Add<RiderModel>();
        auto* a = o->Add<HorseGaitAnimator>();
        a->rider = rider->transform();
        a->idleStart = idleStart;
        return o;
    };
    auto* first = make("First", 0.0f)->Get<HorseModel>();
    auto* second = make("Second", 0.7f)->Get<HorseModel>();
    auto* rider = first->sceneObject()->transform()->Find("Rider")->sceneObject()->Get<RiderModel>();
    Frames(1);
    // Rotations are copied by value here, so they keep the first frame's pose for comparison after
    // later frames have moved the parts.
    const Quaternion tail = first->tail()->localRotation();
    const Quaternion torso = rider->torso()->localRotation();
    // Both horses have run the same single frame, so the difference in their tails can come only
    // from the start points 0.0 and 0.7.
    EXPECT_GT(Math::Angle(tail, second->tail()->localRotation()), 0.5f) << "not in step";
    Frames(40);
    EXPECT_GT(Math::Angle(tail, first->tail()->localRotation()), 0.5f) << "the tail swishes";
    EXPECT_GT(Math::Angle(torso, rider->torso()->localRotation()), 0.2f) << "the rider sways";
    EXPECT_EQ(first->sceneObject()->Get<HorseGaitAnimator>()->shownClip(), first->Clip("idle"));
}

}  // namespace

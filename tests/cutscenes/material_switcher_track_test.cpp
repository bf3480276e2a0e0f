/*
 * Checks how a material switcher track swaps the materials in a renderer's slots. Pairs of
 * material and slot index on the clips say what goes where. The first frame leaves the renderer
 * alone; from the second on it shows copies, either of a clip's materials or of its own.
 * Destroying the graph puts the original pointers back, so the tests compare names for the look
 * and addresses for the identity.
 */
#include <gtest/gtest.h>

#include "cutscenes/material_switcher_track.h"
#include "cutscenes/track_harness.h"
#include "platform/render/mesh_renderer.h"
#include "support/world_fixture.h"

using namespace Rampart;

namespace {

class MaterialSwitcherTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        renderer = Make("Banner")->Add<Platform::MeshRenderer>();
        Platform::Material* slots[] = {&cloth, &pole};
        renderer->SetSharedMaterials(slots);
    }
    // Adds a clip with a single pair; a test pushes further pairs onto the clip it gets back.
    MaterialSwitcherClip& Clip(Platform::Material* replacement, int index) {
        MaterialSwitcherClip& c = h.track.clips.emplace_back();
        c.templateBehaviour.materialIndexPairs.push_back({replacement, index});
        return c;
    }
    // Joins the names in slot order, with "-" for an empty slot. Copies keep the name of their
    // original, so this cannot tell the two apart.
    std::string SlotNames() const {
        std::string names;
        for (Platform::Material* m : renderer->sharedMaterials())
            names += (names.empty() ? "" : ",") + (m ? m->name : std::string("-"));
        return names;
    }

    Platform::Material cloth{"Cloth"}, pole{"Pole"}, gold{"Gold"}, red{"Red"};
    Platform::MeshRenderer* renderer = nullptr;
    Testing::TrackHarness<MaterialSwitcherTrack> h;
};

TEST_F(MaterialSwitcherTest, TheFirstFrameOnlyPreparesThenThePlayingClipsMaterialsApply) {
    Clip(&gold, 0);
    Clip(&red, 1).templateBehaviour.materialIndexPairs.push_back(
        {&gold, 1});  // the last pair for a slot wins
    h.Start(renderer);
    h.Frame({1.0f, 0.0f});
    EXPECT_EQ(renderer->sharedMaterials()[0], &cloth) << "nothing changes on the first frame";
    h.Frame({1.0f, 0.0f});
    EXPECT_EQ(SlotNames(), "Gold,Pole");
    EXPECT_NE(renderer->sharedMaterials()[0], &gold) << "clips use copies";
    // Both clips play and the second wins in spite of its smaller weight. Its pairs for slot 1 run
    // Red, then Gold, so Gold stays, and slot 0 goes back to Cloth because the second clip does
    // not name it.
    h.Frame({0.2f, 0.1f});
    EXPECT_EQ(SlotNames(), "Cloth,Gold") << "the last playing input wins";
    h.Frame({0.0f, 0.0f});
    EXPECT_EQ(SlotNames(), "Cloth,Pole") << "copies of the renderer's own materials";
    EXPECT_NE(renderer->sharedMaterials()[0], &cloth);
    h.Destroy();
    EXPECT_EQ(renderer->sharedMaterials()[0], &cloth) << "the renderer's own materials come back";
    EXPECT_EQ(renderer->sharedMaterials()[1], &pole);
}

TEST_F(MaterialSwitcherTest, ABadPairKeepsTheWholeTrackOnItsDefaults) {
    Clip(&gold, 0);
    Clip(&red, 2);  // no such slot
    // The slot exists here but the replacement is null, which is the other way for a pair to be
    // bad.
    h.track.clips.emplace_back().templateBehaviour.materialIndexPairs.push_back({nullptr, 0});
    h.Start(renderer);
    // More than one frame is needed, as the first changes nothing even on a good track.
    for (int i = 0; i < 3; ++i)
        h.Frame({1.0f, 1.0f, 1.0f});
    // The addresses still match, so not even copies of the defaults were put in.
    EXPECT_EQ(renderer->sharedMaterials()[0], &cloth);
    EXPECT_EQ(renderer->sharedMaterials()[1], &pole);
    EXPECT_TRUE(h.BehaviourAt<MaterialSwitcherBehaviour>(0).setupCorrectly);
    EXPECT_FALSE(h.BehaviourAt<MaterialSwitcherBehaviour>(1).setupCorrectly);
    EXPECT_FALSE(h.BehaviourAt<MaterialSwitcherBehaviour>(2).setupCorrectly);
    h.Destroy();
    EXPECT_EQ(renderer->sharedMaterials()[0], &cloth);
}

}  // namespace

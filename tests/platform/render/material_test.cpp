/*
 * Checks materials on their own, then how a mesh renderer shares them and makes private copies. A
 * renderer's slots hold shared materials until material() or materials() is called, which swaps in
 * copies that the renderer owns and hands out again on later calls. The renderer tests follow such
 * copies through Ref, which reads empty once its target is gone, to show when they are released.
 */
#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

TEST(MaterialTest, PropertiesReadBackWithDefaultsForUnsetOnes) {
    Material m("Road");
    EXPECT_EQ(m.color(), Color::White()) << "the main colour starts white";
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Clear());
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
    // An unset property still reads as a default, so HasProperty is what tells unset from a stored
    // zero.
    EXPECT_FALSE(m.HasProperty("_OffSetV"));

    m.SetVector("_OffSetV", Vector4(3, -2, 0, 0));
    m.SetFloat("_Glossiness", 0.25f);
    m.SetColor("_EmissionColor", Color(1, 0.5f, 0, 1));
    m.SetVector("_OffSetV", Vector4(4, 1, 0, 0));  // overwrites, does not add a second entry
    EXPECT_EQ(m.GetVector("_OffSetV"), Vector4(4, 1, 0, 0));
    // The name and the id made from it must lead to the same entry.
    EXPECT_EQ(m.GetVector(Shader::PropertyToID("_OffSetV")), Vector4(4, 1, 0, 0));
    EXPECT_EQ(m.vectors().size(), 1u);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(m.HasProperty("_OffSetV"));

    Texture tex("Grass", 64, 64);
    m.SetMainTexture(&tex);
    EXPECT_EQ(m.mainTexture().Get(), &tex);
}

TEST(MaterialTest, ACopyIsIndependentAndHasItsOwnIdentity) {
    Material source("Tile", "Unlit");
    source.SetColor(Color::Red());
    source.SetFloat("_Cutoff", 0.5f);
    Material copy(source);
    // The copy takes over the shader and the values but gets an id of its own, so the two can be
    // told apart.
    EXPECT_NE(copy.id(), source.id());
    EXPECT_EQ(copy.shader, "Unlit");
    EXPECT_EQ(copy.color(), Color::Red());
    EXPECT_EQ(copy.GetFloat("_Cutoff"), 0.5f);

    copy.SetColor(Color::Blue());
    copy.SetFloat("_Cutoff", 0.9f);
    EXPECT_EQ(source.color(), Color::Red());
    EXPECT_EQ(source.GetFloat("_Cutoff"), 0.5f);

    Material other("Other");
    other.CopyPropertiesFrom(copy);
    // Only the properties are taken over; the target keeps its name.
    EXPECT_EQ(other.name, "Other");
    EXPECT_EQ(other.color(), Color::Blue());
}

TEST(MaterialTest, EditedListsAreLookedUpByTheirNewNames) {
    Material m;
    m.SetFloat("_A", 1.0f);
    // Read before the rename on purpose: a lookup remembered from here would give a wrong answer
    // for _A afterwards.
    EXPECT_EQ(m.GetFloat("_A"), 1.0f);
    m.editableFloats()[0].name = "_B";
    EXPECT_EQ(m.GetFloat("_A"), 0.0f);
    EXPECT_EQ(m.GetFloat("_B"), 1.0f);
}

class RendererMaterialTest : public Testing::WorldTest {
protected:
    MeshRenderer* MakeRenderer(const char* name, Material* material) {
        auto* r = Make(name)->Add<MeshRenderer>();
        // Fills the first slot without copying, so renderers given the same material really share
        // it.
        r->SetSharedMaterial(material);
        return r;
    }
    Material shared{"Shared"};
};

TEST_F(RendererMaterialTest, MaterialAccessCopiesOnceAndTouchesOnlyThatRenderer) {
    shared.SetColor(Color::Green());
    auto* a = MakeRenderer("a", &shared);
    auto* b = MakeRenderer("b", &shared);

    // The first access makes the copy and puts it in the slot, so from here on a no longer follows
    // edits to the shared material.
    Material* own = a->material();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(own->name, "Shared (Instance)");
    EXPECT_EQ(own->color(), Color::Green()) << "the copy starts with the shared values";
    EXPECT_EQ(a->material(), own) << "later accesses give the same copy";
    EXPECT_EQ(a->sharedMaterial(), own) << "the slot now holds the copy";
    EXPECT_TRUE(a->HasInstance(0));

    own->SetColor(Color::White());
    EXPECT_EQ(shared.color(), Color::Green());
    EXPECT_EQ(b->sharedMaterial(), &shared);
    EXPECT_FALSE(b->HasInstance(0));

    shared.SetColor(Color::Blue());  // shared edits reach the renderers still sharing it
    EXPECT_EQ(b->sharedMaterial()->color(), Color::Blue());
    EXPECT_EQ(a->material()->color(), Color::White());
}

TEST_F(RendererMaterialTest, ReplacedCopiesAreReleasedAndRefsToThemReadEmpty) {
    auto* r = MakeRenderer("r", &shared);
    Ref<Material> copy = r->material();
    ASSERT_TRUE(copy);

    // Putting the copy back in a slot keeps it alive.
    Material* again = copy.Get();
    // The copy moves from slot 0 to slot 1. It must not be released when slot 0 is overwritten, as
    // the new list still names it.
    r->SetSharedMaterials(std::vector<Material*>{&shared, again});
    EXPECT_TRUE(copy);

    Material other("Other");
    // Changes slot 0 only, which leaves the copy in slot 1.
    r->SetSharedMaterial(&other);
    EXPECT_TRUE(copy) << "still in slot 1";
    // The shorter list drops slot 1, and with it the last slot that held the copy.
    r->SetSharedMaterials(std::vector<Material*>{&other});
    EXPECT_FALSE(copy) << "no slot holds it any more";
    EXPECT_EQ(r->sharedMaterial(), &other);

    Ref<Material> second = r->material();
    // Destroying the renderer releases the copy it made of other, but not other itself, which the
    // test owns.
    world->DestroyImmediate(r);
    EXPECT_FALSE(second) << "copies go with their renderer";
    EXPECT_EQ(other.name, "Other");
}

TEST_F(RendererMaterialTest, MaterialsCopiesEverySlotAndAnEmptyRendererGetsADefault) {
    Material second("Second");
    auto* r = Make("r")->Add<MeshRenderer>();
    r->SetSharedMaterials(std::vector<Material*>{&shared, &second});
    std::vector<Material*> own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->name, "Shared (Instance)");
    EXPECT_EQ(own[1]->name, "Second (Instance)");
    // The same pointers as before, so a second call makes no further copies.
    EXPECT_EQ(r->materials(), own);

    auto* empty = Make("e")->Add<MeshRenderer>();
    // With no material set, the access creates a slot holding a copy of a default, so callers get
    // something they can edit.
    ASSERT_NE(empty->material(), nullptr);
    EXPECT_EQ(empty->material()->name, "Default (Instance)");
    // The two accesses above filled a single slot between them.
    EXPECT_EQ(empty->materialCount(), 1);
}

}  // namespace

/*
 * Builds a small UI scene by hand, with a canvas, a panel holding a HealthUI, an inert heart
 * template and a Damageable, and checks the row of icons over stepped frames. SetUp leaves the
 * HealthUI without a damageable, so a test that wants icons has to connect one before its first
 * Frames call. Later damage reaches the row through the Damageable's two events, which the first
 * test wires to ChangeHitPointUI itself. Results are read from the animators' "Active" parameter
 * and state, and from the panel's children.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/damageable.h"
#include "kit/health_ui.h"
#include "platform/anim/animator.h"
#include "platform/scene/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using Fieldkit::Damageable;
using Fieldkit::HealthUI;

class HealthUITest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        icons.AddParameter("Active", AnimatorParameterType::Bool).defaultBool = true;
        icons.AddState("Active");
        icons.AddState("Inactive");
        // Switching off fades slowly, so an icon that jumped straight to "Inactive" shows at once.
        auto& off = icons.AddTransition("Active", "Inactive");
        off.conditions = {{AnimatorConditionMode::IfNot, "Active", 0}};
        off.duration = 1.0f;
        icons.AddTransition("Inactive", "Active").conditions = {{AnimatorConditionMode::If, "Active", 0}};

        icon = SceneObject::CreateInert("Heart");
        auto* rect = icon->Add<RectTransform>();
        rect->SetAnchors({0.01f, 0.2f}, {0.05f, 0.9f});
        // Offset and size are deliberately not zero: the created icons are expected to have both
        // at zero, which a template already at zero could not show.
        rect->SetAnchoredPosition({7, 7});
        rect->SetSizeDelta({30, 30});
        icon->Add<Animator>()->SetController(&icons);

        SceneObject* canvas = Make("Canvas");
        canvas->Add<RectTransform>();
        canvas->Add<Canvas>();
        SceneObject* panel = Make("Health", canvas);
        panel->Add<RectTransform>();
        ui = panel->Add<HealthUI>();
        // The fixture's unique_ptr keeps ownership of the template; the panel only gets the raw
        // pointer.
        ui->healthIconPrefab = icon.get();
        player = Make("Player")->Add<Damageable>();
    }
    static bool InState(const Ref<Animator>& a, const char* state) {
        return a->GetCurrentAnimatorStateInfo().IsName(state);
    }

    // Declared before icon, so the template, whose Animator was given this address, is destroyed
    // first.
    AnimatorController icons{"Heart"};
    std::unique_ptr<SceneObject> icon;
    HealthUI* ui = nullptr;
    Damageable* player = nullptr;
};

TEST_F(HealthUITest, OneIconPerMaximumHitPointMadeAFrameAfterStart) {
    player->maxHitPoints = 5;
    // ResetDamage has to follow the new maximum so that the count starts from 5; the 2 damage then
    // leaves 3. The listeners are connected only afterwards, so the row must read the current
    // count when it is built and cannot wait for an event.
    player->ResetDamage();
    player->TakeDamage(2);
    ui->representedDamageable = player;
    player->onTakeDamage.AddListener(ui, &HealthUI::ChangeHitPointUI);
    player->onResetDamage.AddListener(ui, &HealthUI::ChangeHitPointUI);

    Frames(1);
    EXPECT_FALSE(ui->hasIcons()) << "the icons wait one frame after the panel starts";
    Frames(2);
    ASSERT_TRUE(ui->hasIcons());
    const auto& animators = ui->iconAnimators();
    ASSERT_EQ(animators.size(), 5u);
    ASSERT_EQ(ui->transform()->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        auto* rect = ui->transform()->GetChild(i)->sceneObject()->Get<RectTransform>();
        // Each icon is 0.04 wide and the next starts 0.041 further on, so icon 1 should run from
        // 0.051 to 0.091 with a gap of 0.001 on either side.
        EXPECT_NEAR(rect->anchorMin().x, 0.01f + 0.041f * static_cast<float>(i), 1e-6f) << i;
        EXPECT_NEAR(rect->anchorMax().x, 0.05f + 0.041f * static_cast<float>(i), 1e-6f) << i;
        EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.2f);
        EXPECT_EQ(rect->anchoredPosition(), Vector2(0.0f));
        EXPECT_EQ(rect->sizeDelta(), Vector2(0.0f));
        EXPECT_EQ(animators[static_cast<std::size_t>(i)]->sceneObject(), rect->sceneObject());
        const bool on = i < 3;
        EXPECT_EQ(animators[static_cast<std::size_t>(i)]->GetBool("Active"), on) << i;
        EXPECT_TRUE(InState(animators[static_cast<std::size_t>(i)], on ? "Active" : "Inactive")) << i;
    }

    player->ResetDamage();
    Frames(1);
    for (const auto& a : animators) {
        EXPECT_TRUE(a->GetBool("Active"));
        EXPECT_TRUE(InState(a, "Active"));
    }
    player->TakeDamage(4);
    // 4 damage from a full 5 leaves 1, so only icon 0 stays on. No frame runs in between, so the
    // event must set the parameters within TakeDamage itself.
    for (std::size_t i = 0; i < animators.size(); ++i)
        EXPECT_EQ(animators[i]->GetBool("Active"), i == 0) << i;

    // The row keeps the count it was made with.
    player->maxHitPoints = 8;
    // The event now reports 8 hit points to a row of 5, so the update has to stay within the icons
    // it has.
    player->ResetDamage();
    Frames(1);
    EXPECT_EQ(ui->transform()->childCount(), 5);
}

TEST_F(HealthUITest, NoDamageableMeansNoIconsAndUpdatesDoNothing) {
    // These are as many frames as built the row in the first test, so a missing damageable is the
    // only reason for no icons here.
    Frames(3);
    EXPECT_FALSE(ui->hasIcons());
    EXPECT_EQ(ui->transform()->childCount(), 0);
    ui->ChangeHitPointUI(player);
    EXPECT_TRUE(ui->iconAnimators().empty());
}

TEST_F(HealthUITest, IconWithoutAnimatorLeavesAnEmptySlot) {
    std::unique_ptr<SceneObject> plain = SceneObject::CreateInert("Plain");
    plain->Add<RectTransform>();
    ui->healthIconPrefab = plain.get();
    player->maxHitPoints = 2;
    player->ResetDamage();
    ui->representedDamageable = player;
    Frames(3);
    ASSERT_EQ(ui->iconAnimators().size(), 2u);
    // The list keeps one entry for each child even without an Animator, so indexes stay in step
    // with the hit points; the entry is just an empty Ref.
    EXPECT_FALSE(ui->iconAnimators()[0]);
    ui->ChangeHitPointUI(player);  // nothing to drive, and no harm
    EXPECT_EQ(ui->transform()->childCount(), 2);
}

}  // namespace

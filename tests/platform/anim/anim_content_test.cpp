/*
 * Reads an animator controller from JSON and plays it, showing that the parameter default, the
 * state speed and the conditions given there take effect.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/scene/json_reader.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

class AnimContentTest : public Testing::WorldTest {};

TEST_F(AnimContentTest, AControllerFromContentPlays) {
    AnimatorController c;
    FromJson(R"({"name": "Icon",
        "parameters": [{"name": "Active", "type": "Bool", "defaultBool": true}],
        "states": [{"name": "Active"}, {"name": "Inactive", "speed": 2}],
        "transitions": [
            {"from": "Active", "to": "Inactive", "conditions": [{"mode": "IfNot", "parameter": "Active"}]},
            {"from": "Inactive", "to": "Active", "conditions": [{"mode": "If", "parameter": "Active"}]}],
        "defaultState": "Active"})",
             c);
    // Comes after the fields are read and before SetController, so the animator is given a
    // controller that has finished loading.
    c.OnAfterLoad();
    auto* a = Make("icon")->Add<Animator>();
    a->SetController(&c);
    Frames(1);
    // The value comes from defaultBool, as nothing has set it yet, and it keeps the IfNot
    // transition from leaving Active.
    EXPECT_TRUE(a->GetBool("Active"));
    a->SetBool("Active", false);
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Inactive"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().speed, 2.0f);
}

}  // namespace

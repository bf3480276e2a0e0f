/*
 * Checks that named events show and hide scene objects and restart the particles of those they
 * show. The fixture has one event, Swing, that shows a trail and hides a glow; playing it inverted
 * does the reverse. Most tests call PlayEvent directly, after at least one frame has run. The last
 * one lets the animator do it, through a state behaviour that plays events as its state is entered
 * and left.
 */
#include <gtest/gtest.h>

#include "kit/effect_events.h"
#include "kit/effect_state_machine_behavior.h"
#include "platform/anim/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using Fieldkit::EffectEvents;
using Fieldkit::EffectStateMachineBehavior;
using Fieldkit::EventData;
using Fieldkit::EventInstance;
using Fieldkit::EventType;

class EffectEventsTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        controller.AddParameter("Swing", AnimatorParameterType::Trigger);
        controller.AddState("Idle");
        controller.AddState("Attack");
        controller.AddTransition("Idle", "Attack").conditions = {{AnimatorConditionMode::If, "Swing", 0}};
        // Attack returns to Idle by itself when its time is up, so a test only has to set the
        // trigger and wait.
        controller.AddTransition("Attack", "Idle").hasExitTime = true;

        character = Make("Character");
        animator = character->Add<Animator>();
        animator->SetController(&controller);
        effects = character->Add<EffectEvents>();

        // A trail shown by the event and a glow hidden by it, each with particles below it.
        trail = Make("Trail", character);
        // These particles sit on a child of the trail, while the glow carries its own, so a
        // restart has to reach both the target and what is below it.
        trailParticles = Make("Sparks", trail)->Add<ParticleSystem>();
        glow = Make("Glow", character);
        glowParticles = glow->Add<ParticleSystem>();
        glow->SetActive(false);
        effects->events = {EventData{"Swing", {{trail, true, {}}, {glow, false, {}}}}};
    }

    AnimatorController controller{"Fighter"};
    SceneObject* character = nullptr;
    Animator* animator = nullptr;
    EffectEvents* effects = nullptr;
    SceneObject* trail = nullptr;
    SceneObject* glow = nullptr;
    ParticleSystem* trailParticles = nullptr;
    ParticleSystem* glowParticles = nullptr;
};

TEST_F(EffectEventsTest, EventsShowTheirTargetsAndInvertedEventsTheOpposite) {
    // Lets the particle time rise above 0; otherwise the later check for exactly 0 could not show
    // a restart.
    Frames(10);
    ASSERT_TRUE(trailParticles->isPlaying());
    ASSERT_GT(trailParticles->time(), 0.0f);

    effects->PlayEvent("Swing", false);
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(trailParticles->time(), 0.0f) << "shown targets restart their particles";
    EXPECT_TRUE(trailParticles->isPlaying());

    Frames(5);
    effects->PlayEvent("Swing", true);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_TRUE(glowParticles->isPlaying());
    EXPECT_EQ(glowParticles->time(), 0.0f);
    EXPECT_FALSE(trailParticles->isPlaying()) << "hidden targets are not restarted";
}

TEST_F(EffectEventsTest, ALaterEventOfTheSameNameReplacesTheEarlier) {
    SceneObject* other = Make("Other", character);
    // Both targets start hidden, so the one that becomes visible tells which of the two Hit events
    // was played.
    other->SetActive(false);
    glow->SetActive(false);
    effects->events = {EventData{"Hit", {{glow, true, {}}}}, EventData{"Hit", {{other, true, {}}}}};
    Frames(1);
    effects->PlayEvent("Hit", false);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(EffectEventsTest, UnknownEventsAreLoggedAndChangeNothing) {
    Frames(1);
    effects->PlayEvent("Kick", false);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Couldn't find event Kick in this EffectEvents"));
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
}

// Without an Animator even an event that is in the list is reported as not found. Swing is played
// inverted on purpose: that would hide the visible trail, whereas the plain event would leave the
// scene as it already is.
TEST_F(EffectEventsTest, WithoutAnAnimatorNothingIsBuilt) {
    SceneObject* bare = Make("Bare");
    auto* lonely = bare->Add<EffectEvents>();
    lonely->events = effects->events;
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "EffectEvents requires an animator!"));
    lonely->PlayEvent("Swing", true);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Couldn't find event Swing in this EffectEvents"));
    EXPECT_TRUE(trail->activeSelf());
}

TEST_F(EffectEventsTest, StateBehaviourFiresEnterAndExitEventsOfItsState) {
    auto& behaviour = controller.AddStateBehaviour<EffectStateMachineBehavior>("Attack");
    // The exit event is listed first, so the checks below show that events are sorted by their
    // type and not by their position.
    behaviour.events = {EventInstance{"Swing", true, EventType::EXIT},
                        EventInstance{"Swing", false, EventType::ENTER}};
    // The controller was given to the animator in SetUp, before this behaviour was added, so the
    // animator has to rebind to pick it up. It then runs its own copy, which is the one to
    // inspect.
    animator->Rebind();
    Frames(2);
    auto* copy = animator->GetBehaviour<EffectStateMachineBehavior>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->enterEvents().size(), 1u);
    EXPECT_FALSE(copy->enterEvents()[0].invert);
    ASSERT_EQ(copy->exitEvents().size(), 1u);
    EXPECT_TRUE(copy->exitEvents()[0].invert);

    // Sets the opposite of what entering Attack should produce, so the enter event has something
    // visible to change.
    trail->SetActive(false);
    glow->SetActive(true);
    animator->SetTrigger("Swing");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_FALSE(glow->activeSelf());

    Frames(60);  // the state's second runs out and play returns to Idle
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_TRUE(glow->activeSelf());
}

}  // namespace

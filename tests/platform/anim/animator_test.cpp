/*
 * Drives animators through small state machines and compares the current state, the times and a
 * log of callbacks. Most tests share the fixture's controller, whose Idle, Walk and Attack states
 * each carry a behaviour that writes to g_log; others build a controller of their own. A test that
 * changes the shared controller does so before an animator takes it, or calls Rebind afterwards.
 * Steps last 1/16 second, so the clip lengths and exit times used here fall on whole frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/clip_events.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace AnimatorTests {

// Receives clip events: Step is found by its registered name and gets the event's string
// parameter, and steps keeps the order of the calls.
class Hoof : public Component {
public:
    std::vector<std::string> steps;
    void Step(const std::string& foot) { steps.push_back(foot); }
};

}  // namespace AnimatorTests

PLATFORM_REFLECT(AnimatorTests::Hoof) {
    type.Method("Step", &Self::Step);
}

namespace {

constexpr float kDt = 1.0f / 16.0f;  // exact in binary, so normalised times land exactly

// A global, because each animator works on its own copies of the behaviours and a log inside the
// controller's prototype would stay empty. SetUp clears it for each test.
std::vector<std::string> g_log;

// Writes one line for each callback. State and machine callbacks are worded differently, so the
// log shows which kind came and in what order.
class Recording : public StateBehaviourOf<Recording> {
public:
    std::string label;
    explicit Recording(std::string l = {}) : label(std::move(l)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        g_log.push_back("enter " + label);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { g_log.push_back("exit " + label); }
    void OnStateMachineEnter(Animator&, int) override { g_log.push_back("machine enter " + label); }
    void OnStateMachineExit(Animator&, int) override { g_log.push_back("machine exit " + label); }
};

class AnimatorTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        g_log.clear();
        c.AddParameter("Speed", AnimatorParameterType::Float);
        c.AddParameter("Attack", AnimatorParameterType::Trigger);
        c.AddParameter("Active", AnimatorParameterType::Bool);
        c.AddParameter("Count", AnimatorParameterType::Int);
        for (auto [name, clip] : {std::pair{"Idle", &idle}, {"Walk", &walk}, {"Attack", &attack}}) {
            c.AddState(name, clip);
            // The first name picks the state and the second becomes the label, so "enter Walk" in
            // g_log means that the state Walk was entered.
            c.AddStateBehaviour<Recording>(name, name);
        }
        c.AddTransition("Idle", "Walk").conditions = {{AnimatorConditionMode::Greater, "Speed", 0.5f}};
        // Starting from any state, an attack can interrupt Idle and Walk alike.
        c.AddAnyStateTransition("Attack").conditions = {{AnimatorConditionMode::If, "Attack", 0.0f}};
        AnimatorTransition& back = c.AddTransition("Attack", "Idle");
        // Attack goes back without a condition: its exit time of 1.0 is reached after the whole
        // half-second clip, which is 8 steps of kDt.
        back.hasExitTime = true;
        back.exitTime = 1.0f;
    }
    // Animators made here share one controller by address, yet each keeps its own state,
    // parameters and behaviour copies.
    Animator* MakeAnimator(const char* name = "horse") {
        auto* a = Make(name)->Add<Animator>();
        a->SetController(&c);
        return a;
    }
    static bool In(const Animator& a, const char* state) {
        return a.GetCurrentAnimatorStateInfo().IsName(state);
    }

    AnimationClip idle{"idle", 1.0f, WrapMode::Loop};
    AnimationClip walk{"walk", 1.0f, WrapMode::Loop};
    AnimationClip attack{"attack", 0.5f, WrapMode::Once};
    // Holds the addresses of the clips above. Being declared after them, it is destroyed before
    // they are.
    AnimatorController c{"Horse"};
};

TEST_F(AnimatorTest, EachConditionModeDecidesTheTransition) {
    struct Case {
        const char* label;
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        // Writes the parameter before the single step. An empty function leaves the default, which
        // is false for a Bool.
        std::function<void(Animator&)> set;
        bool taken;
    };
    // The row at the threshold pins Greater as strict: 0.5 against 0.5 does not take the
    // transition. Int parameters are compared with a float threshold as well.
    const Case cases[] = {
        {"float above", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f,
         [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
        {"float at threshold", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f,
         [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
        {"float below", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f,
         [](Animator& a) { a.SetFloat("p", 0.4f); }, true},
        {"bool true", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0.0f,
         [](Animator& a) { a.SetBool("p", true); }, true},
        {"bool false", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0.0f, [](Animator&) {}, false},
        {"bool not", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0.0f, [](Animator&) {}, true},
        {"int equal", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3.0f,
         [](Animator& a) { a.SetInteger("p", 3); }, true},
        {"int unequal", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3.0f,
         [](Animator& a) { a.SetInteger("p", 2); }, false},
        {"int not equal", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 3.0f,
         [](Animator& a) { a.SetInteger("p", 2); }, true},
        {"int greater", AnimatorParameterType::Int, AnimatorConditionMode::Greater, 3.0f,
         [](Animator& a) { a.SetInteger("p", 4); }, true},
    };
    for (const Case& k : cases) {
        // Each row has its own controller with a single transition, so only the row's condition
        // can move the animator to B.
        AnimatorController one("one");
        one.AddParameter("p", k.type);
        one.AddState("A");
        one.AddState("B");
        one.AddTransition("A", "B").conditions = {{k.mode, "p", k.threshold}};
        auto* a = Make(k.label)->Add<Animator>();
        a->SetController(&one);
        k.set(*a);
        // Steps this animator alone. A world frame would also step the animators of earlier rows,
        // whose controllers ended with their iteration. One step is enough, since a transition
        // given no duration completes in the step that takes it.
        a->Update(kDt);
        EXPECT_EQ(In(*a, "B"), k.taken) << k.label;
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItStarts) {
    c.transitions[2].canTransitionToSelf = true;  // a trigger left set would re-enter Attack every frame
    c.MarkChanged();
    Animator* a = MakeAnimator();
    world->Frame(kDt);
    a->SetTrigger("Attack");
    a->SetTrigger("Attack");  // setting twice is still one trigger
    world->Frame(kDt);
    EXPECT_TRUE(In(*a, "Attack"));
    Frames(7, kDt);  // 7/16 s: the half-second attack is not over
    EXPECT_TRUE(In(*a, "Attack"));
    // The eighth step since Attack was entered: 8/16 s of a 0.5 s clip is a normalised time of
    // 1.0, the exit time.
    world->Frame(kDt);
    EXPECT_TRUE(In(*a, "Idle")) << "left at its exit time";
    // These frames give a trigger that was still set the chance to start a second attack, which
    // would show in the log.
    Frames(4, kDt);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Attack", "exit Attack",
                                               "enter Idle"}));

    a->SetTrigger("Attack");
    a->ResetTrigger("Attack");
    world->Frame(kDt);
    EXPECT_TRUE(In(*a, "Idle")) << "a reset trigger starts nothing";
}

TEST_F(AnimatorTest, AnExitTimeBelowOneComesRoundOnEveryPass) {
    // A second way from Idle to Walk. The one from SetUp stays shut because Speed is left at 0.
    AnimatorTransition& t = c.AddTransition("Idle", "Walk");
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    // The exit point and the condition must both hold in the same step.
    t.conditions = {{AnimatorConditionMode::If, "Active", 0.0f}};
    Animator* a = MakeAnimator();
    Frames(12, kDt);  // normalised time 0.75: past this pass's exit point
    // The condition was false when 0.5 was passed, so that chance is lost, and setting it at 0.75
    // has no effect until 1.5.
    a->SetBool("Active", true);
    Frames(11, kDt);  // 1.4375: the next pass has not reached its exit point
    EXPECT_TRUE(In(*a, "Idle"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.4375f);
    // The 24th step in all: 24/16 = 1.5, the exit point of the second pass.
    world->Frame(kDt);
    EXPECT_TRUE(In(*a, "Walk")) << "taken as 1.5 is passed";
}

TEST_F(AnimatorTest, ABlendEntersTheTargetAtOnceAndLeavesTheSourceAtItsEnd) {
    // Index 0 is the transition from Idle to Walk, the first that SetUp adds. A quarter of a
    // second is 4 steps.
    c.transitions[0].duration = 0.25f;
    // The transition was edited in place, not through an Add call, so the controller has to be
    // told of the change.
    c.MarkChanged();
    Animator* a = MakeAnimator();
    world->Frame(kDt);
    a->SetFloat("Speed", 1.0f);
    world->Frame(kDt);
    EXPECT_TRUE(a->IsInTransition());
    // While the blend runs, the source is still the current state and the target is the next one,
    // although Walk has already been entered.
    EXPECT_TRUE(In(*a, "Idle"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("Walk"));
    EXPECT_EQ(g_log.back(), "enter Walk");
    // The blend began in the frame before. Three of its four steps leave it running and the fourth
    // ends it.
    Frames(3, kDt);
    EXPECT_TRUE(a->IsInTransition());
    world->Frame(kDt);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_TRUE(In(*a, "Walk"));
    // Walk is entered before Idle is left. Without a blend the order is the reverse, as the log of
    // the trigger test shows.
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter Idle", "enter Walk", "exit Idle"}));
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndBeforeTheFirstStepEntersOnlyTheTarget) {
    Animator* a = MakeAnimator();
    // No frame has run yet, so the default state Idle was never entered and leaves nothing in the
    // log.
    a->Play("Walk");
    world->Frame(kDt);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter Walk"}));
    // Takes effect without a frame: the state, its start at half of the clip and both callbacks
    // are checked straight away.
    a->Play(Animator::StringToHash("Attack"), -1, 0.5f);
    EXPECT_TRUE(In(*a, "Attack"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter Walk", "exit Walk", "enter Attack"}));

    // An unknown name is logged and the playing state goes on.
    a->Play("Nowhere");
    EXPECT_TRUE(Log::Contains("Animator.Play: state 'Nowhere' could not be found"));
    EXPECT_TRUE(In(*a, "Attack"));
}

TEST_F(AnimatorTest, SubStateMachineBehavioursHearItsStatesAndLeavingIt) {
    AnimatorController d("Enemy");
    d.AddStateMachine("Death");
    // Belongs to the machine, not to one state, so it hears its states being entered and left as
    // well as the machine itself.
    d.AddMachineBehaviour<Recording>("Death", "Death");
    d.AddState("Alive");
    d.AddState("Falling").stateMachine = "Death";
    d.AddState("Down").stateMachine = "Death";
    d.AddState("Gone");
    d.AddParameter("Dead", AnimatorParameterType::Trigger);
    d.AddTransition("Alive", "Falling").conditions = {{AnimatorConditionMode::If, "Dead", 0.0f}};
    for (auto [from, to] : {std::pair{"Falling", "Down"}, {"Down", "Gone"}}) {
        AnimatorTransition& t = d.AddTransition(from, to);
        t.hasExitTime = true;
    }
    auto* a = Make("enemy")->Add<Animator>();
    a->SetController(&d);
    // The full path of layer, machine and state is accepted as a name too. The default state can
    // be read before the first frame, though its callbacks have not run.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Base Layer.Alive"));
    world->Frame(kDt);
    a->SetTrigger("Dead");
    world->Frame(kDt);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Base Layer.Death.Falling"));
    // Long enough for both exit-time transitions to follow one another, from Falling to Down and
    // then to Gone.
    Frames(40, kDt);
    EXPECT_TRUE(In(*a, "Gone"));
    // The two enter and exit pairs are Falling and Down, logged under the machine's label. Moving
    // between them stays inside Death, so the machine exit comes only with Gone. Alive and Gone
    // lie outside and add nothing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"machine enter Death", "enter Death", "exit Death",
                                               "enter Death", "exit Death", "machine exit Death"}));
}

class Target : public Component {
public:
    int entered = 0;
};

// Reaches a component in the scene through linked(). The check lets an animator without a link
// enter the state, counting nothing.
class LinkedRecorder : public StateBehaviourOf<LinkedRecorder, SceneLinkedStateBehaviour<Target>> {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        if (linked()) ++linked()->entered;
    }
};

TEST_F(AnimatorTest, SceneLinkedBehavioursReachTheComponentTheirAnimatorLinked) {
    // Idle already has the Recording from SetUp, so this is its second behaviour, hence the size
    // of 2 at the end.
    c.AddStateBehaviour<LinkedRecorder>("Idle");
    Animator* a = MakeAnimator("a");
    Animator* b = MakeAnimator("b");
    auto* ta = a->sceneObject()->Add<Target>();
    auto* tb = b->sceneObject()->Add<Target>();
    // The links are made before the first frame, because that frame enters Idle and is the first
    // entry to be counted.
    SceneLinkedStateBehaviour<Target>::Initialise(*a, ta);
    SceneLinkedStateBehaviour<Target>::Initialise(*b, tb);
    EXPECT_NE(a->GetBehaviour<LinkedRecorder>(), b->GetBehaviour<LinkedRecorder>())
        << "one copy per animator";
    world->Frame(kDt);
    // Playing the state that is already playing enters it again: a counts the first frame and this
    // call, b only the first frame.
    a->Play("Idle");
    EXPECT_EQ(ta->entered, 2);
    EXPECT_EQ(tb->entered, 1);
    EXPECT_EQ(c.states[0].behaviours.size(), 2u) << "the controller's prototypes are untouched";
}

TEST_F(AnimatorTest, NamesHashStablyAndBadNamesAreReported) {
    // A fixed value catches a change of the hash function, which comparing two computed hashes
    // would not.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu)) << "32-bit FNV-1a";
    // The second string is put together at run time, so equal hashes must come from the characters
    // and not from the address.
    EXPECT_EQ(Animator::StringToHash("Active"), Animator::StringToHash(std::string("Act") + "ive"));
    Animator* a = MakeAnimator();
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Base Layer.Walk")));
    EXPECT_TRUE(a->HasParameter(Animator::StringToHash("Active")));

    a->SetBool("Missing", true);
    EXPECT_TRUE(Log::Contains("Animator parameter 'Missing' does not exist"));
    // A write of the wrong type is reported and dropped, so Speed still reads 0.
    a->SetBool("Speed", true);
    EXPECT_TRUE(Log::Contains("Animator parameter 'Speed' is a float, not a bool"));
    EXPECT_EQ(a->GetFloat("Speed"), 0.0f);

    c.AddTransition("Idle", "Sleep").hasExitTime = true;
    c.AddTransition("Walk", "Idle");
    // The animator took the controller before these two transitions were added. Rebinding makes it
    // look at them and report both.
    a->Rebind();
    EXPECT_TRUE(
        Log::Contains("[ANIMATOR] Controller 'Horse': transition 'Idle' -> 'Sleep' names an unknown state"));
    EXPECT_TRUE(Log::Contains("transition 'Walk' -> 'Idle' has neither conditions nor an exit time"));
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultStateUnlessAskedToKeepIt) {
    Animator* a = MakeAnimator();
    a->SetFloat("Speed", 1.0f);
    Frames(2, kDt);
    ASSERT_TRUE(In(*a, "Walk"));
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(In(*a, "Idle"));
    // Disabling puts the parameters back too. With Speed still at 1 the animator would walk off
    // again on its next step.
    EXPECT_EQ(a->GetFloat("Speed"), 0.0f);

    a->keepStateOnDisable = true;
    // Has to be set once more, since disabling the animator above reset it.
    a->SetFloat("Speed", 1.0f);
    Frames(2, kDt);
    a->SetEnabled(false);
    // Frames that pass while the animator is disabled must not lose the kept state.
    Frames(2, kDt);
    a->SetEnabled(true);
    EXPECT_TRUE(In(*a, "Walk"));
}

TEST_F(AnimatorTest, ClipEventsOfThePlayingStateCallMethodsByName) {
    AnimationEvent left;
    left.time = 0.25f;
    left.functionName = "Step";
    left.stringParameter = "left";
    AnimationEvent right = left;
    right.time = 0.75f;
    right.stringParameter = "right";
    // Given out of time order, yet expected as left then right: events fire by their time, not by
    // their place in the list.
    walk.SetEvents({right, left});
    Animator* a = MakeAnimator();
    auto* hoof = a->sceneObject()->Add<AnimatorTests::Hoof>();
    a->Play("Walk");
    // The event times are passed at steps 4 and 12, and in the second pass at steps 20 and 28.
    Frames(32, kDt);  // two passes of the looping walk
    EXPECT_EQ(hoof->steps, (std::vector<std::string>{"left", "right", "left", "right"}));
}

}  // namespace

/*
 * Follows game commands from sender to receiver to handler. A receiver keeps the handlers
 * registered for a command type and calls them in order, and a handler may delay its action, cool
 * down or answer just once. Senders have their own one-shot and cool-down limits, applied before
 * the receiver is reached. Most tests share one door that carries the receiver, step game time in
 * quarter seconds, and compare the times at which a Counter acted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/game_command_handler.h"
#include "kit/game_command_receiver.h"
#include "kit/play_sound.h"
#include "kit/raise_event.h"
#include "kit/send_game_command.h"
#include "kit/send_on_trigger_enter.h"
#include "kit/set_object_active.h"
#include "kit/toggle_object_active.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using namespace Fieldkit;

// Writes down the game time of every action it performs.
class Counter : public GameCommandHandler {
public:
    std::vector<float> performed;
    void PerformInteraction() override { performed.push_back(Time::time()); }
};

constexpr float kDt = 0.25f;  // exact in binary, so game times land exactly

class GameCommandTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        door = Make("Door");
        receiver = door->Add<GameCommandReceiver>();
    }
    // A handler configured before it is created (as a loaded scene would have it).
    template <class T = Counter>
    T* Handler(GameCommandType type, float coolDown = 0.0f, float startDelay = 0.0f, bool oneShot = false) {
        // The scope holds creation back until the function returns, so the handler registers under
        // the type set below. Without it the handler would register for None as soon as it was
        // added, as happens to the Named handlers in the first test.
        World::ConstructionScope scope(*world);
        auto* h = door->Add<T>();
        h->interactionType = type;
        h->coolDown = coolDown;
        h->startDelay = startDelay;
        h->isOneShot = oneShot;
        return h;
    }
    // Runs frames until game time reaches t.
    void RunTo(float t) {
        // The half step absorbs rounding and makes the loop stop at the frame nearest to t. For t
        // = 0.5 it steps at 0.25, since 0.375 < 0.5, and stops at 0.5, since 0.625 is not. A time
        // already passed runs no frames.
        while (Time::time() + kDt / 2 < t)
            world->Frame(kDt);
    }

    SceneObject* door = nullptr;
    GameCommandReceiver* receiver = nullptr;
};

TEST_F(GameCommandTest, ReceiverCallsEachRegistrationInOrder) {
    std::vector<std::string> calls;
    struct Named : GameCommandHandler {
        std::vector<std::string>* calls = nullptr;
        void PerformInteraction() override { calls->push_back(name() + " " + ToString(interactionType)); }
    };
    auto* opener = door->Add<Named>();  // registered for None on creation
    opener->calls = &calls;
    // Registering twice is allowed and gives two calls per command. The handler's own
    // interactionType stays None, which is why the calls read "Door None" although the command is
    // Open.
    receiver->Register(GameCommandType::Open, opener);
    receiver->Register(GameCommandType::Open, opener);
    auto* closer = Make("Closer")->Add<Named>();  // no receiver on its object
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "needs a GameCommandReceiver on the same object"));
    closer->calls = &calls;
    receiver->Register(GameCommandType::Open, closer);

    receiver->Receive(GameCommandType::Open);
    EXPECT_EQ(calls, (std::vector<std::string>{"Door None", "Door None", "Closer None"}));
    // Takes away one registration, not all those of the handler: three entries for Open become
    // two.
    receiver->Remove(GameCommandType::Open, opener);
    EXPECT_EQ(receiver->HandlerCount(GameCommandType::Open), 2);
    calls.clear();
    receiver->Receive(GameCommandType::Open);
    EXPECT_EQ(calls, (std::vector<std::string>{"Door None", "Closer None"}));

    calls.clear();
    receiver->Receive(GameCommandType::Spawn);  // nobody listens: nothing happens
    EXPECT_TRUE(calls.empty());
    // Receiving a command nobody registered for is quiet, but removing from it throws. Neither
    // leaves an entry behind, so the count remains 0.
    EXPECT_THROW(receiver->Remove(GameCommandType::Spawn, opener), KeyNotFoundError);
    EXPECT_EQ(receiver->HandlerCount(GameCommandType::Spawn), 0);
}

TEST_F(GameCommandTest, ChangingTheListDuringDeliveryFailsTheDelivery) {
    struct Greedy : GameCommandHandler {
        GameCommandReceiver* receiver = nullptr;
        void PerformInteraction() override { receiver->Register(GameCommandType::None, this); }
    };
    auto* greedy = door->Add<Greedy>();
    greedy->receiver = receiver;
    // The handler registers itself again while the receiver is going through its list, which makes
    // the delivery throw. The new registration is kept all the same, hence the count of 2.
    EXPECT_THROW(receiver->Receive(GameCommandType::None), InvalidOperationError);
    EXPECT_EQ(receiver->HandlerCount(GameCommandType::None), 2);
}

TEST_F(GameCommandTest, CoolDownCountsFromWhenTheDelayedActionRuns) {
    Counter* quick = Handler(GameCommandType::Activate, 2.0f);
    Counter* slow = Handler(GameCommandType::Open, 2.0f, 1.0f);
    RunTo(0.5f);
    receiver->Receive(GameCommandType::Activate);  // the first command is never held back
    RunTo(1.5f);
    receiver->Receive(GameCommandType::Activate);  // 1 s later: cooling down
    RunTo(2.75f);
    receiver->Receive(GameCommandType::Activate);  // 2.25 s after the first: accepted
    EXPECT_EQ(quick->performed, (std::vector<float>{0.5f, 2.75f}));

    RunTo(3.0f);
    receiver->Receive(GameCommandType::Open);  // runs at 4
    EXPECT_TRUE(slow->performed.empty());
    RunTo(4.0f);
    EXPECT_EQ(slow->performed, (std::vector<float>{4.0f}));
    RunTo(5.75f);
    receiver->Receive(GameCommandType::Open);  // 2.75 s after the first: still within 4 + 2
    RunTo(6.0f);
    receiver->Receive(GameCommandType::Open);  // not later than 6
    RunTo(6.25f);
    // Accepted, because 6.25 is later than 4 + 2; the delay of 1 s then puts the action at 7.25. A
    // command at exactly 6 was refused, so a handler's cool-down must be fully exceeded.
    receiver->Receive(GameCommandType::Open);
    RunTo(8.0f);
    EXPECT_EQ(slow->performed, (std::vector<float>{4.0f, 7.25f}));
}

TEST_F(GameCommandTest, OneShotHandlerAnswersOnce) {
    Counter* once = Handler(GameCommandType::Start, 0.0f, 0.0f, true);
    Counter* always = Handler(GameCommandType::Start);
    for (int i = 0; i < 3; ++i) {
        receiver->Receive(GameCommandType::Start);
        world->Frame(kDt);
    }
    EXPECT_EQ(once->performed.size(), 1u);
    EXPECT_EQ(always->performed.size(), 3u);
}

TEST_F(GameCommandTest, SenderHonoursOneShotAndCoolDown) {
    Counter* counter = Handler(GameCommandType::Activate);
    auto* every = Make("Lever")->Add<SendGameCommand>();
    every->interactionType = GameCommandType::Activate;
    every->interactiveObject = receiver;
    every->Send();
    // Both sends fall on game time 0 and both arrive, since a cool-down of 0 holds back nothing,
    // even within one frame.
    every->Send();
    EXPECT_EQ(counter->performed.size(), 2u);

    // The sends made before the flag was set count too, so the sender is already used up and the
    // next Send does nothing.
    every->oneShot = true;
    every->Send();
    EXPECT_EQ(counter->performed.size(), 2u);

    auto* spaced = Make("Plate")->Add<SendGameCommand>();
    spaced->interactionType = GameCommandType::Activate;
    spaced->interactiveObject = receiver;
    spaced->coolDown = 1.0f;
    RunTo(0.25f);
    spaced->Send();
    RunTo(1.0f);
    spaced->Send();
    // The send at 1.0 came 0.75 s after the one at 0.25 and was dropped. This one comes exactly 1
    // s after it and passes, so a sender accepts the exact end of its cool-down where a handler
    // does not.
    RunTo(1.25f);
    spaced->Send();
    EXPECT_EQ(counter->performed, (std::vector<float>{0, 0, 0.25f, 1.25f}));

    auto* lost = Make("Loose")->Add<SendGameCommand>();
    // A send without a receiver logs an error and leaves isTriggered false, so the failed try does
    // not count as a send.
    lost->Send();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has no receiver"));
    EXPECT_FALSE(lost->isTriggered);
}

TEST_F(GameCommandTest, SenderPlaysItsSoundAfterTheDelay) {
    std::unique_ptr<AudioClip> clip = AudioClip::Create("click", 44100, 1, 44100);
    auto* source = Make("Speaker")->Add<AudioSource>();
    source->playOnCreate = false;
    source->clip = clip.get();
    auto* lever = Make("Lever")->Add<SendGameCommand>();
    lever->interactiveObject = receiver;
    lever->onSendAudio = source;
    // Half a second is two frames of 0.25 s, so the source is still silent after the first and
    // plays after the second. No handler is registered here, so the sound does not depend on
    // anyone answering.
    lever->audioDelay = 0.5f;
    world->Frame(kDt);
    lever->Send();
    EXPECT_FALSE(source->isPlaying());
    world->Frame(kDt);
    EXPECT_FALSE(source->isPlaying());
    world->Frame(kDt);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(GameCommandTest, HandlerVariantsActOnTheirTargets) {
    SceneObject* lamp = Make("Lamp");
    SceneObject* gate = Make("Gate");
    gate->SetActive(false);
    // Each variant listens to a command type of its own, so one command drives one handler and its
    // effect can be checked alone.
    auto* off = Handler<SetObjectActive>(GameCommandType::Deactivate);
    off->targets = {lamp};
    off->isEnabled = false;
    auto* flip = Handler<ToggleObjectActive>(GameCommandType::Open);
    flip->targets = {lamp, gate};
    auto* raise = Handler<RaiseEvent>(GameCommandType::Start);
    int raised = 0;
    raise->onInteraction.AddListener([&raised] { ++raised; });
    std::unique_ptr<AudioClip> clip = AudioClip::Create("bell", 44100, 1, 44100);
    auto* bell = door->Add<AudioSource>();
    bell->playOnCreate = false;
    bell->clip = clip.get();
    // PlaySound is given no source here; the one that plays is the AudioSource already added to
    // the same door.
    Handler<PlaySound>(GameCommandType::Stop);

    receiver->Receive(GameCommandType::Deactivate);
    EXPECT_FALSE(lamp->activeSelf());
    // The order matters: the lamp was just switched off and the gate began inactive, so one toggle
    // turns both on. Sent first, it would have turned the lamp off.
    receiver->Receive(GameCommandType::Open);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(gate->activeSelf());
    receiver->Receive(GameCommandType::Start);
    EXPECT_EQ(raised, 1);
    receiver->Receive(GameCommandType::Stop);
    EXPECT_TRUE(bell->isPlaying());
}

TEST_F(GameCommandTest, TriggerSenderFiresForItsLayersOnly) {
    world->System<PhysicsWorld>();
    Counter* counter = Handler(GameCommandType::Open);
    SceneObject* pad = Make("Pad");
    auto* zone = pad->Add<BoxCollider>();
    zone->SetTrigger(true);
    zone->SetSize(Vector3(2.0f));
    auto* sender = pad->Add<SendOnTriggerEnter>();
    sender->interactionType = GameCommandType::Open;
    sender->interactiveObject = receiver;
    sender->layers = LayerMask::Of(9);

    // Starts the visitor at x = 10, clear of the zone that reaches 1 unit from its centre, and
    // lets a frame pass so that the move inside is a real entry. The visitor is destroyed at the
    // end, leaving the zone empty for the next one.
    auto visitor = [&](int layer) {
        SceneObject* v = Make("Visitor");
        v->layer = layer;
        v->transform()->SetPosition({10, 0, 0});
        v->Add<SphereCollider>()->SetRadius(0.5f);
        v->Add<RigidBody>()->SetKinematic(true);
        world->Frame(0.02f);
        v->transform()->SetPosition({0, 0, 0});
        world->Frame(0.02f);
        world->Frame(0.02f);
        world->DestroyImmediate(v);
    };
    visitor(3);
    EXPECT_TRUE(counter->performed.empty());
    // Layer 9 is in the sender's mask and layer 3 is not. The count is 1 although the visitor
    // stays inside for two frames, because the command goes out on entering.
    visitor(9);
    EXPECT_EQ(counter->performed.size(), 1u);
}

}  // namespace

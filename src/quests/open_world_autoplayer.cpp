// The open world's scripted rider: it plays the quests as a person would, by keys and clicks:
// rides to a quest giver, talks (interact button), accepts the quest on the dialogue panel, rides
// into what each step asks for, fights the wolves that come for it, and goes back for the next
// quest. One line per phase and a summary at the end.

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kit/creature.h"
#include "kit/dialogue_panel.h"
#include "kit/dialogue_speaker.h"
#include "kit/player_controller.h"
#include "kit/steer_by_keys.h"
#include "menus/menu_autoplayer.h"
#include "persistence/game_manager.h"
#include "platform/input/autoplay.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/quest_journal.h"
#include "platform/ui/button.h"
#include "quests/action_trigger.h"
#include "quests/goal_ai.h"
#include "quests/quest_giver_trigger.h"

namespace Rampart {
namespace {

using Platform::KeyCode;
using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

// The scene's components of a kind into a buffer kept between frames (no allocation once warm).
template <class T>
std::vector<T*>& Collect(const Platform::World& world, std::vector<T*>& out) {
    world.FindAll(out);
    return out;
}

// Chooses the keys for each frame by priority: an open conversation, then a hostile creature close
// by, then the current quest target, with a back-off when the ride makes no progress. Each case
// returns early, so a later one runs only when those before it do not apply. The members carry the
// timers and the previous counts from frame to frame.
class OpenWorldRider final : public Platform::IAutoplayer {
public:
    void BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) override {
        auto* player = Fieldkit::PlayerController::instance();
        auto* horse = player ? player->Get<Platform::HorseController>() : nullptr;
        Platform::QuestJournal* journal =
            player ? player->sceneObject()->Get<Platform::QuestJournal>() : nullptr;
        // Without a player on a horse or a journal there is nothing to steer, and keys held from
        // earlier frames must not stay down.
        if (!horse || !journal) {
            input.ReleaseAllKeys();
            return;
        }
        const float now = Platform::Time::time();
        if (GameManager* gm = GameManager::instance()) {
            // The first balance seen is the baseline, with -1 meaning not taken yet. Starting at
            // 100 and now holding 150 gives 50 earned.
            if (m_StartCoins < 0) m_StartCoins = gm->GetCurrency();
            m_Coins = gm->GetCurrency() - m_StartCoins;
        }
        // Counting comes before the early returns below, so that changes during a talk or a fight
        // are still noticed.
        CountQuests(*journal);
        CountWolves(world);
        if (player->deaths() != m_Deaths) {
            m_Deaths = player->deaths();
            std::printf("autoplay: open world: fell at %.0f s, back at the checkpoint\n", now);
        }

        // A conversation: advance its lines and take the quest when asked.
        if (auto* panel = Fieldkit::DialoguePanel::instance(); panel && panel->isOpen()) {
            Release(input);
            // Acts on every 20th frame of a conversation only, which leaves the panel time to
            // react between inputs.
            if (++m_TalkFrames % 20 != 0) return;
            Platform::SceneObject* answer =
                panel->choiceButtons[0].Get() ? panel->choiceButtons[0].Get()->sceneObject() : nullptr;
            // An active first choice button means an answer is being asked for, and the first one
            // is clicked; otherwise the key advances the line.
            if (answer && answer->activeInHierarchy())
                input.Click(ScreenCentreOf(*answer));
            else
                input.Tap(KeyCode::LeftAlt);
            return;
        }
        // Each new conversation starts its count from zero, so its first input comes on the 20th
        // frame.
        m_TalkFrames = 0;

        const Vector3 here = horse->transform()->position();
        // Wolves close by come first.
        if (Fieldkit::Creature* wolf = NearestHostile(world, here, 6.0f)) {
            Steer(input, *horse, wolf->transform()->position(), false);
            // Must follow Steer, which may press W: the horse turns towards the wolf without being
            // driven forward.
            input.Release(KeyCode::W);
            // At most one swing per 0.45 s, however high the frame rate is.
            if (now - m_LastSwing > 0.45f) {
                input.Tap(KeyCode::LeftControl);
                m_LastSwing = now;
            }
            return;
        }

        Platform::Quest* quest = journal->FirstQuestInState(Platform::QuestState::Active);
        Vector3 target;
        bool talk = false;
        if (!quest) {
            auto* giver = NearestGiver(world, here);
            if (!giver) return Release(input);
            target = giver->transform()->position();
            talk = true;
        } else {
            Platform::QuestNode* node = quest->FirstActiveNode();
            ActionTrigger* trigger =
                node ? NearestTrigger(world, here, std::string(node->targetName())) : nullptr;
            if (!trigger) return Release(input);
            target = trigger->transform()->position();
            // Compares the quest with the last one announced, so the line is printed once and not
            // every frame.
            if (quest != m_Announced) {
                m_Announced = quest;
                std::printf("autoplay: open world: took \"%s\" at %.0f s\n", quest->title.c_str(), now);
            }
        }
        // Distance on the ground plane only; a difference in height would otherwise keep the rider
        // from ever counting as near.
        const float distance = Math::Distance(Vector2(here.x, here.z), Vector2(target.x, target.z));
        // Only a giver is approached to 3 units and then talked to. For a quest step the rider
        // keeps going, since the trigger works by being entered.
        if (talk && distance < 3.0f) {
            Release(input);
            if (now - m_LastTalk > 1.5f) {
                input.Tap(KeyCode::LeftAlt);
                m_LastTalk = now;
            }
            return;
        }
        // Progress means beating the closest distance so far by more than half a unit. With a best
        // of 20, 19.6 does not count and 19.4 does, so jitter against an obstacle does not restart
        // the timer.
        if (distance < m_Closest - 0.5f) {
            m_Closest = distance;
            m_LastProgress = now;
        }
        // A new target makes the old closest distance meaningless, so both it and the timer start
        // over.
        if (target != m_Target) {
            m_Target = target;
            m_Closest = std::numeric_limits<float>::max();
            m_LastProgress = now;
        }
        // Stuck against something: back off and come at it again.
        if (now - m_LastProgress > 6.0f) {
            // With no progress for over 6 s at time 40, the rider reverses until 41.2. Resetting
            // the timer here keeps the back-off from being started again on the next frame.
            m_BackUntil = now + 1.2f;
            m_LastProgress = now;
            m_Closest = std::numeric_limits<float>::max();
        }
        if (now < m_BackUntil) {
            // W and A are let go so that they do not work against S and D. Holding D as well
            // changes the heading, so the next approach comes from another angle.
            input.Release(KeyCode::W);
            input.Press(KeyCode::S);
            input.Press(KeyCode::D);
            input.Release(KeyCode::A);
            return;
        }
        // Ends a back-off from earlier frames, before normal steering takes over.
        input.Release(KeyCode::S);
        // Gallops only on long stretches with more than half the stamina left: at 30 units, 60 of
        // 100 is enough and 50 is not.
        Steer(input, *horse, target, distance > 25.0f && horse->stamina() > 0.5f * horse->maxStamina());
    }

    std::string Result() const override {
        char line[240];
        // snprintf cuts the text to the buffer and always ends it with a null, so long numbers
        // cannot overrun it.
        std::snprintf(
            line, sizeof line,
            "open world: rider finished %d quests, earned %d coins, defeated %d wolves, fell %d times; "
            "the wanderer finished %d quests",
            m_Completed, m_Coins, m_WolvesDown, m_Deaths, m_WandererCompleted);
        return line;
    }

private:
    static void Release(Platform::ScriptedInput& input) {
        // Covers the keys used for riding; the talk and attack keys are tapped, not held.
        for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::LeftShift})
            input.Release(k);
    }
    static void Steer(Platform::ScriptedInput& input, const Platform::HorseController& horse,
                      const Vector3& target, bool gallop) {
        Fieldkit::SteerByKeys(input, horse, Vector2(target.x, target.z), gallop);
    }
    Fieldkit::Creature* NearestHostile(Platform::World& world, const Vector3& at, float within) {
        Fieldkit::Creature* best = nullptr;
        // The limit serves as the first best distance, so a creature exactly `within` away is not
        // chosen, and null means none is nearer.
        float bestDistance = within;
        for (auto* c : Collect(world, m_Creatures)) {
            // Every state other than dead or wandering counts as hostile.
            if (c->state() == Fieldkit::Creature::State::Dead ||
                c->state() == Fieldkit::Creature::State::Wander)
                continue;
            const float d = Math::Distance(c->transform()->position(), at);
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
        return best;
    }
    Fieldkit::DialogueSpeaker* NearestGiver(Platform::World& world, const Vector3& at) {
        Fieldkit::DialogueSpeaker* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (auto* s : Collect(world, m_Speakers)) {
            const float d = Math::Distance(s->transform()->position(), at);
            if (d < bestDistance) {
                bestDistance = d;
                best = s;
            }
        }
        return best;
    }
    ActionTrigger* NearestTrigger(Platform::World& world, const Vector3& at, const std::string& name) {
        ActionTrigger* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (auto* t : Collect(world, m_Triggers)) {
            // Giver triggers are action triggers too, so Collect returns them as well; they are
            // left out because givers are reached by talking.
            if (t->sceneObject()->name != name || !t->IsAvailable() || dynamic_cast<QuestGiverTrigger*>(t))
                continue;
            const float d = Math::Distance(t->transform()->position(), at);
            if (d < bestDistance) {
                bestDistance = d;
                best = t;
            }
        }
        return best;
    }
    void CountQuests(const Platform::QuestJournal& journal) {
        int done = 0;
        for (const auto& q : journal.quests())
            done += q->state() == Platform::QuestState::Successful;
        // Only a rise counts, and it adds one however large it is. The current number is stored
        // even when it falls, so a quest that is given again and finished again counts twice: 1,
        // 0, 1.
        if (done > m_SuccessfulNow) {
            ++m_Completed;
            std::printf("autoplay: open world: completed a quest at %.0f s (%d coins so far)\n",
                        Platform::Time::time(), m_Coins);
        }
        m_SuccessfulNow = done;
    }
    void CountWolves(Platform::World& world) {
        int alive = 0;
        for (auto* c : Collect(world, m_Creatures))
            alive += c->state() != Fieldkit::Creature::State::Dead;
        // Adds the drop since the last frame: from 3 alive to 1 adds 2. A rise only moves the
        // baseline, and -1 marks the first frame, which has nothing to compare with.
        if (m_WolvesAlive >= 0 && alive < m_WolvesAlive) m_WolvesDown += m_WolvesAlive - alive;
        m_WolvesAlive = alive;
        // The same rise counting for the first GoalAI in the scene, skipped while it has no
        // journal.
        if (auto* ai = world.FindFirst<GoalAI>(); ai && ai->questJournal()) {
            int done = 0;
            for (const auto& q : ai->questJournal()->quests())
                done += q->state() == Platform::QuestState::Successful;
            if (done > m_WandererSuccessfulNow) ++m_WandererCompleted;
            m_WandererSuccessfulNow = done;
        }
    }

    std::vector<Fieldkit::Creature*> m_Creatures;
    std::vector<Fieldkit::DialogueSpeaker*> m_Speakers;
    std::vector<ActionTrigger*> m_Triggers;
    // Used for comparison only and never dereferenced.
    const Platform::Quest* m_Announced = nullptr;
    // An unreachable start position, so that the first real target is taken as new.
    Vector3 m_Target{std::numeric_limits<float>::max()};
    float m_Closest = std::numeric_limits<float>::max();
    // The last talk starts at -10 so that the first one need not wait out the 1.5 s pause, even at
    // time 0.
    float m_LastProgress = 0.0f, m_BackUntil = 0.0f, m_LastSwing = 0.0f, m_LastTalk = -10.0f;
    int m_TalkFrames = 0;
    int m_StartCoins = -1, m_Coins = 0;
    int m_Completed = 0, m_SuccessfulNow = 0;
    int m_WandererCompleted = 0, m_WandererSuccessfulNow = 0;
    int m_WolvesAlive = -1, m_WolvesDown = 0;
    int m_Deaths = 0;
};

// Initialising this constant runs the registration before the program needs the rider; the
// returned value exists only to make that possible.
const bool k_Registered = [] {
    Platform::AutoplayRegistry::Register(
        "open world", [](Platform::World&, std::string_view scene) -> std::unique_ptr<Platform::IAutoplayer> {
            // Null declines every other scene.
            if (scene != "OpenWorld") return nullptr;
            return std::make_unique<OpenWorldRider>();
        });
    return true;
}();

}  // namespace
}  // namespace Rampart

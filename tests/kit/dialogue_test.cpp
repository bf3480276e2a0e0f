/*
 * Checks conversations at two levels and, apart from them, the bag display. Dialogue alone decides
 * which line follows, given the current line and the chosen answer. The panel tests run that
 * through a whole scene: the speaker opens the panel, the player loses control, lines advance or
 * wait for an answer, and accepting puts a quest in the player's journal. The inventory test steps
 * through the items and reads the text the panel shows.
 */
#include <gtest/gtest.h>

#include "kit/dialogue.h"
#include "kit/dialogue_panel.h"
#include "kit/dialogue_speaker.h"
#include "kit/inventory_panel.h"
#include "kit/player_controller.h"
#include "kit/player_input.h"
#include "platform/services/demo_inventory.h"
#include "platform/services/quest_giver.h"
#include "platform/services/quest_journal.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using namespace Fieldkit;

// With the default next of -2 the talk goes on to the following line, while -1 ends it.
DialogueLine Line(std::string text, std::vector<DialogueChoice> choices = {}, int next = -2) {
    return DialogueLine{"Elder", std::move(text), std::move(choices), next};
}

TEST(DialogueTest, LinesFollowOnAndAnswersJump) {
    Dialogue d;
    d.lines = {Line("Hello"), Line("Help me?", {{"Yes", 3}, {"No", 2}}), Line("Pity.", {}, -1),
               Line("Thanks!"), Line("Broken", {}, 9)};
    struct Case {
        int line, choice, next;
    };
    const Case cases[] = {{0, -1, 1},  {1, 0, 3},  {1, 1, 2},   {1, -1, -1}, {1, 5, -1},
                          {2, -1, -1}, {3, -1, 4}, {4, -1, -1}, {7, -1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(d.NextLine(c.line, c.choice), c.next) << "line " << c.line << " choice " << c.choice;
}

class DialoguePanelTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject* player = Make("Player");
        player->Add<PlayerController>();
        input = player->Add<PlayerInput>();
        journal = player->Add<QuestJournal>();
        SceneObject* ui = Make("Dialogue");
        panel = ui->Add<DialoguePanel>();
        panel->panel = Make("Panel", ui);
        panel->lineText = Make("Line", panel->panel.Get())->Add<Text>();
        panel->continueButton = Make("Continue", panel->panel.Get())->Add<Button>();
        for (std::size_t i = 0; i < 2; ++i)
            panel->choiceButtons[i] = Make("Choice", panel->panel.Get())->Add<Button>();

        offer.SetAssetId("dialogue/offer");
        offer.lines = {Line("The wolves took my coins."),
                       Line("Will you help?", {{"Yes", -1}, {"Not now", -1}})};
        busy.lines = {Line("Go on, hurry!")};
        quest.SetAssetId("quests/wolves");
        quest.title = "Wolves";
        quest.nodes = {QuestNode{"Get Coin", "", {"Get", "Coin", 1, false}}};
        SceneObject* elder = Make("Elder");
        elder->Add<QuestGiver>()->quests.push_back(&quest);
        speaker = elder->Add<DialogueSpeaker>();
        speaker->dialogue = &offer;
        speaker->busyDialogue = &busy;
        // Runs once everything is wired up; the first test then expects to find the panel hidden.
        Frames(1);
    }

    PlayerInput* input = nullptr;
    QuestJournal* journal = nullptr;
    DialoguePanel* panel = nullptr;
    DialogueSpeaker* speaker = nullptr;
    // The speaker and the quest giver are handed the addresses of these objects, so they are
    // fixture members and not locals of SetUp.
    Dialogue offer, busy;
    Quest quest;
};

TEST_F(DialoguePanelTest, TalkingTakesControlShowsTheLinesAndTheAcceptingAnswerGivesTheQuest) {
    EXPECT_FALSE(panel->panel.Get()->activeSelf());
    speaker->Talk();
    EXPECT_TRUE(panel->panel.Get()->activeSelf());
    EXPECT_FALSE(input->HaveControl());
    EXPECT_EQ(panel->lineText.Get()->text, "The wolves took my coins.");
    panel->continueButton.Get()->Press();
    EXPECT_EQ(panel->lineText.Get()->text, "Will you help?");
    EXPECT_FALSE(panel->continueButton.Get()->sceneObject()->activeSelf()) << "answers replace continue";
    panel->Advance();
    EXPECT_EQ(panel->currentLine(), 1) << "a line with answers waits for one";
    panel->Choose(0);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(input->HaveControl());
    ASSERT_NE(journal->FirstQuestInState(QuestState::Active), nullptr);

    // The quest from the first talk is still active, so the speaker uses busyDialogue, and
    // finishing that must not add a second quest.
    speaker->Talk();
    EXPECT_EQ(panel->lineText.Get()->text, "Go on, hurry!") << "busy while a quest is active";
    panel->Advance();
    EXPECT_EQ(journal->quests().size(), 1u);
}

TEST_F(DialoguePanelTest, DecliningGivesNothing) {
    speaker->Talk();
    panel->Advance();
    panel->Choose(1);
    EXPECT_TRUE(journal->quests().empty());
}

TEST(InventoryPanelTest, ListsTheItemsAndCyclesTheOneInUse) {
    World world;
    SceneObject* o = world.CreateObject("Bag");
    auto* inventory = o->Add<DemoInventory>();
    auto* panel = o->Add<InventoryPanel>();
    panel->itemsText = o->Add<Text>();
    world.Frame(0.02f);
    EXPECT_EQ(panel->itemsText.Get()->text, "Your bag is empty");
    inventory->AddItem("Wand");
    inventory->AddItem("Map");
    world.Frame(0.02f);
    EXPECT_EQ(panel->shown(), "  Wand\n  Map");
    panel->NextItem();
    EXPECT_EQ(panel->shown(), "> Wand\n  Map");
    // With two items the index goes from 0 to 1 and then to -1, which means no item is in use.
    panel->NextItem();
    panel->NextItem();
    EXPECT_EQ(inventory->currentItemIndex, -1) << "past the last item puts it away";
}

}  // namespace

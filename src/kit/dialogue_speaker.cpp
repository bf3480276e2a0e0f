/*
 * Starts a conversation on the shared panel and hands out a quest when it ends well. The panel
 * reports each ending to all its subscribers, so a speaker has to recognise its own dialogue
 * before acting.
 */
#include "kit/dialogue_speaker.h"

#include "kit/dialogue.h"
#include "kit/dialogue_panel.h"
#include "kit/player_controller.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/services/quest_giver.h"
#include "platform/services/quest_journal.h"

namespace Fieldkit {

Platform::QuestJournal* DialogueSpeaker::PlayerJournal() {
    PlayerController* player = PlayerController::instance();
    if (!player) return nullptr;
    Platform::SceneObject* o = player->sceneObject();
    // Searches at and below the player's object first, then up through its parents.
    if (auto* j = o->GetInChildren<Platform::QuestJournal>()) return j;
    return o->GetInParent<Platform::QuestJournal>();
}

void DialogueSpeaker::Talk() {
    DialoguePanel* panel = DialoguePanel::instance();
    if (!panel || panel->isOpen()) return;
    Platform::QuestJournal* journal = PlayerJournal();
    const bool busy = journal && journal->FirstQuestInState(Platform::QuestState::Active);
    // Without a busy dialogue the normal one is told even during an active quest; OnFinished then
    // withholds a second quest.
    const Dialogue* told = busy && busyDialogue.Get() ? busyDialogue.Get() : dialogue.Get();
    if (!told) return;
    // Subscribing once prevents repeated talks from calling OnFinished several times per ending.
    if (!m_Subscribed) {
        panel->finished.Subscribe(this, &DialogueSpeaker::OnFinished);
        m_Subscribed = true;
    }
    panel->Open(told);
}

void DialogueSpeaker::OnFinished(const Dialogue* ended, int choice) {
    // This also drops the endings of the busy dialogue, which offers no quest.
    if (ended != dialogue.Get()) return;
    // With acceptChoice 0, answer 0 accepts and 1 declines; -1 means no answer was given and
    // counts as accepting.
    const bool accepted = choice == acceptChoice || choice < 0;
    auto* giver = sceneObject()->Get<Platform::QuestGiver>();
    Platform::QuestJournal* journal = PlayerJournal();
    if (!accepted || !giver || giver->quests.empty() || !journal) return;
    if (journal->FirstQuestInState(Platform::QuestState::Active)) return;
    giver->GiveQuest(giver->quests[Platform::Random::Range(0, static_cast<int>(giver->quests.size()))].Get(),
                     journal);
}

}  // namespace Fieldkit

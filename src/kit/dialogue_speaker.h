#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class QuestGiver;
class QuestJournal;
}  // namespace Platform

namespace Fieldkit {

class Dialogue;

// A character the player talks to (bind Talk to its targetable's interaction). It opens its
// dialogue on the scene's dialogue panel; when the conversation ends with the accepting answer
// (or a dialogue without answers), a quest giver on the same object gives the player one of its
// quests. While the player already has an active quest, the busy dialogue is told instead.
class DialogueSpeaker : public Platform::Component {
public:
    Platform::Ref<Dialogue> dialogue;
    Platform::Ref<Dialogue> busyDialogue;
    int acceptChoice = 0;  // the answer that takes the quest

    void Talk();
    // The quest journal of the player, if the player has one.
    static Platform::QuestJournal* PlayerJournal();

private:
    void OnFinished(const Dialogue* ended, int choice);
    bool m_Subscribed = false;
};

}  // namespace Fieldkit

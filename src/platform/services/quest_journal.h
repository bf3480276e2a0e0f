#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/services/quest.h"

namespace Platform {

struct MessageArgs;

// The quests of a character: its own copies, in the order they were given. While enabled it
// observes the message system and lets its active quests count the messages.
class QuestJournal : public Component {
public:
    const std::vector<std::unique_ptr<Quest>>& quests() const { return m_quests; }
    Quest* FindQuest(std::string_view title) const;
    // The first quest in that state, or null.
    Quest* FirstQuestInState(QuestState state) const;

    // Adds a copy of the quest and makes it active. A quest the journal already holds is not
    // copied twice: an active one stays as it is, a disabled one is refused, and one that ended
    // (successful, failed, abandoned) or waits to start begins again from a fresh copy in its
    // place. Returns the journal's quest, or null when refused.
    Quest* AddQuest(const Quest& quest);
    // Abandons the active quest with that title (logged when there is none).
    void AbandonQuest(const std::string& title);

    // After any of the journal's quests changed (added, state, node or count).
    Event<Quest&> questChanged;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMessage(const MessageArgs& args);
    void OnQuestChanged(Quest& quest);

    std::vector<std::unique_ptr<Quest>> m_quests;
};

}  // namespace Platform

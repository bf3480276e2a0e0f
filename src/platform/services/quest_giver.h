#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/services/quest.h"

namespace Platform {

class QuestJournal;

// Hands out quests: giving one to a journal adds the journal's own copy and activates it with
// its first node (see QuestJournal::AddQuest).
class QuestGiver : public Component {
public:
    std::vector<Ref<Quest>> quests;

    // The journal's quest, or null (a missing quest or journal is logged).
    Quest* GiveQuest(Quest* quest, QuestJournal* journal);
};

}  // namespace Platform

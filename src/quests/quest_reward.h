#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class Quest;
class QuestJournal;
}  // namespace Platform

namespace Rampart {

// Pays for finished quests through the message system: when a quest of the journal becomes
// successful it sends "Get" "Coin" with the reward as its value (coinsPerQuest plus
// coinsPerStep for each step), once per quest given.
class QuestReward : public Platform::Component {
public:
    Platform::Ref<Platform::QuestJournal> journal;  // this object's journal when empty
    int coinsPerQuest = 20;
    int coinsPerStep = 10;

    int RewardFor(const Platform::Quest& quest) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnQuestChanged(Platform::Quest& quest);

    Platform::Ref<Platform::QuestJournal> m_Watched;
    std::vector<const Platform::Quest*> m_Paid;
};

}  // namespace Rampart

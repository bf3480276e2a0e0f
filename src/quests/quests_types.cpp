// Registration of the open world's quest components.

#include "platform/scene/reflection.h"
#include "platform/services/quest_journal.h"
#include "platform/ui/text.h"
#include "quests/action_trigger.h"
#include "quests/coins_display.h"
#include "quests/coins_recieve.h"
#include "quests/goal_ai.h"
#include "quests/quest_giver_trigger.h"
#include "quests/quest_reward.h"
#include "quests/questline_attack.h"
#include "quests/questline_rider.h"
#include "quests/trigger_user.h"

// Each quoted name is tied to a member by pointer, so renaming the member in C++ leaves the name
// as it is. EndUse is private and is not listed.
PLATFORM_REFLECT(Rampart::ActionTrigger) {
    type.Field("playAttackAnimation", &Self::playAttackAnimation)
        .Field("useTime", &Self::useTime)
        .Field("hasDowntime", &Self::hasDowntime)
        .Field("downtime", &Self::downtime)
        .Field("message", &Self::message)
        .Field("parameter", &Self::parameter)
        .Method("MakeAvailable", &Self::MakeAvailable)
        .Method("MakeUnavailable", &Self::MakeUnavailable)
        .Method("SetAvailability", &Self::SetAvailability);
}

// Adds no names of its own and refers to the trigger's registration through Base.
PLATFORM_REFLECT(Rampart::QuestGiverTrigger) {
    type.Base<Rampart::ActionTrigger>();
}

// The agent and journal are not fields here, since OnCreate finds them on the object.
PLATFORM_REFLECT(Rampart::GoalAI) {
    type.Method("DecideNextMove", &Self::DecideNextMove);
}

// Registered in its own right, so that both zones below can name it as their base.
PLATFORM_REFLECT(Rampart::QuestTargetZone) {
    type.Method("CleanTargetList", &Self::CleanTargetList);
}

PLATFORM_REFLECT(Rampart::QuestlineAttack) {
    type.Base<Rampart::QuestTargetZone>().Method("Damage", &Self::Damage);
}

PLATFORM_REFLECT(Rampart::QuestlineRider) {
    type.Base<Rampart::QuestTargetZone>()
        .Field("interactButton", &Self::interactButton)
        .Method("Interact", &Self::Interact);
}

PLATFORM_REFLECT(Rampart::CoinsRecieve) {
    type.Method("ListenForMessages", &Self::ListenForMessages);
}

// Only the settings are listed; the watched journal and the paid quests are run-time state.
PLATFORM_REFLECT(Rampart::QuestReward) {
    type.Field("journal", &Self::journal)
        .Field("coinsPerQuest", &Self::coinsPerQuest)
        .Field("coinsPerStep", &Self::coinsPerStep);
}

// The last number shown is left out, as it only serves to skip needless updates.
PLATFORM_REFLECT(Rampart::CoinsDisplay) {
    type.Field("coinsText", &Self::coinsText).Field("format", &Self::format);
}

// An empty body registers the type without fields or methods.
PLATFORM_REFLECT(Rampart::TriggerUser) {}

PLATFORM_REFLECT(Rampart::StrikeRelay) {}

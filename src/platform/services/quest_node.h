#pragma once

#include <string>
#include <string_view>

#include "platform/services/quest_state.h"

namespace Platform {

// What makes a node true: requiredCount messages of that name and parameter while the node is
// active. With fromQuesterOnly only messages sent by the journal's own character count. A
// required count of 0 or less is met as soon as the node becomes active.
struct QuestCondition {
    std::string message;
    std::string parameter;
    int requiredCount = 1;
    bool fromQuesterOnly = false;
};

// One step of a quest. The internal name reads verb, space, target ("Get Coin"): characters find
// the object to visit by the target word. `text` is what a journal shows the player.
struct QuestNode {
    std::string internalName;
    std::string text;
    QuestCondition condition;

    // Progress, kept by the quest (not content).
    QuestNodeState state = QuestNodeState::Inactive;
    int count = 0;

    // The words before and after the first space ("Get", "Coin"); the target is empty without
    // a space.
    std::string_view verb() const;
    std::string_view targetName() const;
};

}  // namespace Platform

#pragma once

namespace Platform {

enum class QuestState { WaitingToStart, Active, Successful, Failed, Abandoned, Disabled };

// A node is true once its condition has been met.
enum class QuestNodeState { Inactive, Active, True };

const char* ToString(QuestState state);
const char* ToString(QuestNodeState state);

}  // namespace Platform

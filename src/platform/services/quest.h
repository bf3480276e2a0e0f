#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/services/quest_node.h"
#include "platform/services/quest_state.h"

namespace Platform {

class SceneObject;
struct MessageArgs;

// A quest: a title and an ordered list of nodes. Quests are data assets; a journal holds its own
// copy of every quest it was given, with its own progress. While a quest is active its first
// active node counts the messages of its condition; a node that becomes true activates the next,
// and the last one makes the quest successful.
class Quest : public Asset {
public:
    std::string title;
    std::string description;
    std::vector<QuestNode> nodes;

    QuestState state() const { return m_state; }
    // Becoming active (from any other state) activates the first node that is not yet true; a
    // quest without such a node is successful at once. Leaving the active state stops counting.
    void SetState(QuestState state);

    // The asset a journal's quest was copied from (empty for the asset itself).
    Quest* source() const { return m_source.Get(); }
    // Whether this quest is, or was copied from, `other`.
    bool IsSameQuest(const Quest& other) const;

    QuestNode* FindNode(std::string_view internalName);
    // The first node whose state is active, or null.
    QuestNode* FirstActiveNode();
    const QuestNode* FirstActiveNode() const;

    // Counts the message for the active node when it meets its condition; `quester` is the
    // journal's character. True when the quest changed.
    bool HandleMessage(const MessageArgs& args, const SceneObject* quester);

    // A fresh copy for a journal: the same content, waiting to start, every node inactive.
    std::unique_ptr<Quest> MakeCopy() const;
    // Makes this a fresh copy of `other` in place (a journal's quest given again).
    void ResetFrom(const Quest& other);

    // Checks the content and logs what cannot work (nodes without a target word or a message).
    void OnAfterLoad() override;

    // After the quest's state, a node's state or a node's count changed.
    Event<Quest&> changed;

private:
    // Both return whether anything changed and raise nothing.
    bool Enter(QuestState state);
    bool ActivateFrom(std::size_t index);

    QuestState m_state = QuestState::WaitingToStart;
    Ref<Quest> m_source;
};

}  // namespace Platform

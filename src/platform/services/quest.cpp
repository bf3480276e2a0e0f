/*
 * Tracks progress through a quest's ordered nodes. Starting the quest activates the first
 * unfinished node, matching messages raise its count, and a full count hands over to the next node
 * until the list runs out and the quest succeeds. Enter and ActivateFrom change state silently;
 * their public callers raise `changed` once everything has settled. MakeCopy and ResetFrom produce
 * quests with fresh progress that remember the asset they came from.
 */
#include "platform/services/quest.h"

#include "platform/scene/log.h"
#include "platform/services/message_system.h"

namespace Platform {

std::string_view QuestNode::verb() const {
    const std::string_view name = internalName;
    const auto space = name.find(' ');
    return space == std::string_view::npos ? name : name.substr(0, space);
}

std::string_view QuestNode::targetName() const {
    const std::string_view name = internalName;
    const auto space = name.find(' ');
    if (space == std::string_view::npos) return {};
    // "Collect Apple Red" gives "Apple". With no second space, find returns npos and substr takes
    // the whole rest; two spaces in a row give an empty target.
    const std::string_view rest = name.substr(space + 1);
    return rest.substr(0, rest.find(' '));
}

void Quest::SetState(QuestState state) {
    if (Enter(state)) changed.Raise(*this);
}

bool Quest::Enter(QuestState state) {
    if (state == m_state) return false;
    m_state = state;
    // The state is stored before this call because ActivateFrom may replace Active with
    // Successful; the other order would overwrite that success.
    if (state == QuestState::Active) ActivateFrom(0);
    return true;
}

bool Quest::ActivateFrom(std::size_t index) {
    bool any = false;
    // Walks on until a node still needs messages. With required counts 0 and 3 and no progress,
    // the first node turns True at once and the second stays Active, ending the walk. Running past
    // the last node, or having no nodes, makes the quest successful.
    for (std::size_t i = index; i < nodes.size(); ++i) {
        QuestNode& node = nodes[i];
        if (node.state == QuestNodeState::True) continue;
        if (node.state != QuestNodeState::Active) {
            node.state = QuestNodeState::Active;
            any = true;
        }
        if (node.count < node.condition.requiredCount) return any;
        node.state = QuestNodeState::True;
    }
    m_state = QuestState::Successful;
    return true;
}

bool Quest::IsSameQuest(const Quest& other) const {
    // Both sides are reduced to the asset they came from, so two copies of one asset match. Titles
    // decide only when neither side has an asset id, as with quests built in code.
    const Quest* mine = m_source ? m_source.Get() : this;
    const Quest* theirs = other.m_source ? other.m_source.Get() : &other;
    return mine == theirs || (mine->assetId().empty() && theirs->assetId().empty() && title == other.title);
}

QuestNode* Quest::FindNode(std::string_view internalName) {
    for (auto& node : nodes)
        if (node.internalName == internalName) return &node;
    return nullptr;
}

QuestNode* Quest::FirstActiveNode() {
    for (auto& node : nodes)
        if (node.state == QuestNodeState::Active) return &node;
    return nullptr;
}

const QuestNode* Quest::FirstActiveNode() const {
    // The cast only reaches the other overload, which modifies nothing.
    return const_cast<Quest*>(this)->FirstActiveNode();
}

bool Quest::HandleMessage(const MessageArgs& args, const SceneObject* quester) {
    if (m_state != QuestState::Active) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        QuestNode& node = nodes[i];
        if (node.state != QuestNodeState::Active) continue;
        const QuestCondition& c = node.condition;
        // Returning instead of continuing means only the first active node may count a message,
        // even if a later active one would match.
        if (c.message != args.message || c.parameter != args.parameter) return false;
        if (c.fromQuesterOnly && (!quester || args.senderObject() != quester)) return false;
        ++node.count;
        // With a required count of 3, the third match turns the node True and starts the search at
        // the following one. The method then returns, so one message never counts for two nodes.
        if (node.count >= c.requiredCount) {
            node.state = QuestNodeState::True;
            ActivateFrom(i + 1);
        }
        // Raised after the node, its successor and possibly the quest have changed, so handlers
        // see the final state.
        changed.Raise(*this);
        return true;
    }
    return false;
}

std::unique_ptr<Quest> Quest::MakeCopy() const {
    auto copy = std::make_unique<Quest>();
    copy->ResetFrom(*this);
    return copy;
}

void Quest::ResetFrom(const Quest& other) {
    // Resetting a quest from itself clears only its progress. Going through the code below would
    // make a quest without a source its own source.
    if (&other == this) {
        for (auto& node : nodes) {
            node.state = QuestNodeState::Inactive;
            node.count = 0;
        }
        m_state = QuestState::WaitingToStart;
        return;
    }
    SetAssetId(other.assetId());
    title = other.title;
    description = other.description;
    nodes = other.nodes;
    for (auto& node : nodes) {
        node.state = QuestNodeState::Inactive;
        node.count = 0;
    }
    m_state = QuestState::WaitingToStart;
    // A copy of a copy takes over the first one's source, so IsSameQuest needs to follow just one
    // link. Subscribers of `changed` are neither copied nor notified.
    m_source = other.m_source ? other.m_source : Ref<Quest>(const_cast<Quest*>(&other));
}

void Quest::OnAfterLoad() {
    const std::string name = title.empty() ? assetId() : title;
    if (nodes.empty())
        Log::Warning("[QUESTS] The quest " + name + " has no nodes; it succeeds as soon as it starts.");
    for (const auto& node : nodes) {
        if (node.targetName().empty())
            Log::Warning("[QUESTS] The node '" + node.internalName + "' of the quest " + name +
                         " does not read verb, space, target; no object can be found for it.");
        // A required count of 0 is exempt, since ActivateFrom completes such a node without any
        // message.
        if (node.condition.message.empty() && node.condition.requiredCount > 0)
            Log::Error("[QUESTS] The node '" + node.internalName + "' of the quest " + name +
                       " counts no message; it can never become true.");
    }
}

const char* ToString(QuestState state) {
    switch (state) {
        case QuestState::WaitingToStart:
            return "WaitingToStart";
        case QuestState::Active:
            return "Active";
        case QuestState::Successful:
            return "Successful";
        case QuestState::Failed:
            return "Failed";
        case QuestState::Abandoned:
            return "Abandoned";
        case QuestState::Disabled:
            return "Disabled";
    }
    // Reached only by a value that none of the cases names, such as one cast from an integer.
    return "WaitingToStart";
}

const char* ToString(QuestNodeState state) {
    switch (state) {
        case QuestNodeState::Inactive:
            return "Inactive";
        case QuestNodeState::Active:
            return "Active";
        case QuestNodeState::True:
            return "True";
    }
    return "Inactive";
}

}  // namespace Platform

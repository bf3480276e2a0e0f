/*
 * Chooses a unit's next node from the linked ones, either in turn or by weighted chance.
 */
#include "actors/node_selector.h"

#include "actors/node.h"
#include "core/ilist_extensions.h"
#include "platform/scene/reflection.h"

namespace Rampart {

namespace {
// An empty link weighs 0. The total and the draw both use this function, so they agree on it.
int WeightOf(const Platform::Ref<Node>& node) {
    const Node* n = node.Get();
    return n ? n->weight : 0;
}
}  // namespace

Node* FixedNodeSelector::GetNextNode() {
    if (!IListExtensions::Next(linkedNodes, m_NodeIndex, true)) return nullptr;
    return linkedNodes[static_cast<std::size_t>(m_NodeIndex)].Get();
}

void RandomNodeSelector::OnCreate() {
    // Summed once here: links and weights must be set before creation to count in the total.
    m_WeightSum = 0;
    for (const auto& node : linkedNodes)
        m_WeightSum += WeightOf(node);
}

Node* RandomNodeSelector::GetNextNode() {
    return IListExtensions::WeightedSelection(linkedNodes, m_WeightSum, WeightOf).Get();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::NodeSelector) {
    type.Field("linkedNodes", &Self::linkedNodes);
}

PLATFORM_REFLECT(Rampart::FixedNodeSelector) {
    type.Base<Rampart::NodeSelector>();
}

PLATFORM_REFLECT(Rampart::RandomNodeSelector) {
    type.Base<Rampart::NodeSelector>();
}

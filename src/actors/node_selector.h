#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

class Node;

// Picks the node a unit heads for after the node this selector sits on.
class NodeSelector : public Platform::Component {
public:
    std::vector<Platform::Ref<Node>> linkedNodes;

    // Null when there is nothing to choose.
    virtual Node* GetNextNode() = 0;
};

// Hands out the linked nodes in a cycle, starting with the second.
class FixedNodeSelector : public NodeSelector {
public:
    Node* GetNextNode() override;

protected:
    int m_NodeIndex = 0;
};

// Chooses among the linked nodes at random by their weights.
class RandomNodeSelector : public NodeSelector {
public:
    void OnCreate() override;
    // An empty list or a zero total weight fails as the weighted selection does.
    Node* GetNextNode() override;

protected:
    int m_WeightSum = 0;
};

}  // namespace Rampart

#pragma once

#include "actors/area_mesh_creator.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// A waypoint of the graph units walk: a trigger volume, an optional area to aim at, and (on
// the same object) a selector that picks the next node. A node without one is a final node.
class Node : public Platform::Component {
public:
    Platform::Ref<AreaMeshCreator> areaMesh;
    // This node's weight when a random selector chooses among nodes.
    int weight = 1;

    // The selector's choice; null for a final node.
    Node* GetNextNode();
    // A point of the area, or the node's own position without one.
    Platform::Vector3 GetRandomPointInNodeArea() const;

    // A unit entering the volume is told it reached this node.
    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Rampart

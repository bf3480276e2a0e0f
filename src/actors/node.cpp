#include "actors/node.h"

#include <exception>
#include <string>

#include "actors/agent.h"
#include "actors/node_selector.h"
#include "platform/physics/collider.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Rampart {

Node* Node::GetNextNode() {
    NodeSelector* selector = Get<NodeSelector>();
    return selector ? selector->GetNextNode() : nullptr;
}

Platform::Vector3 Node::GetRandomPointInNodeArea() const {
    const AreaMeshCreator* area = areaMesh.Get();
    if (!area) return transform()->position();
    try {
        return area->GetRandomPointInside();
    } catch (const std::exception& e) {
        // A node whose area holds no triangles: aim at the node itself.
        Platform::Log::Error(std::string("[LEVEL] The area of this node is empty: ") + e.what(), this);
        return transform()->position();
    }
}

void Node::OnTriggerEnter(Platform::Collider& other) {
    Agent* agent = other.sceneObject()->Get<Agent>();
    if (!agent) return;
    // Contacts arrive outside the engine's guarded hooks: a broken selector must not end the step.
    try {
        agent->GetNextNode(this);
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("[LEVEL] ") + e.what(), this);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Node) {
    type.Field("areaMesh", &Self::areaMesh).Field("weight", &Self::weight);
}

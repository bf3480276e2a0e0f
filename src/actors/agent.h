#pragma once

#include <cstdint>

#include "actors/targetable.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace Rampart {

class LevelManager;
class Node;

// An enemy unit walking the node graph on the navigation mesh, from the node where a wave puts
// it to a final node at a home base. It picks where to go; the engine's navigation agent on the
// same object steers. Subclasses handle the path states. Units are pooled and reused.
class Agent : public Targetable {
public:
    enum class State : int32_t {
        OnCompletePath = 0,  // the navigation agent has a complete path
        OnPartialPath = 1,   // the path is blocked
        Attacking = 2,       // stopped to attack a tower
        PushingThrough = 3,  // crossing a blocked stretch without the navigation agent
        PathComplete = 4,    // the final node has been reached
    };

    // Raised with the final node when the unit arrives there.
    Platform::Event<Node*> destinationReached;
    // Where and how large effects attached to this unit are.
    Platform::Vector3 appliedEffectOffset{0.0f};
    float appliedEffectScale = 1.0f;
    State state = State::OnCompletePath;
    // The navigation agent's speed when first found; slows scale it.
    float originalMovementSpeed = 0.0f;
    // Seconds a walking unit may go without getting closer to the end of its path before its
    // path is planned again (and the log says so); 0 or less never re-plans.
    float stuckReplanTime = 4.0f;

    Platform::Vector3 velocity() const override;
    Platform::NavAgent* navAgent() const { return m_NavAgent.Get(); }
    int areaMask() const;
    Node* currentNode() const;
    const Platform::Vector3& destination() const { return m_Destination; }

    virtual bool isPathBlocked() const;
    virtual bool isAtDestination() const;
    virtual void SetNode(Node* node);
    // Makes a fresh or reused unit ready to walk and counts it into the level's enemies.
    virtual void Initialize();
    // The unit entered `currentlyEnteredNode` (or the idle recovery says it arrived): on to the
    // next node, or finished at a final one. Nodes it is not heading for are passed through.
    virtual void GetNextNode(Node* currentlyEnteredNode);
    // Heads for a new point of the current node's area.
    virtual void MoveToNode();
    virtual void HandleDestinationReached();
    // The state work, then recovery when the navigation agent has gone idle.
    void OnUpdate() override;
    virtual void NavigateTo(const Platform::Vector3& nextPoint);
    virtual void LazyLoad();
    virtual void OnCompletePathUpdate();
    virtual void PathUpdate() = 0;
    virtual void OnPartialPathUpdate() = 0;

    // Out of play: counted out of the level's enemies, the navigation agent switched off and
    // the object back in its pool.
    void Remove() override;
    void OnCreate() override;

protected:
    // The second line of defence against a unit that stands still on a path it should walk:
    // counts the time since the remaining distance last shrank, and re-plans once it is too long.
    void WatchProgress(Platform::NavAgent& nav);
    void ResetProgress();

    Platform::Ref<Platform::NavAgent> m_NavAgent;
    Platform::Ref<Node> m_CurrentNode;
    Platform::Ref<LevelManager> m_LevelManager;
    Platform::Vector3 m_Destination{0.0f};
    float m_ClosestRemaining = 0.0f;  // the least remaining distance since the last progress
    float m_TimeWithoutProgress = 0.0f;
    bool m_WatchingProgress = false;
};

const char* ToString(Agent::State state);

}  // namespace Rampart

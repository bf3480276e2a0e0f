#pragma once

#include "platform/render/live_list.h"
#include "platform/scene/world_system.h"

namespace Platform {

class World;
class Animator;
class ClipPlayer;

// Steps the enabled animators, then the clip players, once a frame after the updates (and
// after navigation), so that game code reacts to their states and events from the next
// update on, and late updates see the frame's poses.
class AnimationSystem final : public IWorldSystem {
public:
    explicit AnimationSystem(World& world) : m_world(world) {}

    int Order() const override { return 100; }
    void AfterUpdate(float deltaTime) override;

    void Add(Animator* a) { m_animators.Add(a); }
    void Remove(Animator* a) { m_animators.Remove(a); }
    void Add(ClipPlayer* p) { m_players.Add(p); }
    void Remove(ClipPlayer* p) { m_players.Remove(p); }

private:
    World& m_world;
    LiveList<Animator> m_animators;
    LiveList<ClipPlayer> m_players;
};

}  // namespace Platform

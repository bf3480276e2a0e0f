#include "platform/nav/nav_obstacle.h"

#include "platform/nav/navigation_system.h"
#include "platform/scene/world.h"

namespace Platform {

void NavObstacle::OnEnable() {
    if (World* w = world()) w->System<NavigationSystem>().RegisterObstacle(*this);
}

void NavObstacle::OnDisable() {
    if (m_system) m_system->UnregisterObstacle(*this);
}

}  // namespace Platform

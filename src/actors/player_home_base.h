#pragma once

#include "actors/damageable_behaviour.h"

namespace Rampart {

// A base the player defends; the level is lost when the last one dies.
class PlayerHomeBase : public DamageableBehaviour {};

}  // namespace Rampart

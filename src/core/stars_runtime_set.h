#pragma once

#include "core/runtime_set.h"

namespace Rampart {

class Star;

// The collectible stars of a ride level that are still switched on.
class StarsRuntimeSet : public RuntimeSet<Star> {};

}  // namespace Rampart

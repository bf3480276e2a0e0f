#pragma once

#include "core/runtime_set.h"

namespace Rampart {

class Thing;

// The countable things of a ride level or race that are still switched on.
class ThingRuntimeSet : public RuntimeSet<Thing> {};

}  // namespace Rampart

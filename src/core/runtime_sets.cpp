#include "core/stars_runtime_set.h"
#include "core/thing_runtime_set.h"
#include "platform/scene/reflection.h"

// The sets have no configured fields: their lists are live state, filled as members are enabled.
PLATFORM_REFLECT(Rampart::StarsRuntimeSet) {}
PLATFORM_REFLECT(Rampart::ThingRuntimeSet) {}

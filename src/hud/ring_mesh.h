#pragma once

#include "platform/render/mesh.h"

namespace Rampart {

// The flat ring that shows a tower's reach: 48 segments, outer diameter 1 (so a scale of twice the
// reach draws it), 0.04 wide, lying on the ground and facing up. Content names it
// "shapes/Ring".
Platform::Mesh& RingMesh();

}  // namespace Rampart

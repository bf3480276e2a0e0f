#pragma once

class btCollisionObject;

namespace Platform::PhysicsInternal {

// Exact overlap tests between the primitive shapes the engine makes (spheres, boxes and capsules
// along any of the three axes), read straight from Bullet's objects: their world transforms and
// shapes. Shapes that touch count as overlapping. Trigger pairs need only this yes or no, which
// costs a fraction of Bullet's narrowphase with its algorithms, manifolds and contact points.
//
// Boxes are the true boxes. (Bullet's tests of a sphere or a capsule against a box round the box's
// edges and corners by its collision margin, up to 4 cm here, so that near an edge they report a
// little less overlap than there is.)

// Whether the shape of this object is one the tests below take.
bool IsPrimitive(const btCollisionObject& object);

// Whether two objects of primitive shapes overlap or touch.
bool PrimitivesOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace Platform::PhysicsInternal

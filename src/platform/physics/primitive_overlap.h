#pragma once

class btCollisionObject;

namespace Platform::PhysicsInternal {

// Exact overlap tests between the primitive shapes the engine makes (spheres, boxes and capsules
// along any of the three axes), read straight from Bullet's objects: their world transforms and
// shapes. Shapes that touch count as overlapping. Trigger pairs need only this yes or no, which
// costs a fraction of Bullet's narrowphase with its algorithms, manifolds and contact points.
//
// Boxes are the true boxes. (Bullet's general convex test, which it uses for a capsule against a
// box, rounds a box's edges by its collision margin, a few millimetres at most.)

// Whether the shape of this object is one the tests below take.
bool IsPrimitive(const btCollisionObject& object);

// Whether two objects of primitive shapes overlap or touch.
bool PrimitivesOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace Platform::PhysicsInternal

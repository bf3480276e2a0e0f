#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>

namespace Platform::PhysicsInternal {

// Bullet's broadphase of two bounding-volume trees (moving and fixed leaves), with one more tree
// for each layer whose colliders never collide with one another. The leaves of such a layer are
// tested against the other trees only: a crowd of units on one layer never pairs its own
// overlapping bounds just to have the pair rules reject them, which grows with the square of the
// crowd's density.
class LayerBroadphase final : public btDbvtBroadphase {
public:
    // Which layer tree a proxy belongs in (-1: the two shared trees), and whether two layers'
    // colliders may pair; both read only what the proxy's object holds.
    struct Rules {
        virtual ~Rules() = default;
        virtual int TreeOf(const btBroadphaseProxy& proxy) const = 0;
        virtual int LayerOf(const btBroadphaseProxy& proxy) const = 0;
        virtual bool LayersMeet(int a, int b) const = 0;
    };
    // The pair cache stays the caller's.
    LayerBroadphase(const Rules& rules, btOverlappingPairCache* pairCache)
        : btDbvtBroadphase(pairCache), m_rules(rules) {}

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;

    // Moves a proxy to the tree the rules give it now (after a change of its layer, its liveness
    // or the layer matrix). Its pairs stay; the caller looks for the ones the move allows.
    void Refile(btBroadphaseProxy* proxy);
    // Leaves in the layer trees (diagnostics).
    int layerTreeLeaves() const;

private:
    static constexpr int kFirstLayerStage = STAGECOUNT + 1;
    static int TreeIndex(const btDbvtProxy& p) {
        return p.stage >= kFirstLayerStage ? p.stage - kFirstLayerStage : -1;
    }

    // A re-sorted leaf of a layer tree reaches past its object's bounds by kLeadSteps of the motion
    // since the last call ahead and by Margin all round (Bullet's margin and kSideSteps of that
    // motion), whatever the object's size: the leaf then holds for several steps of a collider that
    // weaves, as units in a crowd do.
    static constexpr btScalar kLeadSteps = 4, kSideSteps = 2;
    static btScalar Margin(const btVector3& motion);

    void MoveToLayerTree(btDbvtProxy& proxy, int tree);
    void MoveToSharedTrees(btDbvtProxy& proxy);
    // New pairs of a leaf that moved or arrived, against the trees Bullet's own passes leave out.
    void CollideWithLayerTrees(btDbvtProxy& proxy, int ownTree, const btDbvtVolume* before = nullptr);

    const Rules& m_rules;
    std::array<btDbvt, 32> m_layerTrees;
    uint32_t m_usedTrees = 0;  // bit per layer tree holding leaves
    // Bullet's tree walks hand their stacks over to these; rays and bounds each keep their own so
    // that neither resizes the other's.
    btAlignedObjectArray<const btDbvtNode*> m_rayStack, m_aabbStack;
};

}  // namespace Platform::PhysicsInternal

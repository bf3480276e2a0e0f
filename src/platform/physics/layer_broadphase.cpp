/*
 * Keeps the leaves of chosen layers in trees of their own beside Bullet's moving and fixed trees,
 * and does the pairing, ray, box and bounds work that Bullet's own passes would miss there. A
 * proxy's stage tells which tree holds its leaf, so the two move functions change leaf, stage,
 * stage list and m_usedTrees together. Creation and destruction both pass through Bullet's shared
 * trees, while setAabb pairs a re-sorted leaf with the trees it may meet. Pairing and queries walk
 * the bits of m_usedTrees, which stand for trees that hold leaves.
 */
#include "platform/physics/layer_broadphase.h"

#include <algorithm>
#include <bit>

namespace Platform::PhysicsInternal {

namespace {

// Puts the item at the head of the list; links[0] is the previous item and links[1] the next.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

// An item with no previous link is taken for the head, so it must really be in this list:
// otherwise the root would be overwritten with the item's own next link.
void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
    return a.Mins() == b.Mins() && a.Maxs() == b.Maxs();
}

// Pairs a leaf with the leaves of a tree, as Bullet's own passes do.
struct PairAdder : btDbvt::ICollide {
    btOverlappingPairCache* cache = nullptr;
    int* newPairs = nullptr;
    // Volume of the moved leaf before the move; null offers every overlap, as a newly arrived leaf
    // needs.
    const btDbvtVolume* before = nullptr;
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        // Counted all the same: Bullet's clean-up of pairs whose leaves parted looks at as many
        // pairs per step as were offered.
        ++*newPairs;
        // A leaf that met the old volume was offered back then, so only fresh overlaps go on to
        // the cache. The tree's leaf arrives as a and the moved leaf as b, which is why a is
        // tested.
        if (before && Intersect(*before, a->volume)) return;
        auto* pa = static_cast<btDbvtProxy*>(a->data);
        auto* pb = static_cast<btDbvtProxy*>(b->data);
        // Lower id first, so a pair reaches the cache in the same order whichever of its leaves
        // moved.
        if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
        cache->addOverlappingPair(pa, pb);
    }
};

struct RayTester : btDbvt::ICollide {
    btBroadphaseRayCallback& callback;
    explicit RayTester(btBroadphaseRayCallback& c) : callback(c) {}
    // The callback's result is dropped, so it cannot end the walk early.
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
};

struct AabbTester : btDbvt::ICollide {
    btBroadphaseAabbCallback& callback;
    explicit AabbTester(btBroadphaseAabbCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
};

}  // namespace

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr, int collisionFilterGroup,
                                                int collisionFilterMask, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    // The rules read the proxy's object, so they can be asked only once Bullet has made the proxy.
    // Bullet has by then paired it with the shared trees; pairs name proxies, not leaves, and so
    // outlive the move to a layer tree.
    const int tree = m_rules.TreeOf(*proxy);
    if (tree >= 0) MoveToLayerTree(*proxy, tree);
    CollideWithLayerTrees(*proxy, tree);
    return proxy;
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    // Bullet removes the leaf from one of its two trees and uses the stage as an index into its
    // stage lists. A layer stage would lie past the end of those lists, so the proxy goes back to
    // the shared trees first.
    if (TreeIndex(*proxy) >= 0) MoveToSharedTrees(*proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void LayerBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    const int tree = TreeIndex(*proxy);
    if (tree < 0) {
        if (!m_usedTrees) {
            btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
            return;
        }
        // Bullet pairs the leaf within its two trees when it re-sorts it; the layer trees here.
        const btDbvtNode* leaf = proxy->leaf;
        // A copy, because Bullet may overwrite the volume in place or free this leaf and insert
        // another in the moving tree.
        const btDbvtVolume before = leaf->volume;
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        // A new leaf or a changed volume means Bullet re-sorted it; a move that stayed inside the
        // leaf's margin brings no new pairs.
        if (proxy->leaf != leaf || !SameVolume(proxy->leaf->volume, before))
            CollideWithLayerTrees(*proxy, -1, &before);
        return;
    }
    ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (SameVolume(aabb, proxy->leaf->volume)) return;
    btDbvt& own = m_layerTrees[static_cast<std::size_t>(tree)];
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) before = proxy->leaf->volume;
    bool moved = false;
    // A move that still overlaps the old leaf counts as motion and gets the enlarged volume;
    // update returns false, leaving the tree alone, while the old volume contains the new bounds.
    // A jump clear of the old leaf says nothing about the next steps, so it takes the exact
    // bounds.
    if (Intersect(before, aabb)) {
        // Must be read before m_aabbMin is overwritten below. A motion of (0.1, 0, -0.3) stretches
        // the leaf by (0.4, 0, -1.2) ahead, plus 0.6 and Bullet's margin on all sides.
        const btVector3 motion = aabbMin - proxy->m_aabbMin;
        moved = own.update(proxy->leaf, aabb, motion * kLeadSteps, Margin(motion));
    } else {
        own.update(proxy->leaf, aabb);
        moved = true;
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (!moved) return;
    // Has Bullet's next pass look for pairs whose leaves have parted.
    m_needcleanup = true;
    PairAdder adder;
    adder.cache = m_paircache;
    adder.newPairs = &m_newpairs;
    adder.before = &before;
    m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, adder);
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, adder);
    CollideWithLayerTrees(*proxy, tree, &before);
}

btScalar LayerBroadphase::Margin(const btVector3& motion) {
    const btVector3 step = motion.absolute();
    return gDbvtMargin + kSideSteps * btMax(step.x(), btMax(step.y(), step.z()));
}

void LayerBroadphase::CollideWithLayerTrees(btDbvtProxy& proxy, int ownTree, const btDbvtVolume* before) {
    if (!m_usedTrees) return;
    // Tree numbers are layer numbers, so a leaf in a layer tree needs no lookup. A negative layer
    // from the rules turns the layer filter off, and the leaf is tested against every used tree.
    const int layer = ownTree >= 0 ? ownTree : m_rules.LayerOf(proxy);
    PairAdder adder;
    adder.cache = m_paircache;
    adder.newPairs = &m_newpairs;
    adder.before = before;
    // Clears the lowest set bit each round: 0b1010 visits tree 1, then tree 3.
    for (uint32_t trees = m_usedTrees; trees; trees &= trees - 1) {
        const int other = std::countr_zero(trees);
        if (other == ownTree || (layer >= 0 && !m_rules.LayersMeet(layer, other))) continue;
        btDbvt& tree = m_layerTrees[static_cast<std::size_t>(other)];
        tree.collideTTpersistentStack(tree.m_root, proxy.leaf, adder);
    }
}

// The proxy must be in the shared trees, and tree must be from 0 to 31. Once its stage is past
// Bullet's own and it is off the stage lists, Bullet's ageing of still leaves no longer reaches
// it.
void LayerBroadphase::MoveToLayerTree(btDbvtProxy& proxy, int tree) {
    // Copied first, since removing the leaf gives up its node.
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) volume = proxy.leaf->volume;
    // Stage STAGECOUNT marks leaves in the fixed tree; lower stages are in the moving one.
    if (proxy.stage == STAGECOUNT)
        m_sets[1].remove(proxy.leaf);
    else
        m_sets[0].remove(proxy.leaf);
    ListRemove(&proxy, m_stageRoots[proxy.stage]);
    proxy.leaf = m_layerTrees[static_cast<std::size_t>(tree)].insert(volume, &proxy);
    proxy.stage = kFirstLayerStage + tree;
    m_usedTrees |= 1u << tree;
}

void LayerBroadphase::MoveToSharedTrees(btDbvtProxy& proxy) {
    const int tree = TreeIndex(proxy);
    btDbvt& own = m_layerTrees[static_cast<std::size_t>(tree)];
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) volume = proxy.leaf->volume;
    own.remove(proxy.leaf);
    // Clearing the bit with the last leaf lets getBroadphaseAabb read the root of a used tree
    // without a null check.
    if (own.empty()) m_usedTrees &= ~(1u << tree);
    proxy.leaf = m_sets[0].insert(volume, &proxy);
    // Enters as a freshly moved leaf, which Bullet shifts to the fixed tree later if it stays
    // still.
    proxy.stage = m_stageCurrent;
    ListAppend(&proxy, m_stageRoots[m_stageCurrent]);
}

void LayerBroadphase::Refile(btBroadphaseProxy* absproxy) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    const int now = TreeIndex(*proxy), wanted = m_rules.TreeOf(*proxy);
    if (now == wanted) return;
    // A change from one layer tree to another takes both moves, because MoveToLayerTree removes
    // the leaf from a shared tree.
    if (now >= 0) MoveToSharedTrees(*proxy);
    if (wanted >= 0) MoveToLayerTree(*proxy, wanted);
    m_needcleanup = true;
}

void LayerBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    for (uint32_t trees = m_usedTrees; trees; trees &= trees - 1) {
        btDbvt& tree = m_layerTrees[static_cast<std::size_t>(std::countr_zero(trees))];
        // Rebalances a few leaves per pass, at least one: 250 leaves with m_dupdates at 10 give
        // 26.
        tree.optimizeIncremental(1 + (tree.m_leaves * m_dupdates) / 100);
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    RayTester tester(rayCallback);
    for (uint32_t trees = m_usedTrees; trees; trees &= trees - 1) {
        const btDbvt& tree = m_layerTrees[static_cast<std::size_t>(std::countr_zero(trees))];
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                             rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, m_rayStack,
                             tester);
    }
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    AabbTester tester(callback);
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (uint32_t trees = m_usedTrees; trees; trees &= trees - 1) {
        const btDbvt& tree = m_layerTrees[static_cast<std::size_t>(std::countr_zero(trees))];
        tree.collideTVNoStackAlloc(tree.m_root, bounds, m_aabbStack, tester);
    }
}

void LayerBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // With both shared trees empty Bullet reports a box at the origin. Merging that would stretch
    // a lone layer box of 10 to 12 into 0 to 12, so the first layer tree replaces it instead.
    const bool shared = !m_sets[0].empty() || !m_sets[1].empty();
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    bool any = shared;
    for (uint32_t trees = m_usedTrees; trees; trees &= trees - 1) {
        const btDbvt& tree = m_layerTrees[static_cast<std::size_t>(std::countr_zero(trees))];
        const btDbvtVolume& v = tree.m_root->volume;
        if (!any) {
            aabbMin = v.Mins();
            aabbMax = v.Maxs();
            any = true;
        } else {
            // Component by component: the volumes leave the fourth lane unset.
            const btVector3 lo = v.Mins(), hi = v.Maxs();
            aabbMin = btVector3(std::min(aabbMin.x(), lo.x()), std::min(aabbMin.y(), lo.y()),
                                std::min(aabbMin.z(), lo.z()));
            aabbMax = btVector3(std::max(aabbMax.x(), hi.x()), std::max(aabbMax.y(), hi.y()),
                                std::max(aabbMax.z(), hi.z()));
        }
    }
}

int LayerBroadphase::layerTreeLeaves() const {
    int n = 0;
    for (const btDbvt& tree : m_layerTrees)
        n += tree.m_leaves;
    return n;
}

}  // namespace Platform::PhysicsInternal

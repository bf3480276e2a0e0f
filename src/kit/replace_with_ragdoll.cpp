/*
 * Trades a live object for a physics copy of itself. Replace instantiates the template at the
 * object's place, keeps it inactive while the push and the bone pose are handed over, then
 * activates it and destroys the original. MatchPose keeps its progress in two cursors that move in
 * step through both hierarchies.
 */
#include "kit/replace_with_ragdoll.h"

#include "kit/enemy_controller.h"
#include "kit/rigidbody_delayed_force.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Fieldkit {

using Platform::Transform;

Platform::SceneObject* ReplaceWithRagdoll::Replace() {
    if (m_Replaced) return nullptr;
    const Platform::SceneObject* prefab = ragdollPrefab.Get();
    if (!prefab) {
        Platform::Log::Error("ReplaceWithRagdoll has no ragdoll template", this);
        return nullptr;
    }
    Transform& self = *transform();
    Platform::SceneObject* ragdoll = Platform::Instantiate(prefab, self.position(), self.rotation());
    if (!ragdoll) return nullptr;
    // Set only once a copy exists, so a missing template or a failed instantiation leaves a later
    // call free to try again.
    m_Replaced = true;
    ragdoll->SetActive(false);

    auto* push = ragdoll->Add<RigidbodyDelayedForce>();
    if (const EnemyController* enemy = Get<EnemyController>())
        push->forceToAdd = enemy->externalForce();
    else
        Platform::Log::Warning("ReplaceWithRagdoll found no EnemyController; the ragdoll starts still", this);

    MatchPose(self, *ragdoll->transform());
    ragdoll->SetActive(true);
    if (Platform::World* w = world()) w->Destroy(sceneObject());
    return ragdoll;
}

void ReplaceWithRagdoll::MatchPose(Transform& source, Transform& copy) {
    Transform* a = &source;
    Transform* b = &copy;
    bool roots = true;
    while (a && b) {
        // The roots pair up whatever their names. Parents are posed before children, because
        // moving a parent carries its children's world pose along.
        if (roots || a->sceneObject()->name == b->sceneObject()->name) {
            b->SetRotation(a->rotation());
            b->SetPosition(a->position());
        }
        roots = false;
        if (a->childCount() > 0) {
            a = a->GetChild(0);
            b = b->childCount() > 0 ? b->GetChild(0) : nullptr;
            continue;
        }
        // Climb until a next sibling exists on both sides; the walk ends at either root.
        for (;;) {
            Transform* pa = a == &source ? nullptr : a->parent();
            Transform* pb = b == &copy ? nullptr : b->parent();
            if (!pa || !pb) return;
            const int next = a->GetSiblingIndex() + 1;
            // With three children on both sides, index 1 moves on to 2; from 2 the next would be
            // 3, so both cursors climb.
            if (next < pa->childCount() && next < pb->childCount()) {
                a = pa->GetChild(next);
                const int nextCopy = b->GetSiblingIndex() + 1;
                b = nextCopy < pb->childCount() ? pb->GetChild(nextCopy) : nullptr;
                break;
            }
            a = pa;
            b = pb;
        }
    }
}

}  // namespace Fieldkit

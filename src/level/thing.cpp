/*
 * Keeps a thing in its configured set while it is enabled, and gives a race point when it is
 * disabled.
 */
#include "level/thing.h"

#include "level/race_score_link.h"

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void Thing::OnEnable() {
    if (ThingRuntimeSet* set = RuntimeSet.Get())
        set->Add(this);
    else
        Platform::Log::Error("[LEVEL] Thing has no thing set configured", this);
}

void Thing::OnDisable() {
    if (ThingRuntimeSet* set = RuntimeSet.Get()) set->Remove(this);
    // The point hangs on the disable itself and does not depend on the set. Without a registered
    // score keeper, nothing is added or logged.
    if (IRaceScore* score = RaceScoreLink::instance()) {
        score->AddScore(1);
        Platform::Log::Info("SCORE ADDED", this);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Thing) {
    type.Field("RuntimeSet", &Self::RuntimeSet);
}

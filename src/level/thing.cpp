#include "level/thing.h"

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
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Thing) {
    type.Field("RuntimeSet", &Self::RuntimeSet);
}

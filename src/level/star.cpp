/*
 * Keeps a star in its configured set exactly between OnEnable and OnDisable, so the set's size can
 * serve as the count of stars left.
 */
#include "level/star.h"

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void Star::OnEnable() {
    if (StarsRuntimeSet* set = RuntimeSet.Get())
        set->Add(this);
    else
        Platform::Log::Error("[LEVEL] Star has no star set configured", this);
}

void Star::OnDisable() {
    if (StarsRuntimeSet* set = RuntimeSet.Get()) set->Remove(this);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Star) {
    type.Field("RuntimeSet", &Self::RuntimeSet);
}

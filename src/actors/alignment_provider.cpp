/*
 * Resolves configured alignment references and decides whether one alignment may harm another.
 */
#include "actors/alignment_provider.h"

#include <string>

#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

const IAlignmentProvider* SerializableIAlignmentProvider::Resolve(const Platform::Object* context) {
    // A failed cast arrives as an exception and leaves as null, so callers have a single case to
    // handle.
    try {
        return GetInterface();
    } catch (const Platform::InvalidCastError&) {
        const Platform::Object* target = engineObjectReference.Get();
        Platform::Log::Error("The alignment reference " + (target ? target->DisplayName() : std::string()) +
                                 " is not an alignment; the object has none",
                             context);
        // Cleared only after the message has used the object's name.
        engineObjectReference.Reset();
        return nullptr;
    }
}

bool AlignmentAllowsHarm(const IAlignmentProvider* attacker, const IAlignmentProvider* victim) {
    if (!attacker || !victim) return true;
    // Only the attacker is asked, so swapping the two arguments may change the answer.
    return attacker->CanHarm(victim);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SerializableIAlignmentProvider) {
    type.Field("engineObjectReference", &Self::engineObjectReference);
}

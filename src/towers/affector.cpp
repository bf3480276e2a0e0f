/*
 * Gives a working part its owner's alignment and enemy layers, and registers the base type as
 * abstract.
 */
#include "towers/affector.h"

#include "platform/scene/reflection.h"

namespace Rampart {

void Affector::Initialize(const IAlignmentProvider* affectorAlignment, Platform::LayerMask mask) {
    alignment = affectorAlignment;
    enemyMask = mask;
}

void Affector::Initialize(const IAlignmentProvider* affectorAlignment) {
    // A virtual call, so a derived class's two-argument override also runs for callers that pass
    // no mask.
    Initialize(affectorAlignment, Platform::LayerMask::Everything());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Affector) {
    type.Field("description", &Self::description).Abstract();
}

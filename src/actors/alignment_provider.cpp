#include "actors/alignment_provider.h"

#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Rampart::SerializableIAlignmentProvider) {
    type.Field("engineObjectReference", &Self::engineObjectReference);
}

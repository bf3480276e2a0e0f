// Registration of the world-building kit's types.

#include "platform/scene/reflection.h"
#include "worldbuilding/mega_smart_object.h"
#include "worldbuilding/smart_object.h"
#include "worldbuilding/smart_slices.h"

PLATFORM_REFLECT(Rampart::SmartObject) {
    type.Field("distance", &Self::distance).Field("rotationOffset", &Self::rotationOffset);
}

PLATFORM_REFLECT(Rampart::SmartParts) {
    type.Field("topLeft", &Self::topLeft)
        .Field("top", &Self::top)
        .Field("topRight", &Self::topRight)
        .Field("left", &Self::left)
        .Field("center", &Self::center)
        .Field("right", &Self::right)
        .Field("bottomLeft", &Self::bottomLeft)
        .Field("bottom", &Self::bottom)
        .Field("bottomRight", &Self::bottomRight)
        .Field("alternateCenters", &Self::alternateCenters);
}

PLATFORM_REFLECT(Rampart::MegaSmartObject) {
    type.Field("originBounds", &Self::originBounds)
        .Field("bounds", &Self::bounds)
        .Field("parts", &Self::parts)
        .Field("generated", &Self::generated)
        .Method("Reset", &Self::Reset);
}

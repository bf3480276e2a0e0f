// Registration of the world-building kit's types.

#include "platform/scene/reflection.h"
#include "worldbuilding/mega_smart_object.h"
#include "worldbuilding/smart_object.h"
#include "worldbuilding/smart_slices.h"
#include "worldbuilding/snap_to_ground.h"
#include "worldbuilding/terrain.h"

// The registered names are strings kept apart from the member pointers, so renaming a member in
// C++ leaves its registered name as it was until the string here is changed too.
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

// `Reset` is registered as a method next to the fields, so it can be reached by name as they can.
PLATFORM_REFLECT(Rampart::MegaSmartObject) {
    type.Field("originBounds", &Self::originBounds)
        .Field("bounds", &Self::bounds)
        .Field("parts", &Self::parts)
        .Field("generated", &Self::generated)
        .Method("Reset", &Self::Reset);
}

// `Terrain::flats` is a vector of this struct, which is why a plain struct with no component base
// has its fields registered as well.
PLATFORM_REFLECT(Rampart::TerrainFlat) {
    type.Field("center", &Self::center)
        .Field("radius", &Self::radius)
        .Field("blend", &Self::blend)
        .Field("height", &Self::height);
}

// The fields are bound straight to the members, so writing one does not rebuild the ground:
// `Generate` has to run afterwards, and is registered for that. The private `m_material` is left
// out because it is derived from `material`.
PLATFORM_REFLECT(Rampart::Terrain) {
    type.Field("size", &Self::size)
        .Field("resolution", &Self::resolution)
        .Field("seed", &Self::seed)
        .Field("heightScale", &Self::heightScale)
        .Field("featureSize", &Self::featureSize)
        .Field("octaves", &Self::octaves)
        .Field("baseHeight", &Self::baseHeight)
        .Field("waterLevel", &Self::waterLevel)
        .Field("lakeDepth", &Self::lakeDepth)
        .Field("flats", &Self::flats)
        .Field("sandColor", &Self::sandColor)
        .Field("grassColor", &Self::grassColor)
        .Field("highGrassColor", &Self::highGrassColor)
        .Field("earthColor", &Self::earthColor)
        .Field("rockColor", &Self::rockColor)
        .Field("material", &Self::material)
        .Method("Generate", &Self::Generate);
}

PLATFORM_REFLECT(Rampart::SnapToGround) {
    type.Field("offset", &Self::offset);
}

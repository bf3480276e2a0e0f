/*
 * Holds triangles with their total area and draws random points from them. The total is summed
 * once at construction, ready for each weighted draw.
 */
#include "actors/mesh_object.h"

#include "core/ilist_extensions.h"
#include "platform/scene/random.h"
#include "platform/scene/reflection.h"

namespace Rampart {

MeshObject::MeshObject(std::vector<Triangle> newTriangles) : triangles(std::move(newTriangles)) {
    for (const Triangle& t : triangles)
        completeArea += t.area;
}

Platform::Vector3 MeshObject::RandomPointInMesh() const {
    const Triangle& t = IListExtensions::WeightedSelection(triangles, completeArea,
                                                           [](const Triangle& tri) { return tri.area; });
    float a = Platform::Random::value();
    float b = Platform::Random::value();
    // Folds the far half of the unit square back, so no corner weight goes negative: 0.75 and 0.5
    // become 0.25 and 0.5, leaving 0.25 for v2.
    if (a + b >= 1.0f) {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    return a * t.v0 + b * t.v1 + (1.0f - a - b) * t.v2;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::MeshObject) {
    type.Field("triangles", &Self::triangles).Field("completeArea", &Self::completeArea);
}

#pragma once

#include "actors/mesh_object.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace Rampart {

// The area of a node, authored as triangles in this object's space.
class AreaMeshCreator : public Platform::Component {
public:
    MeshObject meshObject;
    // The outline the triangles were made from; used when authoring only.
    Platform::Ref<Platform::Transform> outSidePointsParent;

    // A random point of the area, in world space.
    Platform::Vector3 GetRandomPointInside() const;
};

}  // namespace Rampart

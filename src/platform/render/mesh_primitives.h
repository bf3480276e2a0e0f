#pragma once

#include <memory>
#include <string>

#include "platform/render/mesh.h"

namespace Platform {

class SceneObject;
class Transform;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

const char* ToString(PrimitiveType type);

// The built-in shapes, centred on the origin: a cube of side 1; a sphere of diameter 1; a
// capsule and a cylinder of diameter 1 and height 2 along y; a plane of 10 x 10 in x and z
// facing up; a quad of 1 x 1 in x and y facing -z (towards a camera that looks along +z).
// Texture coordinates count metres of the unscaled shape, so a texture repeats once a metre
// (each cube face and the quad once, the plane ten times each way, round shapes three times
// about).
class MeshPrimitives {
public:
    // A fresh mesh the caller owns and may change.
    static std::unique_ptr<Mesh> Create(PrimitiveType type);
    // One shared mesh per shape for the whole run; never change it (take a copy instead).
    static Mesh& Shared(PrimitiveType type);
    // A scene object showing the shape: a MeshFilter with the shared mesh and a MeshRenderer
    // without materials (drawn with the window's default material).
    static SceneObject* CreateObject(PrimitiveType type, Transform* parent = nullptr);
};

}  // namespace Platform

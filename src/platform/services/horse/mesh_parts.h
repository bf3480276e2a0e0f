#pragma once

#include <memory>
#include <string>

#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/scene/math.h"

namespace Platform {

class Transform;

// Helpers for models built in code from the built-in shapes: flat colours, few polygons.
namespace MeshParts {

// A child of `parent` showing `shape` at a local placement (Euler angles in degrees), or a bare
// pivot when `material` is null.
Transform* Add(Transform* parent, const std::string& name, PrimitiveType shape, const Vector3& position,
               const Vector3& euler, const Vector3& scale, Material* material);
Transform* Pivot(Transform* parent, const std::string& name, const Vector3& position,
                 const Vector3& euler = Vector3(0.0f));
// A plain coloured material owned by the caller.
std::unique_ptr<Material> Colour(const std::string& name, const Color& colour);
// Removes an earlier build (a copy of a built object carries its parts along).
void RemoveChild(Transform* parent, const std::string& name);

}  // namespace MeshParts
}  // namespace Platform

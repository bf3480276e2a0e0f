// Registration of the render types: meshes, materials and textures as data assets, the
// renderers, lights and effects as components, their embedded settings as records.

#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/reflection.h"

// The members file, pixels and problem stay unregistered, so code that goes through reflection
// sees a texture's name and size but not where its picture comes from or why it fails.
PLATFORM_REFLECT(Platform::Texture) {
    type.Field("name", &Self::name).Field("width", &Self::width).Field("height", &Self::height);
}

// The four entry types share one shape, a property name with a value, and differ in the value's
// type. Keep the two keys the same in all four, so that one form of entry fits every list of a
// material.
PLATFORM_REFLECT(Platform::MaterialFloat) {
    type.Field("name", &Self::name).Field("value", &Self::value);
}
PLATFORM_REFLECT(Platform::MaterialVector) {
    type.Field("name", &Self::name).Field("value", &Self::value);
}
PLATFORM_REFLECT(Platform::MaterialColor) {
    type.Field("name", &Self::name).Field("value", &Self::value);
}
// The value here is a reference to a texture asset, not the picture itself, and it can be empty:
// CheckMaterialTextures skips entries whose reference gives null.
PLATFORM_REFLECT(Platform::MaterialTexture) {
    type.Field("name", &Self::name).Field("value", &Self::value);
}

// Name, shader and queue are written straight into the members, while the four lists go through a
// getter and a setter, so a write to a list runs the material's own code. Turning one into a plain
// field would bypass that setter.
PLATFORM_REFLECT(Platform::Material) {
    type.Field("name", &Self::name)
        .Field("shader", &Self::shader)
        .Field("renderQueue", &Self::renderQueue)
        .Property("floats", &Self::floats, &Self::SetFloats)
        .Property("vectors", &Self::vectors, &Self::SetVectors)
        .Property("colors", &Self::colors, &Self::SetColors)
        .Property("textures", &Self::textures, &Self::SetTextures);
}

// Both numbers are plain fields, so nothing checks them as a single entry is filled in; the
// finished list passes through Mesh's AssignSubMeshes.
PLATFORM_REFLECT(Platform::SubMesh) {
    type.Field("indexStart", &Self::indexStart).Field("indexCount", &Self::indexCount);
}

// Vertices first: the other arrays are checked against them as they are set.
PLATFORM_REFLECT(Platform::Mesh) {
    type.Field("name", &Self::name)
        .Property("vertices", &Self::vertices, &Self::SetVertices)
        .Property("normals", &Self::normals, &Self::AssignNormals)
        .Property("colors", &Self::colors, &Self::AssignColors)
        .Property("uv", &Self::uv, &Self::AssignUV)
        .Property("triangles", &Self::triangles, &Self::AssignTriangles)
        .Property("subMeshes", &Self::subMeshes, &Self::AssignSubMeshes);
}

// The text names are separate from the enumerators: renaming an enumerator in C++ leaves its text
// as it is, while editing a string changes the name that reflection knows. The pairs are explicit,
// so their order here does not affect which name belongs to which value.
PLATFORM_REFLECT(Platform::PrimitiveType) {
    type.Value("Sphere", Self::Sphere)
        .Value("Capsule", Self::Capsule)
        .Value("Cylinder", Self::Cylinder)
        .Value("Cube", Self::Cube)
        .Value("Plane", Self::Plane)
        .Value("Quad", Self::Quad);
}

// Derived renderers name this type as their base instead of repeating the property. Reading goes
// through sharedMaterialRefs, which copies the slots and, unlike materials(), makes no private
// material copies. Writing replaces the whole list, frees copies that dropped out and moves the
// materials version on.
PLATFORM_REFLECT(Platform::Renderer) {
    type.Abstract().Property("materials", &Self::sharedMaterialRefs, &Self::SetSharedMaterialRefs);
}

PLATFORM_REFLECT(Platform::MeshFilter) {
    type.Property("mesh", &Self::sharedMeshRef, &Self::SetSharedMeshRef);
}

// Nothing is registered beyond the base, so the materials property of Renderer is what this type
// has to offer; without the Base call it would have no registered members.
PLATFORM_REFLECT(Platform::MeshRenderer) {
    type.Base<Platform::Renderer>();
}

PLATFORM_REFLECT(Platform::LightType) {
    type.Value("Directional", Self::Directional).Value("Point", Self::Point).Value("Spot", Self::Spot);
}
PLATFORM_REFLECT(Platform::LightShadows) {
    type.Value("None", Self::None).Value("Hard", Self::Hard).Value("Soft", Self::Soft);
}

// "type" names the component in content, so the light's kind goes by "lightType".
PLATFORM_REFLECT(Platform::Light) {
    // Text and member name differ in this one entry: the key "lightType" reads and writes the
    // member type.
    type.Field("lightType", &Self::type)
        .Field("color", &Self::color)
        .Field("intensity", &Self::intensity)
        .Field("bounceIntensity", &Self::bounceIntensity)
        .Field("range", &Self::range)
        .Field("spotAngle", &Self::spotAngle)
        .Field("shadows", &Self::shadows);
}

// Base ties in the materials property, and the trail's own settings follow as plain fields. Clear
// is registered as a method, so it can be reached by name as well as from C++.
PLATFORM_REFLECT(Platform::TrailRenderer) {
    type.Base<Platform::Renderer>()
        .Field("time", &Self::time)
        .Field("startWidth", &Self::startWidth)
        .Field("endWidth", &Self::endWidth)
        .Field("startColor", &Self::startColor)
        .Field("endColor", &Self::endColor)
        .Field("minVertexDistance", &Self::minVertexDistance)
        .Field("emitting", &Self::emitting)
        .Method("Clear", &Self::Clear);
}

PLATFORM_REFLECT(Platform::ParticleSystemSimulationSpace) {
    type.Value("Local", Self::Local).Value("World", Self::World);
}
PLATFORM_REFLECT(Platform::ParticleShapeType) {
    type.Value("Point", Self::Point)
        .Value("Sphere", Self::Sphere)
        .Value("Cone", Self::Cone)
        .Value("Box", Self::Box);
}

// The two ends are independent fields, and their order is not checked as they are written.
PLATFORM_REFLECT(Platform::FloatRange) {
    type.Field("min", &Self::min).Field("max", &Self::max);
}

// These are plain fields without setters, so a write changes the stored setting and runs no code
// of the particle system.
PLATFORM_REFLECT(Platform::ParticleMain) {
    type.Field("duration", &Self::duration)
        .Field("looping", &Self::looping)
        .Field("startDelay", &Self::startDelay)
        .Field("startLifetime", &Self::startLifetime)
        .Field("startSpeed", &Self::startSpeed)
        .Field("startSize", &Self::startSize)
        .Field("startColor", &Self::startColor)
        .Field("gravityModifier", &Self::gravityModifier)
        .Field("maxParticles", &Self::maxParticles)
        .Field("simulationSpace", &Self::simulationSpace)
        .Field("playOnAwake", &Self::playOnAwake)
        .Field("useUnscaledTime", &Self::useUnscaledTime);
}

PLATFORM_REFLECT(Platform::ParticleBurst) {
    type.Field("time", &Self::time).Field("count", &Self::count);
}

// The switch is a field of its own, so turning emission off keeps the rate and the bursts for when
// it is turned on again. The two over-lifetime records below work the same way.
PLATFORM_REFLECT(Platform::ParticleEmission) {
    type.Field("enabled", &Self::enabled)
        .Field("rateOverTime", &Self::rateOverTime)
        .Field("bursts", &Self::bursts);
}

// The key "type" can be used here, unlike in Light, because this is a record held in the system's
// shape field and not a component, whose "type" key is already taken in content.
PLATFORM_REFLECT(Platform::ParticleShape) {
    type.Field("type", &Self::type)
        .Field("radius", &Self::radius)
        .Field("angle", &Self::angle)
        .Field("boxSize", &Self::boxSize);
}

PLATFORM_REFLECT(Platform::ParticleColorOverLifetime) {
    type.Field("enabled", &Self::enabled).Field("start", &Self::start).Field("end", &Self::end);
}

PLATFORM_REFLECT(Platform::ParticleSizeOverLifetime) {
    type.Field("enabled", &Self::enabled).Field("start", &Self::start).Field("end", &Self::end);
}

// The settings records are nested as fields, so a duration sits under "main" and not on the
// component itself. No Renderer base is named, so there is no materials list: the single material
// is a plain field, outside the slots, copies and version count that Renderer keeps.
PLATFORM_REFLECT(Platform::ParticleSystem) {
    type.Field("main", &Self::main)
        .Field("emission", &Self::emission)
        .Field("shape", &Self::shape)
        .Field("colorOverLifetime", &Self::colorOverLifetime)
        .Field("sizeOverLifetime", &Self::sizeOverLifetime)
        .Field("material", &Self::material)
        .Field("randomSeed", &Self::randomSeed)
        .Method("Play", &Self::Play)  // with or without children
        .Method("Clear", &Self::Clear)
        .Method("Pause", &Self::Pause);
}

PLATFORM_REFLECT(Platform::QualityLevel) {
    type.Field("name", &Self::name)
        .Field("antiAliasing", &Self::antiAliasing)
        .Field("shadowDistance", &Self::shadowDistance)
        .Field("pixelLightCount", &Self::pixelLightCount)
        .Field("lodBias", &Self::lodBias);
}

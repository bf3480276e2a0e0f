#pragma once

namespace Platform::ShaderSources {

// Lit surfaces: the material colour times the vertex colour times the main texture (by the mesh's
// coordinates or box-mapped in metres), flat shading from screen-space derivatives, a hemisphere
// ambient, one sun with a filtered shadow map, a few point and spot lights, emission and fog.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, into the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Single points in world space (with the depth-only fragment: the label anchors' depth tests).
extern const char* const kPointVertex;
// The sky behind everything: a vertical gradient by view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Unlit coloured geometry with alpha: particles (soft discs), trails and the debug lines.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

}  // namespace Platform::ShaderSources

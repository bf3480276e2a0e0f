/*
 * Holds the GLSL for the renderer's passes as string constants, one per shader stage. Linking goes
 * by name and type, so a fragment shader's inputs must match its vertex shader's outputs.
 * Attribute locations are a shared contract too: position at 0, uv at 1, colour at 2 and the model
 * matrix from 3, wherever a shader uses them. The shadow pass fills the depth map that the surface
 * pass reads, so it must be drawn first and with the same uLightViewProjection.
 */
#include "platform/frontend/shader_sources.h"

namespace Platform::ShaderSources {

// A mat4 attribute takes four locations, so aModel occupies 3 to 6. The lengths of its first three
// columns are the object's scale: at a scale of 2, a vertex at x = 0.5 gets vObject.x = 1.0, and
// box-mapped textures repeat by size instead of stretching.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vObject;  // the object's own space in metres (scaled as placed), for box mapping
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vObject = aPosition * vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz));
    vUv = aUv;
    vColor = aColor;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Box mapping drops the axis the face points along most, so a normal of (0.1, 0.9, 0.2) maps by
// xz. Shadow averages nine depth comparisons, with a bias growing from 1.5 texels facing the sun
// to 4.5 edge-on; points outside the map count as lit. The normal is turned towards the camera, so
// both sides of a face are lit. Lamps fade with the square of the remaining range, 0.25 at half
// way, and uLightCount must not exceed the arrays' 8. The brightness floor comes before fog, so
// distant surfaces still reach the full fog colour.
const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vObject;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uMainTexture;
uniform vec4 uTiling;    // xy: repeats, zw: offset
uniform int uBoxMapping;  // 1: coordinates from vObject on the face's plane, else the mesh's
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // xyz, w: range
uniform vec4 uLightDirection[8];  // xyz: spot axis, w: cosine of the half cone (-2 for a point light)
uniform vec3 uLightColor[8];
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end
uniform float uMinimumBrightness;
out vec4 outColor;

vec2 MainCoordinates() {
    if (uBoxMapping == 0) return vUv * uTiling.xy + uTiling.zw;
    vec3 a = abs(normalize(cross(dFdx(vObject), dFdy(vObject))));
    vec2 p = a.y >= a.x && a.y >= a.z ? vObject.xz : (a.x >= a.z ? vObject.zy : vObject.xy);
    return p * uTiling.xy + uTiling.zw;
}

float Shadow(vec3 n) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * 1.5 * (1.0 + 2.0 * (1.0 - abs(dot(n, uSunDirection))));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return lit / 9.0;
}

void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCamera = uCameraPosition - vWorld;
    if (dot(n, toCamera) < 0.0) n = -n;
    vec4 base = uColor * vColor * texture(uMainTexture, MainCoordinates());
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float facing = max(dot(n, -uSunDirection), 0.0);
    float shadow = (uShadows == 1 && facing > 0.0) ? Shadow(n) : 1.0;
    vec3 light = ambient + uSunColor * facing * (1.0 - uShadowStrength * (1.0 - shadow));
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        float range = uLightPosition[i].w;
        if (dist >= range) continue;
        vec3 l = d / max(dist, 1e-4);
        float falloff = 1.0 - dist / range;
        float cone = 1.0;
        if (uLightDirection[i].w > -1.5) {
            float c = dot(-l, uLightDirection[i].xyz);
            cone = smoothstep(uLightDirection[i].w, uLightDirection[i].w + 0.05, c);
        }
        light += uLightColor[i] * max(dot(n, l), 0.0) * falloff * falloff * cone;
    }
    vec3 color = base.rgb * light + uEmission;
    color = max(color, uMinimumBrightness * (0.5 + 0.5 * base.rgb));
    float f = clamp((length(toCamera) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
    outColor = vec4(color, base.a);
}
)";

// Uses the same position and matrix locations as kSurfaceVertex, so meshes set up for that shader
// can be drawn here unchanged.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Empty because depth is written without any fragment output.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";

// Needs no vertex attributes: vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle
// that covers the whole screen. With z and w both 1 it lies at the far limit of depth.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes and takes the direction between them. Both
// branches give uSkyHorizon at up = 0, so no seam shows; below it the colour reaches uFogColor by
// up = -0.25.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = dir.y;
    vec3 color = up > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(up, 0.0, 1.0), 0.6))
                          : mix(uSkyHorizon, uFogColor, clamp(-up * 4.0, 0.0, 1.0));
    outColor = vec4(color, 1.0);
}
)";

// There is no model matrix, so positions must already be in world space.
const char* const kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// For uv running 0 to 1, r is 0 at the centre and 1 at the middle of each edge. The disc keeps
// full alpha up to 0.55 and fades out at 1; the corners are discarded, so they write no depth
// either.
const char* const kEffectFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uRound;
out vec4 outColor;
void main() {
    float alpha = 1.0;
    if (uRound == 1) {
        float r = length(vUv * 2.0 - 1.0);
        alpha = 1.0 - smoothstep(0.55, 1.0, r);
        if (alpha <= 0.0) discard;
    }
    outColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace Platform::ShaderSources

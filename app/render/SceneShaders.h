// The lit mesh shaders, without #version (GlProgram adds it). Lighting is per vertex:
// on a software rasteriser the fragment stage is the cost, and low-poly primitives in
// flat colours look the same either way.
#pragma once

namespace app {

inline constexpr const char* kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per instance: the rows of the object-to-world matrix, the colour, emissive or not.
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in float iEmissive;

uniform mat4 uViewProjection;
// Unit vector from the surface towards the light.
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;

out vec4 vColor;

void main() {
    // A hole in the instance buffer: outside the view, so nothing is drawn.
    if (iEmissive < 0.0) {
        vColor = vec4(0.0);
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    // For rotation times scale, the inverse transpose is the matrix over squared scales.
    vec3 s2 = max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-8));
    vec3 n = normalize(mat3(c0, c1, c2) * (aNormal / s2));
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 lit = iColor.rgb * (ambient + uLightColor * diffuse);
    vColor = vec4(mix(lit, iColor.rgb, iEmissive), iColor.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kMeshFragmentShader = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vColor;
}
)";

// Small spheres (far apples) as lit round point sprites: one vertex each instead of a
// mesh, which is what lets thousands of them draw in a frame on a software rasteriser.
// The per-instance data is the same as the meshes', read per vertex.
inline constexpr const char* kSphereSpriteVertexShader = R"(
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in float iEmissive;

uniform mat4 uViewProjection;
uniform vec3 uEye;
// Framebuffer pixels per world unit at a depth of one unit.
uniform float uPointScale;

out vec4 vColor;
out float vEmissive;

void main() {
    vColor = iColor;
    vEmissive = iEmissive;
    // A hole in the instance buffer: outside the view, so nothing is drawn.
    if (iEmissive < 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        gl_PointSize = 1.0;
        return;
    }
    vec3 centre = vec3(iRow0.w, iRow1.w, iRow2.w);
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    float radius = 0.5 * sqrt(max(dot(c0, c0), max(dot(c1, c1), dot(c2, c2))));
    vec4 clipCentre = uViewProjection * vec4(centre, 1.0);
    // The sprite's depth is the sphere's front, so that it sits on the ground, not in it.
    vec3 front = centre + normalize(uEye - centre) * radius;
    gl_Position = uViewProjection * vec4(front, 1.0);
    gl_PointSize = max(1.0, 2.0 * radius * uPointScale / max(clipCentre.w, 1e-4));
}
)";

inline constexpr const char* kSphereSpriteFragmentShader = R"(
in vec4 vColor;
in float vEmissive;

uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;

layout(location = 0) out vec4 fragColor;

void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float r2 = dot(p, p);
    if (r2 > 1.0) discard;
    // gl_PointCoord runs down the screen; the camera's up runs up.
    vec3 n = p.x * uRight - p.y * uUp - sqrt(1.0 - r2) * uForward;
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 lit = vColor.rgb * (ambient + uLightColor * diffuse);
    fragColor = vec4(mix(lit, vColor.rgb, vEmissive), vColor.a);
}
)";

// Lays the sprite layer's picture under the frame where it holds sprites: its colour and
// its depth, so that what is drawn after it is in front or behind as it would be.
inline constexpr const char* kLayerVertexShader = R"(
layout(location = 0) in vec2 aPosition;

void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kLayerFragmentShader = R"(
uniform highp sampler2D uColor;
uniform highp sampler2D uDepth;

layout(location = 0) out vec4 fragColor;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    float depth = texelFetch(uDepth, p, 0).r;
    if (depth >= 1.0) discard;
    gl_FragDepth = depth;
    fragColor = texelFetch(uColor, p, 0);
}
)";

}  // namespace app

/*
 * Holds the GLSL text for surfaces, flat fills, blob shadows, depth, sky, UI and particles. Vertex
 * and fragment stages meet through varyings matched by name, and attribute locations are fixed in
 * the text, so vertex arrays have to use the same numbers. The fog function is a macro pasted
 * between raw strings; it reads uFogParams, so it has to follow that uniform's declaration. Its
 * linear mode with start 10 and end 110 gives (110 - 60) / 100 = 0.5 at distance 60.
 */
#include "engine/render/ShaderSources.h"

namespace engine {

// How much of a surface at distance d shows through the scene's fog (uFogParams: mode 0 off,
// 1 linear, 2 exp, 3 exp2; start, end, density). One text for the meshes and the particles, so
// a particle fades exactly as the surface behind it does.
#define RAMPCITY_FOG_VISIBILITY \
    "float FogVisibility(float d) {\n" \
    "    if (uFogParams.x < 0.5) return 1.0;\n" \
    "    if (uFogParams.x < 1.5) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);\n" \
    "    if (uFogParams.x < 2.5) return exp(-uFogParams.w * d);\n" \
    "    float k = uFogParams.w * d;\n" \
    "    return exp(-k * k);\n" \
    "}\n"

// The outline direction is how the projected point moves along the normal: the derivative of
// clip.xy / clip.w, with its positive scale left out because it is normalized anyway. Clip space
// is 2 units wide after the divide, so 3 pixels on a 1200 pixel wide viewport are 2 * 3 / 1200 =
// 0.005; multiplying by clip.w cancels the later divide and keeps the width constant. The length
// test avoids normalizing a zero vector when the normal points straight along the line of sight.
// vNormal is left unnormalized, since the fragment stage has to normalize after interpolation.
const char* const ShaderSources::kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aSmoothNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uOutlinePixels;   // > 0 pushes the surface out this many pixels (outline hull)
uniform vec2 uViewportPixels;
uniform mat4 uShadowMatrix;     // world to the shadow map's texture space
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
out vec3 vShadowPos;
// The outline's stencil pass and the surface pass must land on the very same pixels.
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vShadowPos = (uShadowMatrix * world).xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vec4 clip = uViewProj * world;
    if (uOutlinePixels > 0.0) {
        // Move along the screen-space direction of the smoothed normal, so the hull has no
        // cracks at the hard edges of flat-shaded shapes and keeps its width at any distance.
        vec4 n = uViewProj * vec4(normalize(uNormalMatrix * aSmoothNormal), 0.0);
        vec2 screenDir = (n.xy * clip.w - clip.xy * n.w) * uViewportPixels;
        if (dot(screenDir, screenDir) > 1e-12) {
            clip.xy += normalize(screenDir) * (2.0 * uOutlinePixels / uViewportPixels) * clip.w;
        }
    }
    gl_Position = clip;
}
)";

const char* const ShaderSources::kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
in vec3 vShadowPos;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform mediump sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;  // unused, tap offset across the map, fade start and end (metres from the camera)
uniform int uLit;
uniform vec3 uLightDir;      // the way the light travels
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec4 uFogParams;     // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
out vec4 fragColor;

)" RAMPCITY_FOG_VISIBILITY R"(

// How much sunlight reaches the point, 0..1. Built with SUN_SHADOW_TAPS 1 or 4 for surfaces
// the shadow map may shade: each tap is a blend of four compared texels, four taps around the
// point fade an edge over a few texels. Without it, surfaces pay nothing for shadows.
float Sunlit(float d) {
#ifdef SUN_SHADOW_TAPS
    if (d >= uShadowParams.w) return 1.0;
    vec3 p = vShadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
#if SUN_SHADOW_TAPS == 4
    float o = uShadowParams.y;
    float s = 0.25 * (textureLod(uShadowMap, vec3(p.x - o, p.y - o, p.z), 0.0) +
                      textureLod(uShadowMap, vec3(p.x + o, p.y - o, p.z), 0.0) +
                      textureLod(uShadowMap, vec3(p.x - o, p.y + o, p.z), 0.0) +
                      textureLod(uShadowMap, vec3(p.x + o, p.y + o, p.z), 0.0));
#else
    float s = textureLod(uShadowMap, p, 0.0);
#endif
    return mix(s, 1.0, smoothstep(uShadowParams.z, uShadowParams.w, d));
#else
    return 1.0;
#endif
}

void main() {
    vec4 albedo = uColor * vColor * texture(uMainTex, vUv);
    vec3 rgb = albedo.rgb;
    float d = distance(vWorldPos, uCameraPos);
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDir), 0.0);
        // Faces turned from the sun are in their own shade already: no need to look it up.
        if (diffuse > 0.0) diffuse *= Sunlit(d);
        rgb *= uAmbient + uLightColor * diffuse;
    }
    rgb = mix(uFogColor, rgb, FogVisibility(d));
    fragColor = vec4(rgb, albedo.a);
}
)";

// Takes no varyings, so it links with any of the vertex stages here, and the colour comes out
// without light or fog.
const char* const ShaderSources::kSolidFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The quad's uv runs 0..1, so r is 0 at the centre and 1 at the middle of each side; the corners
// lie beyond 1 and come out fully clear. Darkness is full up to r 0.35 and halved at 0.675, midway
// to the rim.
const char* const ShaderSources::kBlobFragment = R"(
in vec2 vUv;
uniform vec4 uColor;   // alpha is the darkness at the centre
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = uColor.a * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(uColor.rgb, a);
}
)";

// Casters seen from the sun, depth only.
const char* const ShaderSources::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

// Depth comes from the rasterizer without any code, but GL ES will not link a program that lacks a
// fragment stage.
const char* const ShaderSources::kDepthFragment = R"(
void main() {}
)";

// Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), which needs a draw of three vertices
// and no attributes. With z equal to w the sky sits on the far plane at depth 1, so against a
// depth buffer cleared to 1 a strict less-than test would reject it.
const char* const ShaderSources::kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky's colour depends on h, the height of the unit view ray: ground colour takes over fully
// 0.12 below the horizon. The sun is a wide glow plus a disc whose rim is softened by edge; the
// added 1e-5 keeps the two smoothstep limits apart even when uSunCos is 1, where the result would
// be undefined. Fog is mixed in last so that it veils a low sun too, and is gone at |h| 0.3: with
// uFogAmount 0.8, a ray at h 0.15 gets 0.8 * 0.5 = 0.4 of it.
const char* const ShaderSources::kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uForward;           // camera axes in the world; right and up scaled by the
uniform vec3 uRight;             // tangent of half the field of view across each
uniform vec3 uUp;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunColor;
uniform vec3 uSunDir;            // towards the sun
uniform float uSunCos;           // cosine of the sun's angular radius
uniform vec3 uFogColor;
uniform float uFogAmount;        // how much fog veils the horizon, 0..1
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    float h = dir.y;
    vec3 rgb = h >= 0.0 ? mix(uHorizonColor, uTopColor, pow(clamp(h, 0.0, 1.0), 0.55))
                        : mix(uHorizonColor, uGroundColor, smoothstep(0.0, 0.12, -h));
    float toSun = dot(dir, uSunDir);
    rgb += uSunColor * 0.35 * pow(max(toSun, 0.0), 48.0);
    float edge = (1.0 - uSunCos) * 0.25 + 1e-5;
    rgb = mix(rgb, uSunColor, smoothstep(uSunCos - edge, uSunCos + edge, toSun));
    rgb = mix(rgb, uFogColor, uFogAmount * (1.0 - smoothstep(0.0, 0.3, abs(h))));
    fragColor = vec4(rgb, 1.0);
}
)";

// Positions enter at z 0 and w 1, so uProjection alone decides their units and which way y runs.
const char* const ShaderSources::kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The vertex colour tints the texel, alpha included, so a plain coloured shape needs a white,
// opaque texel. Colour is not multiplied by alpha here; that is left to the blend state.
const char* const ShaderSources::kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// aPosition is a finished quad corner in world space; aCorner only tells the fragment stage where
// it is on the quad. Fog is worked out at the corners and interpolated, sparing each pixel the
// distance and exponent.
const char* const ShaderSources::kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;   // -1..1 across the quad
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec4 uFogParams;     // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
out vec2 vCorner;
out vec4 vColor;
out float vFog;

)" RAMPCITY_FOG_VISIBILITY R"(

void main() {
    vCorner = aCorner;
    vColor = aColor;
    vFog = FogVisibility(distance(aPosition, uCameraPos));
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Coverage shapes alpha only, so the blend state has to weigh the colour by it. A card keeps
// coverage 1 over the whole quad. The 0.004 cut is just above 1/255, dropping pixels that would
// hardly change an 8-bit target. At vFog 0.25 an additive particle keeps a quarter of its light,
// while the others become a quarter their own colour and three quarters fog.
const char* const ShaderSources::kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFog;
uniform int uShape;    // 0 soft puff, 1 card, 2 streak
uniform int uAdditive; // light added: fog fades it out rather than tinting it
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    if (uShape == 0) {
        float r = length(vCorner);
        if (r > 1.0) discard;
        coverage = 1.0 - smoothstep(0.25, 1.0, r);
    } else if (uShape == 2) {
        coverage = (1.0 - smoothstep(0.2, 1.0, abs(vCorner.x))) * (1.0 - smoothstep(0.3, 1.0, abs(vCorner.y)));
    }
    float alpha = vColor.a * coverage;
    if (alpha < 0.004) discard;
    vec3 rgb = uAdditive == 1 ? vColor.rgb * vFog : mix(uFogColor, vColor.rgb, vFog);
    fragColor = vec4(rgb, alpha);
}
)";

} // namespace engine

#undef RAMPCITY_FOG_VISIBILITY

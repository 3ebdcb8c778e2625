#version 120
// Editor scene pass, fragment stage: fills the five targets of the G-buffer
// in the layout that the post passes read.
//   0 (RGBA8)   surface colour: vertex colour x atlas texel x cast shadow
//   1 (RGBA32F) scene position xyz, distance from the eye
//   2 (RGBA16F) surface normal xyz (flat, from the face), isLight
//   3 (RGBA8)   second colour red2, green2, blue2 (/255), SAlpha (/100)
//   4 (RGBA8)   reflect, shine, SSS, material (/100)
// Only shadows cast by other geometry darken the colour here, softened over
// the neighbouring texels of the depth map; how a face turns to the light is
// left to the post pass, so an edited model shows its own colours on every
// side.

uniform sampler2D TextureMap;  // texture atlas, bound only while one is set
uniform float TMapWidth;       // atlas size in cells
uniform float TMapHeight;
uniform sampler2D ShadowMap;   // the light's depth map (unit 7)
uniform float ShadowTime;      // shadow strength: 0 no shadow map, 20 black
uniform vec4 lightPos;
uniform vec4 lightLookat;

varying vec4 material1;
varying vec4 material4;
varying vec4 material6;
varying vec3 packedColour;
varying vec3 scenePos;
varying vec3 eyePos;
varying vec4 shadowCoord;

// One step of the softening, in depth-map units.
const float kShadowTexel = 1.0 / 1024.0;
// Depth bias: a little more where the light grazes the face, whose depth
// changes fast across one texel.
const float kShadowBias = 0.002;
const float kShadowSlopeBias = 0.004;

// A value packed as a + 100 b + 10000 back into (a, b); exact for a in 0..99.
vec2 unpack(float v) {
  float high = floor((v + 0.5) / 100.0);
  return vec2(v - high * 100.0, high - 100.0);
}

// The share of the 3 x 3 texels around s that see something nearer the
// light than s, 0 outside the map.
float Covered(vec3 s, float bias) {
  if (any(lessThanEqual(s, vec3(0.0))) || any(greaterThanEqual(s, vec3(1.0)))) return 0.0;
  float hits = 0.0;
  for (int y = -1; y <= 1; y++)
    for (int x = -1; x <= 1; x++) {
      float depth = texture2D(ShadowMap, s.xy + vec2(float(x), float(y)) * kShadowTexel).r;
      hits += depth + bias < s.z ? 1.0 : 0.0;
    }
  return hits / 9.0;
}

void main() {
  vec3 face = cross(dFdx(scenePos), dFdy(scenePos));
  vec3 normal = length(face) > 0.0 ? normalize(face) : vec3(0.0);

  vec4 colour = gl_Color;
  if (material1.w > 0.5 && TMapWidth > 0.0 && TMapHeight > 0.0) {
    vec2 cell = unpack(material1.x);
    vec2 size = unpack(material1.w);
    vec2 uv = (cell + clamp(gl_TexCoord[0].st, 0.0, 1.0) * size) / vec2(TMapWidth, TMapHeight);
    colour *= texture2D(TextureMap, uv);
  }

  // Lights cast no shadow on themselves.
  float isLight = material4.w;
  float shade = 1.0;
  if (ShadowTime > 0.0 && isLight == 0.0) {
    vec3 lightDir = lightLookat.xyz - lightPos.xyz;
    float facing = length(lightDir) > 0.0 ? abs(dot(normal, normalize(lightDir))) : 1.0;
    float bias = kShadowBias + kShadowSlopeBias * (1.0 - facing);
    shade = 1.0 - Covered(shadowCoord.xyz / shadowCoord.w, bias) * clamp(ShadowTime * 0.05, 0.0, 1.0);
  }

  float red2 = mod(packedColour.x, 256.0);
  float green2 = floor(packedColour.x / 256.0);
  gl_FragData[0] = vec4(colour.rgb * shade, colour.a);
  gl_FragData[1] = vec4(scenePos, length(eyePos));
  gl_FragData[2] = vec4(normal, isLight);
  gl_FragData[3] = vec4(vec3(red2, green2, packedColour.z) / 255.0, unpack(material6.w).x / 100.0);
  gl_FragData[4] = vec4(unpack(material4.x), unpack(material4.y).x, unpack(material6.x).x) / 100.0;
}

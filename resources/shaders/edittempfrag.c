#version 120
// Editor views, fragment stage: the palette colour times the atlas cell of
// a textured face, lit by the editor's light model (a point light with an
// ambient floor; faces lit from either side, as the editor shows open
// meshes), or flat at the ambient level when the view is unlit. Faces that
// are lights themselves (set 4's w, 1 also for the selection marks) keep
// their own colour.

uniform float ambientLight;  // 0.3 lit, 1.0 unlit
uniform float useLight;      // 1.0 lit
uniform vec4 lightColor;
uniform vec4 lightPos;       // GL space
uniform sampler2D TextureMap;
uniform float TMapWidth;     // atlas size in cells
uniform float TMapHeight;

varying vec4 material1;
varying vec4 material4;
varying vec3 packedColour;
varying vec3 modelPos;

// A value packed as a + 100 b + 10000 back into (a, b); exact for a in 0..99.
vec2 unpack(float v) {
  float high = floor((v + 0.5) / 100.0);
  return vec2(v - high * 100.0, high - 100.0);
}

void main() {
  vec4 colour = gl_Color;
  if (material1.w > 0.5 && TMapWidth > 0.0 && TMapHeight > 0.0) {
    vec2 cell = unpack(material1.x);
    vec2 size = unpack(material1.w);
    vec2 uv = (cell + clamp(gl_TexCoord[0].st, 0.0, 1.0) * size) / vec2(TMapWidth, TMapHeight);
    colour *= texture2D(TextureMap, uv);
  }

  bool selfLit = material4.w > 0.5;
  vec3 light = vec3(ambientLight);
  if (useLight > 0.5 && !selfLit) {
    vec3 face = cross(dFdx(modelPos), dFdy(modelPos));
    vec3 toLight = lightPos.xyz - modelPos;
    float diffuse = 0.0;
    if (length(face) > 0.0 && length(toLight) > 0.0) {
      diffuse = abs(dot(normalize(face), normalize(toLight)));
    }
    light = vec3(ambientLight) + (1.0 - ambientLight) * diffuse * lightColor.rgb;
  } else if (selfLit) {
    light = vec3(1.0);
  }
  gl_FragColor = vec4(colour.rgb * light, colour.a);
}

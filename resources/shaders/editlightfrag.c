#version 120
// Editor views, light particles: the sprite's brightness as a glow whose
// core turns white, so a light reads as a source rather than a blob.

uniform sampler2D TextureMap;
varying vec4 look;

float cellAt(float cell, vec2 st) {
  float c = mod(max(floor(cell + 0.5), 0.0), 16.0);
  vec2 origin = vec2(mod(c, 4.0), floor(c / 4.0));
  return texture2D(TextureMap, (origin + clamp(st, 0.0, 1.0)) * 0.25).r;
}

void main() {
  vec2 st = gl_TexCoord[0].st;
  float glow = mix(cellAt(look.x, st), cellAt(look.y, st), clamp(look.w, 0.0, 1.0));
  vec3 colour = mix(gl_Color.rgb, vec3(1.0), glow * glow * 0.5);
  gl_FragColor = vec4(colour, gl_Color.a * glow);
}

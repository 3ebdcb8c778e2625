#version 120
// Editor views, particles: the sprite sheet is 4 x 4 cells of white shapes
// on black; the brightness of cell A turning into cell B by the mix is the
// particle's coverage, tinted by its colour.

uniform sampler2D TextureMap;
varying vec4 look;

float cellAt(float cell, vec2 st) {
  float c = mod(max(floor(cell + 0.5), 0.0), 16.0);
  vec2 origin = vec2(mod(c, 4.0), floor(c / 4.0));
  return texture2D(TextureMap, (origin + clamp(st, 0.0, 1.0)) * 0.25).r;
}

void main() {
  vec2 st = gl_TexCoord[0].st;
  float cover = mix(cellAt(look.x, st), cellAt(look.y, st), clamp(look.w, 0.0, 1.0));
  gl_FragColor = vec4(gl_Color.rgb, gl_Color.a * cover);
}

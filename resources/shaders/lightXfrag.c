#version 120
// Light particles of the editor: the sprite of cell A blended into cell B
// by the mix, in the particle's tint, with a core that burns white where the
// sprite is brightest. The sprite sheet is 4 x 4 cells, cell 0 in the first
// row of the image, cells counted along the rows.

uniform sampler2D TextureMap;  // the particle sprite sheet (unit 0)

varying vec4 look;

// Keeps the filter from reading the neighbouring cell at the quad's edges.
const float kInset = 0.005;

vec3 Sprite(float cell, vec2 st) {
  float c = mod(floor(cell + 0.5), 16.0);
  vec2 corner = vec2(mod(c, 4.0), floor(c / 4.0));
  return texture2D(TextureMap, (corner + clamp(st, kInset, 1.0 - kInset)) * 0.25).rgb;
}

void main() {
  vec2 st = gl_TexCoord[0].st;
  vec3 sprite = mix(Sprite(look.x, st), Sprite(look.y, st), clamp(look.w, 0.0, 1.0));
  float glow = max(sprite.r, max(sprite.g, sprite.b));
  vec3 tint = mix(gl_Color.rgb, vec3(1.0), smoothstep(0.7, 1.0, glow));
  gl_FragColor = vec4(tint * sprite, gl_Color.a * glow);
}

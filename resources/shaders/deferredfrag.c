#version 120
// Deferred pass: the finished picture from the scene pass's colour target,
// darkened by the weather and inverted in a lightning frame. The target may
// be smaller than the window; the quad stretches it over the window.

uniform sampler2D fbotex0;   // colour target of the G-buffer
uniform float AmbientLight;  // 1.0 in clear weather, down to 0.44 in a storm
uniform float InvertLight;   // 1.0 during a lightning frame
uniform int DOF;             // 1 softens the far distance
uniform vec2 TexelSize;      // one texel of the target in texture units
// The game's camera looks down the map, so the far rows fill the top of the
// picture: the softening starts at this part of the height (0.7) and is
// strongest at the top edge; below it every pixel is its own texel.
uniform float FocusEnd;

const float kBlurTexels = 1.5;

void main() {
  vec2 uv = gl_TexCoord[0].st;
  // Two filtered reads on a diagonal, each averaging the four texels around
  // it, that part as the distance grows: up to a soft box four texels wide.
  // No branch: a software renderer pays for both sides of one anyway.
  float far = DOF != 0 ? smoothstep(FocusEnd, 1.0, uv.t) : 0.0;
  vec2 r = TexelSize * (kBlurTexels * far);
  vec3 colour = (texture2D(fbotex0, uv + r).rgb + texture2D(fbotex0, uv - r).rgb) * 0.5;
  vec3 lit = colour * AmbientLight;
  gl_FragColor = vec4(mix(lit, vec3(1.0) - lit, clamp(InvertLight, 0.0, 1.0)), 1.0);
}

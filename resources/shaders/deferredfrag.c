#version 120
// Deferred pass: the finished picture from the scene pass's colour target,
// darkened by the weather and inverted in a lightning frame.

uniform sampler2D fbotex0;   // colour target of the G-buffer
uniform float AmbientLight;  // 1.0 in clear weather, down to 0.44 in a storm
uniform float InvertLight;   // 1.0 during a lightning frame
uniform int DOF;             // 1 softens the far distance

// The game's camera looks down the map, so the far rows fill the top of the
// picture: the softening starts at 70 % of the height and is strongest at
// the top edge.
const float kFocusEnd = 0.7;
const float kBlurPixels = 1.5;

vec3 softened(vec2 uv, vec2 pixel) {
  vec3 sharp = texture2D(fbotex0, uv).rgb;
  float far = DOF != 0 ? smoothstep(kFocusEnd, 1.0, uv.t) : 0.0;
  if (far <= 0.0) return sharp;
  // A 3 x 3 grid of taps that fall between pixels, so that each one averages
  // its neighbours: a soft box over five pixels each way at full strength.
  vec2 r = pixel * kBlurPixels * far;
  vec3 sum = vec3(0.0);
  for (int i = -1; i <= 1; i++)
    for (int j = -1; j <= 1; j++) sum += texture2D(fbotex0, uv + vec2(float(i), float(j)) * r).rgb;
  return mix(sharp, sum / 9.0, far);
}

void main() {
  vec2 uv = gl_TexCoord[0].st;
  // One pixel in texture units: the quad spans the whole target.
  vec2 pixel = vec2(dFdx(uv.s), dFdy(uv.t));
  vec3 lit = softened(uv, pixel) * AmbientLight;
  gl_FragColor = vec4(mix(lit, vec3(1.0) - lit, clamp(InvertLight, 0.0, 1.0)), 1.0);
}

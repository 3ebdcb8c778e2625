#version 120
// Particles: a soft round spot in the A colour, turning towards the C colour
// by the C mix.

void main() {
  vec2 d = gl_TexCoord[0].st * 2.0 - 1.0;
  float spot = 1.0 - smoothstep(0.6, 1.0, length(d));
  vec3 colour = mix(gl_Color.rgb, gl_SecondaryColor.rgb, clamp(gl_TexCoord[2].z, 0.0, 1.0));
  gl_FragColor = vec4(colour, gl_Color.a * spot);
}

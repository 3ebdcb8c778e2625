#version 120
// Particles: the behaviour material rides in the primary colour (A ramp), the
// secondary colour (C ramp) and texture-coordinate set 2 (C alpha, C texture,
// C mix); set 0 is the corner of the particle's quad.

void main() {
  gl_Position = ftransform();
  gl_FrontColor = gl_Color;
  gl_FrontSecondaryColor = gl_SecondaryColor;
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_TexCoord[2] = gl_MultiTexCoord2;
}

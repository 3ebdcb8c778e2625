#version 120
// Editor views, particles: the particle's colour and quad corner, and its
// look (texture-coordinate set 1: sprite cells A and B, -, the A-to-B mix).

varying vec4 look;

void main() {
  gl_Position = ftransform();
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  gl_TexCoord[0] = gl_MultiTexCoord0;
  look = gl_MultiTexCoord1;
}

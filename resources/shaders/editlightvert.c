#version 120
// Editor views, light particles: as the particles, drawn as glows.

varying vec4 look;

void main() {
  gl_Position = ftransform();
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  gl_TexCoord[0] = gl_MultiTexCoord0;
  look = gl_MultiTexCoord1;
}

#version 120
// Light particles of the editor: the particle's look rides in texture-
// coordinate set 1 (sprite cell A, sprite cell B, -, mix from A to B), its
// tint in the colour; set 0 is the corner of the particle's quad.

varying vec4 look;

void main() {
  gl_Position = ftransform();
  gl_FrontColor = gl_Color;
  gl_TexCoord[0] = gl_MultiTexCoord0;
  look = gl_MultiTexCoord1;
}

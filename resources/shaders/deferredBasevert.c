#version 120
// Editor post pass: one full-screen quad drawn with identity matrices.

void main() {
  gl_Position = gl_Vertex;
  gl_TexCoord[0] = gl_MultiTexCoord0;
}

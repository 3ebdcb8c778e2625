#version 120
// Post pass of the forward renderer: one full-screen quad with identity matrices.

void main() {
  gl_Position = gl_Vertex;
  gl_TexCoord[0] = gl_MultiTexCoord0;
}

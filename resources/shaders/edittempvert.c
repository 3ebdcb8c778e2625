#version 120
// Editor views, vertex stage: the model as drawn, its palette colour and
// texture corner, and the material channels of the model renderer
// (texture-coordinate sets 1 and 4, the normal) for the fragment stage.

varying vec4 material1;     // set 1: atlas cell, -, -, cell size (pack pairs; w 0 = untextured)
varying vec4 material4;     // set 4: reflect/shine, SSS/SSScatter, -, isLight
varying vec3 packedColour;  // the normal: red2 + 256 green2, 0, blue2
varying vec3 modelPos;      // the vertex in the view's model space (z already negated)

void main() {
  gl_Position = ftransform();
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  gl_TexCoord[0] = gl_MultiTexCoord0;
  material1 = gl_MultiTexCoord1;
  material4 = gl_MultiTexCoord4;
  packedColour = gl_Normal;
  modelPos = gl_Vertex.xyz;
}

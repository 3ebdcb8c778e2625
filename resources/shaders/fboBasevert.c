#version 120
// Editor scene pass, vertex stage: the model renderer's material channels
// (texture-coordinate sets 1, 4 and 6 and the normal) and the vertex's place
// in the scene, in the eye's space and in the light's depth map.

varying vec4 material1;     // set 1: atlas cell, -, -, cell size (pack pairs; w 0 = untextured)
varying vec4 material4;     // set 4: reflect/shine, SSS/SSScatter, -, isLight
varying vec4 material6;     // set 6: material/bump, data1/data2, -, SAlpha/data4
varying vec3 packedColour;  // the normal: red2 + 256 green2, 0, blue2
varying vec3 scenePos;      // the vertex as drawn, before the view
varying vec3 eyePos;
varying vec4 shadowCoord;   // place in the light's depth map (texture matrix 7)

void main() {
  gl_Position = ftransform();
  gl_FrontColor = gl_Color;
  gl_TexCoord[0] = gl_MultiTexCoord0;
  material1 = gl_MultiTexCoord1;
  material4 = gl_MultiTexCoord4;
  material6 = gl_MultiTexCoord6;
  packedColour = gl_Normal;
  scenePos = gl_Vertex.xyz;
  eyePos = (gl_ModelViewMatrix * gl_Vertex).xyz;
  shadowCoord = gl_TextureMatrix[7] * gl_Vertex;
}

// Debug reports of the GL state and the model editor's gizmos: the axis
// floor, walls and grid, rays, lights in three sizes and the wind marker.
// Everything draws coloured lines (the floor and walls coloured quads) into
// the current context and matrices.
#pragma once

class TGLCamera;

// Five lines naming the current context's buffers: "backbuffer=2" and so on.
int DebugModes();
// The newest of GL 1.1 .. 3.0 that GLEW reports, as "GL_VERSION_2_1".
int DebugGLVersion();
// The state debug text is drawn in.
int DebugInitText();

// flags: 1 grid lines and axes, 2 wall grid lines, 4 floor, 8 walls.
int GLDrawAxis(TGLCamera& camera, int flags);
// The segment p-q ending in a wire cube of half-size 0.1 (0.01) about q.
int GLDrawRay(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g,
              float b);
int GLDrawRaySmall(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g,
                   float b);
int GLDrawWindSmall(float x, float y, float z, float tx, float ty, float tz, float r, float g,
                    float b);
// Lights: type 10 adds six copies at unit offsets, type 20 an axis cross.
int GLDrawLight(int type, float x, float y, float z, float tx, float ty, float tz, float r,
                float g, float b, float reserved, float size);
int GLDrawLightSmall(int type, float x, float y, float z, float tx, float ty, float tz, float r,
                     float g, float b, float reserved, float size);
int GLDrawLightSmallDebug(int type, float x, float y, float z, float tx, float ty, float tz,
                          float r, float g, float b, float reserved, float size);
// A light with a direction D: 99 a line to p + D, 20 a cross and p + 5D,
// 12 p + size D, 10 six copies, 2 a cross of half-length size and three
// circles of radius about size.
int GLDrawLight2(int type, float x, float y, float z, float dx, float dy, float dz, float r,
                 float g, float b, float reserved, float size);

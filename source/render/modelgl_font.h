// 3D text drawn with the glyph models of a model font: a model whose
// FontDefs maps the character codes 32..127 to a regular and a bold glyph
// model. Glyphs stand at the text cursor, which advances along +x; "/n"
// starts a new line further down.
#pragma once

#include <string>

// Makes the model the current font when it has a glyph table.
int SetGLFont(int index);

// Draws text with the current font. mode: 0 straight, 1 centred, 2 arc,
// 3 reverse arc, 4 drum, 5 fading drum (others straight); +128 adds a drop
// shadow to the straight and centred forms. In those forms r = -1 takes the
// font colour. bold blends toward the bold glyphs (1 full, 2 twice as far).
int DrawGLText(const std::string& text, int bold, int mode, float x, float y, float z,
               float rotX, float rotY, float rotZ, float spacing, float lineHeight, float scale,
               float yScale, float r, float g, float b, float a);

// One run of text in its own matrix; advance is the finished advance per
// character. The last three values have no effect.
int DrawGL3dText(int font, const std::string& text, float x, float y, float z, float rotX,
                 float rotY, float rotZ, float advance, float lineHeight, float scale,
                 float yScale, float r, float g, float b, float a, float extra1, float extra2,
                 float extra3);

// The plain leaf drawer for one glyph, with the bold mix in place of the
// wind bend. The five values after the tint have no effect.
int DrawGLModelFont(int glyph, int boldGlyph, float mix, float r, float g, float b, float a,
                    float x, float y, float z, float rotY, float unit, int isLight, int isGlass,
                    int isFauxLight, int reflect, int shine, int material, int data1, int data2,
                    int data3, int data4, int fade, int smooth, int Invert, int raise, int SAlpha,
                    int SSS, int SSScatter, int SSBounce, int bump, float red2, float green2,
                    float blue2, int image1x, int image1y, int image1width, int image1height,
                    int image2x, int image2y, int image2width, int image2height);

// AVertexes over the glyph = its vertices moved toward the bold glyph's
// vertices of the same position by mix.
int BoldVertex(int glyph, int boldGlyph, float mix);

// The model file writer: one model of the store, with every model that it
// places, into one model file that LoadModel reads back.
#pragma once

#include <string>

class TWriteStream;

// Writes the model and its members to path. 0 when the file is written; -1,
// with no file written, when the model does not exist, names a member that
// does not exist, uses more colours than a file can number (2049) or a
// colour outside the palette, or the file cannot be written.
int SaveModel(int model, const std::string& path);
// The object block ("name" .. "fac2") of one model; -1 when there is no such
// model or its ranges lie outside the pools.
int SaveModelObject(TWriteStream& stream, int model);
// Frees every entry of SaveCol and SaveColRef (-1).
int NullColorBuffers();
// Gives file colour numbers, from count on, to the colours that the model's
// faces use first; returns the new count, or -1 when a colour cannot be
// numbered.
int GetColorCount(int model, int count);
// Live members of a group; 0 for other kinds.
int GetObjectCount(int model);
// Used glyph slots of a model font, regular and bold counted apart.
int GetFontObjectCount(int model);

// Small models of every kind, built with the model builder. Shared by the
// tests, the fuzz corpus maker and the load benchmark.
#pragma once

#include <cstdint>
#include <string>

// A box mesh: 8 corners, 12 faces, the top lightest and the sides darker.
int BuildBox(const std::string& name, float size, uint8_t r, uint8_t g, uint8_t b);
// A box with every field that a model file carries set to a telling value.
int BuildSampleMesh(const std::string& name);
// A group of three live members over two meshes (one placed twice) and a
// deleted member.
int BuildSampleGroup(const std::string& name);
// A tree of three parts, each with its own mesh.
int BuildSampleTree(const std::string& name);
// A model font with two glyphs; one glyph's mesh is also its bold glyph.
int BuildSampleFont(const std::string& name);
// A storm with every field of its particle definition set.
int BuildSampleStorm(const std::string& name);

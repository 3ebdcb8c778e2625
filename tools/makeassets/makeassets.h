// The generator's three parts; each writes into a folder (ending in "/")
// and reports failure with false after printing what went wrong.
#pragma once

#include <string>

// The game loads its cursor with this hot spot: the arrow's tip.
constexpr int kCursorHotX = 2;
constexpr int kCursorHotY = 2;

// "zero.png", "sprites.png" and "particles.jpg".
bool MakeTextures(const std::string& folder);
// "woosh.wav".
bool MakeSounds(const std::string& folder);
// The control renderer's pictures: "info-mini.png", "pedal.png",
// "fxrouting.png", "knob.png", "slider.png", "faderthumb.png", "tile.png",
// the transport icons, "egg.png", "note.png", "icons16.png", the pick
// lists' loop icon "editloop.png", the beat-slice markers' remove box
// "remove.png" (16 x 18), and the file browser's icon strips
// "fileicons.png", "fileicons-mono.png" (28 x 22 frames, numbered as the
// file types) and "fileicons-big.png" (128 x 128).
bool MakeInterfaceImages(const std::string& folder);
// "ergo.png", the model editor's reference figure.
bool MakeReferenceFigure(const std::string& path);
// The 131 model files of the game's model list.
bool MakeModels(const std::string& folder);

#pragma once
// Keyboard codes of the framework: Windows virtual-key numbers 0..255.
// Left and right modifiers are distinct keys (LShift 160, RShift 161,
// LCtrl 162, RCtrl 163, LAlt 164, RAlt 165, left/right command 91/92).

// The key code for an SDL scancode (SDL_Scancode value), or -1 when the
// key has no code of its own.
int KeyCodeFromScancode(int sdlScancode);

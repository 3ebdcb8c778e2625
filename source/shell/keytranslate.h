// The text a key types in the interface's text fields, on a British layout.
#pragma once

#include <string>

// One character for a key code 0..255 (shifted when `shifted` is not 0), or
// "" for a key that types nothing. Non-ASCII text ("£") is UTF-8.
std::string KeyTranslate(int code, int shifted);

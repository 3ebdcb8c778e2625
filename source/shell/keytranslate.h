// The text a key types in the interface's text fields, on a British layout.
#pragma once

#include <string>

// One character for a key code 0..255 (shifted when `shifted` is not 0), or
// "" for a key that types nothing. Text fields count characters as bytes
// (the edit cursor moves on by one per key), so the pound sign is the single
// Latin-1 byte 0xA3, which the text drawer shows as "£".
std::string KeyTranslate(int code, int shifted);

/*
 * Turns a key code and shift state into the one byte the key types: letters by arithmetic, the
 * other printing keys by a table scan, and anything else into an empty string.
 */
#include "source/shell/keytranslate.h"

namespace {

struct KeyText {
  int code;
  const char* plain;
  const char* shifted;
};

constexpr KeyText kKeys[] = {
    {32, " ", " "},   {48, "0", ")"},   {49, "1", "!"},   {50, "2", "@"},        {51, "3", "\xA3"},
    {52, "4", "$"},   {53, "5", "%"},   {54, "6", "^"},   {55, "7", "&"},        {56, "8", "*"},
    {57, "9", "("},   {186, ";", ":"},  {187, "=", "+"},  {188, ",", "<"},       {189, "-", "_"},
    {190, ".", ">"},  {191, "/", "?"},  {192, "`", "~"},  {219, "[", "{"},       {221, "]", "}"},
    {222, "'", "\""}, {226, "\\", "|"},
};

}  // namespace

std::string KeyTranslate(int code, int shifted) {
  // Codes 65 to 90 are the ASCII capitals, and adding 32 gives the small letter: 65 is "A" shifted
  // and 97, "a", without.
  if (code >= 65 && code <= 90) return std::string(1, char(shifted ? code : code + 32));
  for (const KeyText& key : kKeys) {
    if (key.code == code) return shifted ? key.shifted : key.plain;
  }
  return "";
}

#include <gtest/gtest.h>

#include "source/shell/keytranslate.h"

TEST(KeyTranslate, BritishLayoutTable) {
  struct Case {
    int code, shifted;
    const char* text;
  } cases[] = {
      {51, 1, "\xA3"},     {50, 1, "@"},  {65, 0, "a"},  {65, 1, "A"},  {90, 0, "z"},  {32, 1, " "},
      {48, 0, "0"},        {48, 1, ")"},  {57, 1, "("},  {54, 1, "^"},  {186, 1, ":"}, {187, 1, "+"},
      {192, 0, "`"},       {192, 1, "~"}, {219, 1, "{"}, {221, 0, "]"}, {222, 0, "'"}, {222, 1, "\""},
      {226, 0, "\\"},      {226, 1, "|"}, {191, 1, "?"},
      // Keys that type nothing.
      {37, 0, ""},         {160, 1, ""},  {112, 0, ""},  {8, 0, ""},    {46, 1, ""},   {220, 0, ""},
      {-1, 0, ""},         {300, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyTranslate(c.code, c.shifted), c.text) << c.code << "," << c.shifted;
}

TEST(KeyTranslate, AnyNonZeroShiftCounts) { EXPECT_EQ(KeyTranslate(66, 8), "B"); }

// The text field moves its cursor on by one per typed key, so every key
// types at most one byte (the pound sign included).
TEST(KeyTranslate, EveryKeyTypesAtMostOneByte) {
  for (int code = 0; code < 256; ++code) {
    for (int shifted : {0, 1}) EXPECT_LE(KeyTranslate(code, shifted).size(), 1u) << code << "," << shifted;
  }
}

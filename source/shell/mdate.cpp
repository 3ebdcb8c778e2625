/*
 * Makes short date texts by cutting fixed columns out of the local clock's text. GetDay reads day,
 * month and year from it and lets weekday3 work out the name by arithmetic.
 */
#include "source/shell/mdate.h"

#include <cstdlib>

#include "platform/clock/localtime.h"
#include "platform/system/runtime.h"

namespace {

constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                     "jul", "aug", "sep", "oct", "nov", "dec"};

// The number a text starts with (blanks, sign, digits), 0 for none.
int Number(const std::string& s) { return int(std::strtol(s.c_str(), nullptr, 10)); }

// 1..12 for a month abbreviation in any case, else 0.
int Month(const std::string& name) {
  const std::string lower = Lower(name);
  for (int m = 0; m < 12; ++m)
    if (lower == kMonths[m]) return m + 1;
  return 0;
}

std::string Chars(const std::string& s, size_t from, size_t count) {
  // substr throws when the start lies past the end, so a text that is too short gives "" instead.
  return from < s.size() ? s.substr(from, count) : std::string();
}

}  // namespace

std::string weekday3(int d, int m, int y) {
  // Wide arithmetic: any int date gives a name or "" without overflow.
  const long long a = (14 - (long long)m) / 12;
  // January and February count as months 11 and 12 of the year before, which puts the leap day
  // last: 1 January 2024 has a = 1, yy = 2023 and mm = 11.
  const long long yy = y - a, mm = m + 12 * a - 2;
  // For that date the sum is 1 + 2023 + 505 - 20 + 5 + 28 = 2542, which leaves 1 after division by
  // 7: "Mon".
  const long long w = (d + yy + yy / 4 - yy / 100 + yy / 400 + (31 * mm) / 12) % 7;
  return w >= 0 && w < 7 ? kWeekdays[w] : "";
}

int leapyear(int y) {
  if (y % 400 == 0) return 1;
  if (y % 100 == 0) return 0;
  return y % 4 == 0 ? 1 : 0;
}

std::string GetDay() {
  const std::string date = LocalDateText();
  const int year = Number(date.size() >= 4 ? date.substr(date.size() - 4) : date);
  return weekday3(Number(Chars(date, 0, 2)), Month(Chars(date, 3, 3)), year);
}

// Hours have two digits, so comparing them as text matches their order: "09" is below "12".
std::string Get24Day() { return GetDay() + (Chars(LocalTimeText(), 0, 2) < "12" ? " AM" : " PM"); }

std::string GetDate() {
  const std::string date = LocalDateText();
  return Chars(date, 3, 3) + " " + std::to_string(Number(Chars(date, 0, 2)));
}

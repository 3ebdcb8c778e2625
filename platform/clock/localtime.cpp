/*
 * Formats the current local moment as date and time text. Both formatters read it through one
 * helper that prefers an installed source to the system's clock, and the fixed-moment class
 * installs itself as that source until it is destroyed.
 */
#include "platform/clock/localtime.h"

#include <cstdio>

namespace {

std::function<std::tm()>& Source() {
  static std::function<std::tm()> source;
  return source;
}

std::tm Now() {
  if (Source()) return Source()();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// The C locale's names, whatever locale the process runs in.
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string LocalDateText() {
  const std::tm t = Now();
  const char* month = t.tm_mon >= 0 && t.tm_mon < 12 ? kMonths[t.tm_mon] : "???";
  char text[48];
  std::snprintf(text, sizeof text, "%02d %s %d", t.tm_mday, month, t.tm_year + 1900);
  return text;
}

std::string LocalTimeText() {
  const std::tm t = Now();
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

void SetLocalTimeSource(std::function<std::tm()> source) { Source() = std::move(source); }

FakeLocalTime::FakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
  Set(year, month, day, hour, minute, second);
  // The source captures this object's address, so the object must stay where it is and the
  // destructor has to take the source out again.
  SetLocalTimeSource([this] { return now_; });
}

FakeLocalTime::~FakeLocalTime() { SetLocalTimeSource(nullptr); }

void FakeLocalTime::Set(int year, int month, int day, int hour, int minute, int second) {
  now_ = std::tm{};
  now_.tm_year = year - 1900;
  now_.tm_mon = month - 1;
  now_.tm_mday = day;
  now_.tm_hour = hour;
  now_.tm_min = minute;
  now_.tm_sec = second;
}

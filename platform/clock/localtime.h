// The local date and time of day as the interface shows them: the date as
// "%d %b %Y" and the time as "%H:%M:%S", always with English month names.
// Tests put a fixed moment in place of the system's clock.
#pragma once

#include <ctime>
#include <functional>
#include <string>

// "05 Dec 2026".
std::string LocalDateText();
// "09:30:00".
std::string LocalTimeText();

// Replaces the source of the local moment; an empty function restores the
// system's clock.
void SetLocalTimeSource(std::function<std::tm()> source);

// A fixed local moment, installed for its lifetime.
class FakeLocalTime {
 public:
  FakeLocalTime(int year, int month, int day, int hour, int minute, int second);
  ~FakeLocalTime();
  FakeLocalTime(const FakeLocalTime&) = delete;
  FakeLocalTime& operator=(const FakeLocalTime&) = delete;
  void Set(int year, int month, int day, int hour, int minute, int second);

 private:
  std::tm now_{};
};

// Date texts of the interface, on the Gregorian calendar and the local
// clock's "%d %b %Y" and "%H:%M:%S" texts.
#pragma once

#include <string>

// Weekday name of today ("Sun" .. "Sat").
std::string GetDay();
// GetDay followed by " AM" or " PM".
std::string Get24Day();
// Month abbreviation and day without a leading zero ("Dec 5").
std::string GetDate();
// Weekday name of a date (month 1..12); "" for none.
std::string weekday3(int day, int month, int year);
// 1 for a leap year, else 0.
int leapyear(int year);

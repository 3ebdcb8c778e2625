// Date texts against the C library's calendar and a fixed local clock.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock/localtime.h"
#include "source/shell/mdate.h"

// Walks each year, month and day from 1 to 31 and compares weekday3 with the weekday the C library
// works out, stopping at the first mismatch.
TEST(Dates, WeekdayOfEveryDayFrom1900To2100) {
  const char* names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  int days = 0;
  for (int y = 1900; y <= 2100; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 31; ++d) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0; timegm reads the fields as UTC, so the
        // local time zone has no say.
        t.tm_year = y - 1900, t.tm_mon = m - 1, t.tm_mday = d, t.tm_hour = 12;
        const std::time_t when = timegm(&t);
        std::tm back{};
        gmtime_r(&when, &back);
        // timegm carries a day that doesn't exist into the next month, 31 April becoming 1 May, so
        // a changed day marks it.
        if (back.tm_mday != d) continue;  // no such day in this month
        ++days;
        if (weekday3(d, m, y) != names[back.tm_wday]) {
          ADD_FAILURE() << d << "." << m << "." << y;
          return;
        }
      }
  // 201 years of 365 days are 73365, plus 49 leap days; 1900 and 2100 have none.
  EXPECT_EQ(days, 73414);
  EXPECT_EQ(weekday3(13, 12, 2026), "Sun");
  EXPECT_EQ(weekday3(1, 1, 2000), "Sat");
  EXPECT_EQ(weekday3(29, 2, 2024), "Thu");
  EXPECT_EQ(weekday3(1, 3, 1900), "Thu");
  EXPECT_EQ(weekday3(-2000000000, 0, -2000000000), "");  // no overflow, and no weekday
}

// 1900 fails as a century, while 2000 passes because 400 divides it.
TEST(Dates, LeapYears) {
  EXPECT_EQ(leapyear(2024), 1);
  EXPECT_EQ(leapyear(1900), 0);
  EXPECT_EQ(leapyear(2000), 1);
  EXPECT_EQ(leapyear(2023), 0);
}

TEST(Dates, TodayFromTheLocalClock) {
  FakeLocalTime clock(2026, 12, 5, 9, 30, 0);
  EXPECT_EQ(LocalDateText(), "05 Dec 2026");
  EXPECT_EQ(LocalTimeText(), "09:30:00");
  EXPECT_EQ(GetDate(), "Dec 5");
  EXPECT_EQ(GetDay(), "Sat");
  EXPECT_EQ(Get24Day(), "Sat AM");
  // Noon itself already counts as PM.
  clock.Set(2026, 12, 5, 12, 0, 0);
  EXPECT_EQ(Get24Day(), "Sat PM");
  clock.Set(2027, 1, 31, 23, 59, 59);
  EXPECT_EQ(GetDate(), "Jan 31");
  EXPECT_EQ(Get24Day(), "Sun PM");
}

TEST(Dates, RealClockGivesTheFixedForm) {
  const std::string date = LocalDateText(), time = LocalTimeText();
  // Asserted first, since date[2] below needs a text that long.
  ASSERT_EQ(date.size(), 11u);
  EXPECT_EQ(date[2], ' ');
  EXPECT_EQ(time.size(), 8u);
  EXPECT_EQ(time[5], ':');
  EXPECT_NE(GetDay(), "");
}

/*
 * Converts between calendar fields and a count of seconds by way of a day number. The constructor
 * fills the fields from the system clock, packedValue turns them into days plus seconds of the
 * day, and setPackedValue splits such a number back. The setters store fields unchecked; only
 * packing normalises them.
 */
#include "kernel/vk_time_stamp.h"

#include <ctime>

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the end: January and February belong
  // to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day number of 1970-01-01 counted from 0000-03-01. That date gives era 4 and doe
  // 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

}  // namespace

VkTimeStamp::VkTimeStamp(InitialValue init) {
  if (init == kInitZero) return;
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  if (init == kInitLocalTime) {
    localtime_r(&now, &parts);
  } else {
    gmtime_r(&now, &parts);
  }
  setDate(parts.tm_mon + 1, parts.tm_mday, parts.tm_year + 1900);
  setTime(parts.tm_hour, parts.tm_min, parts.tm_sec);
}

void VkTimeStamp::setDate(int month, int day, int year) {
  m_month = month;
  m_day = day;
  m_year = year;
}

void VkTimeStamp::setTime(int hour, int minute, int second) {
  m_hour = hour;
  m_minute = minute;
  m_second = second;
}

std::int64_t VkTimeStamp::packedValue() const {
  // Out-of-range fields roll over (month 13 is January of the next year),
  // as they do for the C library's mktime.
  std::int64_t y = m_year;
  std::int64_t m = m_month - 1;
  // Rounds down, since C++ division rounds toward zero: month 0 makes m -1, which gives December
  // of the year before.
  y += m >= 0 ? m / 12 : (m - 11) / 12;
  m = ((m % 12) + 12) % 12;
  const std::int64_t days = daysFromCivil(y, static_cast<unsigned>(m + 1), 1) + (m_day - 1);
  return days * 86400 + m_hour * 3600 + m_minute * 60 + m_second;
}

void VkTimeStamp::setPackedValue(std::int64_t value) {
  // Rounds down too, keeping rest within 0..86399: -1 gives day -1 and rest 86399, that is
  // 1969-12-31 23:59:59.
  std::int64_t days = value >= 0 ? value / 86400 : (value - 86399) / 86400;
  std::int64_t rest = value - days * 86400;
  civilFromDays(days, m_year, m_month, m_day);
  m_hour = static_cast<int>(rest / 3600);
  m_minute = static_cast<int>(rest / 60 % 60);
  m_second = static_cast<int>(rest % 60);
}

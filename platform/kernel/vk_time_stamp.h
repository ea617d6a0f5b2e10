#pragma once
// A calendar date and time of day. Its packed value is the number of
// seconds since 1970-01-01 00:00:00 of the same clock (UTC for a universal
// time stamp), so a packed value of 0 means "no date" for callers that store
// dates as numbers.

#include <cstdint>

class VkTimeStamp {
 public:
  enum InitialValue {
    kInitZero = 1,
    kInitLocalTime = 2,
    kInitUniversalTime = 3,
  };

  // 1970-01-01 00:00:00.
  VkTimeStamp() = default;
  explicit VkTimeStamp(InitialValue init);

  int day() const { return m_day; }
  int month() const { return m_month; }
  int year() const { return m_year; }
  int hour() const { return m_hour; }
  int minute() const { return m_minute; }
  int second() const { return m_second; }
  void setDay(int day) { m_day = day; }
  void setMonth(int month) { m_month = month; }
  void setYear(int year) { m_year = year; }
  void setDate(int month, int day, int year);
  void setTime(int hour, int minute, int second);

  std::int64_t packedValue() const;
  void setPackedValue(std::int64_t value);

 private:
  int m_year = 1970;
  int m_month = 1;
  int m_day = 1;
  int m_hour = 0;
  int m_minute = 0;
  int m_second = 0;
};

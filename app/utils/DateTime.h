#pragma once
// A calendar date and time with its kind (UTC, local or unspecified), counted in ticks of 100 ns
// from 0001-01-01 00:00. Arithmetic never converts between kinds: adding seconds to a local time
// is plain addition, as the game's time helpers expect.
#include <cstdint>
#include <string>
#include <string_view>

namespace App {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime UtcNow();
  // The local time of the Unix epoch: 1970-01-01 00:00 UTC in the device's time zone (TZ).
  static DateTime LocalEpoch();

  DateTime AddSeconds(double seconds) const;
  double SecondsSince(const DateTime& earlier) const { return double(ticks - earlier.ticks) / kTicksPerSecond; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  // A custom pattern: yyyy yy MM M dd d HH H hh h mm m ss s fff ff f tt, 'quoted' and \escaped
  // literals; every other character stands for itself.
  std::string ToString(std::string_view pattern) const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace App

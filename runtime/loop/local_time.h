// Calendar dates in a named time zone, from the system's tz database.
//
// A zone is a tz database name ("UTC", "Europe/Berlin", "America/New_York"),
// a POSIX TZ string ("JST-9"), or empty for the zone the process started
// with. A name the database does not know reads as UTC.
//
// The conversion goes through the C library (TZ, tzset, localtime_r,
// mktime), so it sets the process's TZ variable to the zone asked for and
// leaves it so; everything runs on one thread, and other local-time readers
// in the process see the zone last used here.
#pragma once

#include <optional>
#include <string>

namespace rt {

// A calendar date and time of day in some time zone.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 = Sunday
  int millisecond = 0;
  int utcOffsetMinutes = 0;  // local time minus UTC (New York in winter: -300)
  bool daylightSaving = false;
};

// The local date and time of an epoch time (milliseconds since 1970-01-01 UTC)
// in zone. A time that is not a finite number, or more than about 95 million
// years from 1970, gives the epoch itself in UTC.
LocalDateTime localDateTimeAt(double epochMs, const std::string& zone);

// The epoch time of a local date and time in zone (year, month, day, hour,
// minute, second, millisecond are read; the other fields are ignored). Fields
// out of range carry over as in a calendar (month 13 is January of the next
// year). A local time that a daylight-saving change skips or repeats is
// resolved as the C library's mktime resolves it. Empty when the date cannot
// be represented or lies beyond what localDateTimeAt shows (about 95 million
// years either side of 1970).
std::optional<double> epochMsOfLocal(const LocalDateTime& local, const std::string& zone);

}  // namespace rt

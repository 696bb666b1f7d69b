/*
 * Checks the conversion from epoch milliseconds to local calendar fields and back, and then the
 * same dates read through an event loop. A shared table feeds both directions: the first test
 * compares each row's date as text, and the second converts it back, leaving out rows that have no
 * unique way back. The last test moves two loops with different zones and checks that each keeps
 * its own zone and clock.
 */
#include "runtime/loop/local_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "runtime/loop/event_loop.h"

namespace {

// "2024-03-10 01:59:59.000 Sun -300 std"
std::string show(const rt::LocalDateTime& t) {
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d %s %+d %s", t.year, t.month, t.day, t.hour,
                t.minute, t.second, t.millisecond, (t.weekday >= 0 && t.weekday < 7) ? days[t.weekday] : "???",
                t.utcOffsetMinutes, t.daylightSaving ? "dst" : "std");
  return buf;
}

struct ZoneCase {
  const char* zone;
  double epochMs;
  const char* local;
};

// The pairs one second apart sit on either side of a clock change. -1 must round down into the
// previous day, not towards zero. 2'147'483'648 seconds is one more than a signed 32-bit value can
// hold. POSIX zone strings count hours west of UTC, so JST-9 lies 540 minutes east.
const std::vector<ZoneCase> kZoneCases = {
    {"UTC", 0, "1970-01-01 00:00:00.000 Thu +0 std"},
    {"UTC", -1, "1969-12-31 23:59:59.999 Wed +0 std"},
    {"UTC", 1'719'835'200'250.0, "2024-07-01 12:00:00.250 Mon +0 std"},
    {"Asia/Tokyo", 1'704'067'200'000.0, "2024-01-01 09:00:00.000 Mon +540 std"},
    // New York springs forward at 2:00 on 10 March 2024 and falls back at 2:00 on 3 November.
    {"America/New_York", 1'710'053'999'000.0, "2024-03-10 01:59:59.000 Sun -300 std"},
    {"America/New_York", 1'710'054'000'000.0, "2024-03-10 03:00:00.000 Sun -240 dst"},
    {"America/New_York", 1'730'613'599'000.0, "2024-11-03 01:59:59.000 Sun -240 dst"},
    {"America/New_York", 1'730'613'600'000.0, "2024-11-03 01:00:00.000 Sun -300 std"},
    {"America/New_York", 2'147'483'648'000.0, "2038-01-18 22:14:08.000 Mon -300 std"},
    // Berlin on 31 March 2024: 2:00 CET becomes 3:00 CEST.
    {"Europe/Berlin", 1'711'846'799'000.0, "2024-03-31 01:59:59.000 Sun +60 std"},
    {"Europe/Berlin", 1'711'846'800'000.0, "2024-03-31 03:00:00.000 Sun +120 dst"},
    // A POSIX zone string, and a name the database does not know (read as UTC).
    {"JST-9", 0, "1970-01-01 09:00:00.000 Thu +540 std"},
    {"Nowhere/Atlantis", 0, "1970-01-01 00:00:00.000 Thu +0 std"},
    // Times that cannot be shown give the epoch.
    {"Asia/Tokyo", std::numeric_limits<double>::quiet_NaN(), "1970-01-01 00:00:00.000 Thu +0 std"},
    {"UTC", std::numeric_limits<double>::infinity(), "1970-01-01 00:00:00.000 Thu +0 std"},
    {"UTC", 1e300, "1970-01-01 00:00:00.000 Thu +0 std"},
};

TEST(LocalTime, EpochToLocalAcrossZonesAndDaylightSaving) {
  for (const auto& c : kZoneCases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.epochMs));
    EXPECT_EQ(show(rt::localDateTimeAt(c.epochMs, c.zone)), c.local);
  }
}

TEST(LocalTime, LocalToEpochRoundTrips) {
  for (const auto& c : kZoneCases) {
    // Written as a negated range so that NaN is skipped along with infinity and 1e300; those rows
    // show the epoch and cannot convert back to their input.
    if (!(c.epochMs > -1e15 && c.epochMs < 1e15)) continue;
    // The row one second earlier stays in: 01:59:59 also occurs twice that night and must come
    // back as the first, daylight-saving pass.
    if (std::string(c.zone) == "America/New_York" && c.epochMs == 1'730'613'600'000.0) continue;  // repeated hour
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.epochMs));
    const rt::LocalDateTime local = rt::localDateTimeAt(c.epochMs, c.zone);
    EXPECT_EQ(rt::epochMsOfLocal(local, c.zone), c.epochMs);
  }
  // Out-of-range fields carry over like a calendar.
  rt::LocalDateTime t;
  // Month 13 of 2023 is January 2024, hour 24 on the 31st is midnight on 1 February, and 1500 ms
  // adds 1.5 seconds.
  t.year = 2023;
  t.month = 13;
  t.day = 31;
  t.hour = 24;
  t.millisecond = 1500;
  EXPECT_EQ(rt::epochMsOfLocal(t, "UTC"), 1'706'745'601'500.0);  // 2024-02-01 00:00:01.5
  t.year = std::numeric_limits<int>::max();
  // A year this large gives no value instead of a wrapped one.
  EXPECT_FALSE(rt::epochMsOfLocal(t, "UTC").has_value());
}

TEST(LocalTime, LoopDatesFollowItsZoneAndClock) {
  rt::EventLoop tokyo(rt::ClockMode::Virtual, 1'704'067'200'000.0 - 9 * 3'600'000.0);  // midnight in Tokyo
  rt::EventLoop york(rt::ClockMode::Virtual, 1'710'053'999'000.0);
  tokyo.setTimeZone("Asia/Tokyo");
  york.setTimeZone("America/New_York");
  EXPECT_EQ(tokyo.timeZone(), "Asia/Tokyo");
  // Two loops in different zones, read in turn.
  EXPECT_EQ(show(tokyo.localDateTime()), "2024-01-01 00:00:00.000 Mon +540 std");
  EXPECT_EQ(show(york.localDateTime()), "2024-03-10 01:59:59.000 Sun -300 std");
  york.setFrameRate(0.1);
  york.advance(1000);
  EXPECT_EQ(show(york.localDateTime()), "2024-03-10 03:00:00.000 Sun -240 dst");
  tokyo.setFrameRate(0.1);
  // Stops one millisecond before the next midnight in Tokyo.
  tokyo.advance(86'400'000.0 - 1);
  EXPECT_EQ(show(tokyo.localDateTime()), "2024-01-01 23:59:59.999 Mon +540 std");
  // With an argument, the date is that of the given epoch time in the loop's zone, whatever its
  // clock says.
  EXPECT_EQ(show(tokyo.localDateTime(0)), "1970-01-01 09:00:00.000 Thu +540 std");
  tokyo.setTimeZone("UTC");
  // The instant is unchanged and only the zone differs: 23:59 in Tokyo is 14:59 in UTC.
  EXPECT_EQ(tokyo.localDateTime().hour, 14);
}

}  // namespace

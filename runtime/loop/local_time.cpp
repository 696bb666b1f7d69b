#include "runtime/loop/local_time.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace rt {
namespace {

// time_t is 64 bits here, but the broken-down year is an int: dates are kept
// to roughly +-95 million years so that the C library can always answer.
constexpr double kSecondsLimit = 3.0e15;

// Points the C library's local time at zone. tzset() returns at once when TZ
// has not changed, so calling this before every conversion is cheap.
void useZone(const std::string& zone) {
  struct StartZone {
    bool set = false;
    std::string value;
  };
  static const StartZone start = [] {
    StartZone s;
    if (const char* tz = std::getenv("TZ")) {
      s.set = true;
      s.value = tz;
    }
    return s;
  }();

  const char* current = std::getenv("TZ");
  if (zone.empty()) {
    if (start.set) {
      if (current == nullptr || start.value != current) setenv("TZ", start.value.c_str(), 1);
    } else if (current != nullptr) {
      unsetenv("TZ");
    }
  } else if (current == nullptr || zone != current) {
    setenv("TZ", zone.c_str(), 1);
  }
  tzset();
}

}  // namespace

LocalDateTime localDateTimeAt(double epochMs, const std::string& zone) {
  LocalDateTime out;
  if (!std::isfinite(epochMs)) return out;
  const double seconds = std::floor(epochMs / 1000.0);
  if (seconds > kSecondsLimit || seconds < -kSecondsLimit) return out;

  useZone(zone);
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return out;

  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.weekday = tm.tm_wday;
  int ms = static_cast<int>(std::floor(epochMs - seconds * 1000.0));
  out.millisecond = ms < 0 ? 0 : (ms > 999 ? 999 : ms);
  out.utcOffsetMinutes = static_cast<int>(tm.tm_gmtoff / 60);
  out.daylightSaving = tm.tm_isdst > 0;
  return out;
}

std::optional<double> epochMsOfLocal(const LocalDateTime& local, const std::string& zone) {
  // Milliseconds are folded into seconds first so that any value carries over.
  long long ms = local.millisecond;
  long long extraSeconds = ms / 1000;
  ms %= 1000;
  if (ms < 0) {
    ms += 1000;
    extraSeconds -= 1;
  }
  const long long sec = static_cast<long long>(local.second) + extraSeconds;
  constexpr long long kIntMax = std::numeric_limits<int>::max();
  constexpr long long kIntMin = std::numeric_limits<int>::min();
  if (sec > kIntMax || sec < kIntMin) return std::nullopt;
  const long long year = static_cast<long long>(local.year) - 1900;
  const long long month = static_cast<long long>(local.month) - 1;
  if (year > kIntMax || year < kIntMin || month < kIntMin) return std::nullopt;

  useZone(zone);
  std::tm tm{};
  tm.tm_year = static_cast<int>(year);
  tm.tm_mon = static_cast<int>(month);
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = static_cast<int>(sec);
  tm.tm_isdst = -1;
  tm.tm_wday = -1;  // mktime sets it on success; -1 is also a valid time_t
  const std::time_t t = std::mktime(&tm);
  if (tm.tm_wday < 0) return std::nullopt;
  const auto seconds = static_cast<double>(t);
  if (seconds > kSecondsLimit || seconds < -kSecondsLimit) return std::nullopt;
  return seconds * 1000.0 + static_cast<double>(ms);
}

}  // namespace rt

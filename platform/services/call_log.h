// The record of calls made on the service doubles, in order, for tests and
// the headless driver's transcript. Each entry is "service.call", followed by
// a blank and the call's arguments where it has any, for example
// "ads.showInterstitial" or
// "analytics.log LEVEL_START {\"level_name\":\"Level1 play\",\"content_type\":\"LEVEL_STARTED\"}".
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plat {

class CallLog {
 public:
  void add(std::string entry) { entries_.push_back(std::move(entry)); }
  const std::vector<std::string>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  std::vector<std::string> entries_;
};

// Adds entry to log when there is one (desktop services record nothing).
inline void record(CallLog* log, std::string entry) {
  if (log) log->add(std::move(entry));
}

}  // namespace plat

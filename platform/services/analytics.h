// The analytics service: named events with text parameters.
//
// An event carries its parameters in the order they were added; the game uses
// the four standard parameter keys below. Logging never reports back and
// never fails towards the caller: while the service is unsupported or not
// initialised, events are dropped.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plat {

// The service's standard parameter keys and its application-open event.
namespace analytics_keys {
inline constexpr const char* kItemId = "item_id";
inline constexpr const char* kContentType = "content_type";
inline constexpr const char* kLevelName = "level_name";
inline constexpr const char* kValue = "value";
inline constexpr const char* kAppOpenEvent = "app_open";
}  // namespace analytics_keys

struct AnalyticsParam {
  std::string key;
  std::string value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;

  AnalyticsEvent() = default;
  explicit AnalyticsEvent(std::string eventName) : name(std::move(eventName)) {}
  AnalyticsEvent& param(std::string key, std::string value) {
    params.push_back(AnalyticsParam{std::move(key), std::move(value)});
    return *this;
  }
};

// The parameters as one JSON object, keys in event order: {"item_id":"x",...}.
std::string analyticsParamsJson(const AnalyticsEvent& event);

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual bool isSupported() const = 0;
  virtual void initialise() = 0;
  virtual bool isInitialised() const = 0;
  virtual void logEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace plat

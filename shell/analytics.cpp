/*
 * Turns each logging call into one platform analytics event by way of a table row. The same .def
 * list is expanded under different macros into the row ids, the rows and the member function
 * bodies, so an id doubles as the index of its row. A generated member packs its arguments into a
 * Call, and logRow builds the event name first, because a parameter may repeat it.
 */
#include "shell/analytics.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "shell/environment.h"
#include "shell/fields.h"

namespace shell {

namespace {

enum class Form { None, Fixed, Argument, EventName, CoinsInLevel };

struct ParamRow {
  const char* key = nullptr;
  Form form = Form::None;
  const char* text = nullptr;
};

struct EventRow {
  const char* name;
  ParamRow params[2];
};

// What an operation was called with: its texts in order and the level of
// log_LEVEL_EVENT.
struct Call {
  // Views into the caller's strings, so a Call must not outlive the operation that built it.
  std::array<std::string_view, 3> texts{};
  std::size_t count = 0;
  std::int32_t level = 0;
};

namespace keys = plat::analytics_keys;

// Short names for use in the .def rows. They are undefined after the table so that a word such as
// Value is not rewritten in later code.
#define ItemId keys::kItemId
#define ContentType keys::kContentType
#define LevelName keys::kLevelName
#define Value keys::kValue
#define AppOpen keys::kAppOpenEvent
#define Fixed(key, text) ParamRow{key, Form::Fixed, text}
#define Argument(key) ParamRow{key, Form::Argument, nullptr}
#define EventName(key) ParamRow{key, Form::EventName, nullptr}
#define CoinsInLevel(key) ParamRow{key, Form::CoinsInLevel, nullptr}
#define NoParam ParamRow{}

enum class EventId : std::size_t {
#define DH_EVENT(operation, arguments, name, first, second) operation,
#include "shell/analytics_events.def"
#undef DH_EVENT
};

constexpr EventRow kEvents[] = {
#define DH_EVENT(operation, arguments, name, first, second) EventRow{name, {first, second}},
#include "shell/analytics_events.def"
#undef DH_EVENT
};

#undef ItemId
#undef ContentType
#undef LevelName
#undef Value
#undef AppOpen
#undef Fixed
#undef Argument
#undef EventName
#undef CoinsInLevel
#undef NoParam

// "<n>" in a name stands for the level.
std::string eventName(const EventRow& row, const Call& call) {
  std::string name = row.name;
  if (const auto at = name.find("<n>"); at != std::string::npos) name.replace(at, 3, std::to_string(call.level));
  return name;
}

std::string paramValue(const ParamRow& param, const std::string& name, const Call& call) {
  switch (param.form) {
    case Form::Fixed: return param.text;
    case Form::Argument: return std::string(call.texts[0]);
    case Form::EventName: return name;
    // The last text is the level in both coin kinds: coins "50", keys "2", level "12" give
    // "50_in_L12". count must be at least 1, or count - 1 wraps around.
    case Form::CoinsInLevel: return std::string(call.texts[0]) + "_in_L" + std::string(call.texts[call.count - 1]);
    case Form::None: break;
  }
  return {};
}

void logRow(EventId id, const Call& call) {
  plat::Analytics& service = Environment::current().services->analytics();
  if (!service.isSupported() || !service.isInitialised()) return;
  const EventRow& row = kEvents[static_cast<std::size_t>(id)];
  plat::AnalyticsEvent event(eventName(row, call));
  for (const ParamRow& param : row.params)
    if (param.form != Form::None) event.param(param.key, paramValue(param, event.name, call));
  service.logEvent(event);
}

}  // namespace

// The names used here are the parameters declared by the matching DH_EVENT_ARGS_ macro, so a new
// argument kind needs both. level is a number in TextLevel but a string in the coin kinds.
#define DH_EVENT_CALL_None Call{}
#define DH_EVENT_CALL_Text Call{{text}, 1, 0}
#define DH_EVENT_CALL_TextLevel Call{{text}, 1, level}
#define DH_EVENT_CALL_CoinsLevel Call{{coins, level}, 2, 0}
#define DH_EVENT_CALL_CoinsKeysLevel Call{{coins, keys, level}, 3, 0}
#define DH_EVENT(operation, arguments, name, first, second) \
  void AnalyticsPart::operation DH_EVENT_ARGS_##arguments { logRow(EventId::operation, DH_EVENT_CALL_##arguments); }
#include "shell/analytics_events.def"
#undef DH_EVENT

std::optional<std::string> AnalyticsPart::exitBucket(std::int32_t procount) {
  if (procount > 100) return std::nullopt;
  if (procount > 90) return std::string("91-1000");
  // Rounds up to a full ten: 37 gives 46 / 10 = 4 and so "31-40", and 40 gives 49 / 10 = 4, the
  // same bucket. Zero and negative values land in "1-10".
  const std::int32_t tens = procount <= 10 ? 1 : (procount + 9) / 10;
  return std::to_string(tens * 10 - 9) + "-" + std::to_string(tens * 10);
}

void AnalyticsPart::logLevelExitEvent(std::int32_t level, std::int32_t procount) {
  if (const std::optional<std::string> bucket = exitBucket(procount))
    log_LEVEL_EVENT("Level " + std::to_string(level) + " Exit Below " + *bucket + "%", level);
}

const std::vector<TransientField>& AnalyticsPart::transientFields() {
  static const std::vector<TransientField> none;
  return none;
}

}  // namespace shell

// Analytics events: the shell's logging operations, one per product event.
//
// Every operation builds one event from its row of shell/analytics_events.def
// (name, one or two parameters under the service's standard keys) and hands
// it to the platform's analytics service. Nothing is queued, counted or
// stored here; while the service is unsupported or not initialised an event
// is dropped. Logging never reports back and never changes the game's state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/part.h"

namespace shell {

class AnalyticsPart : public ShellPart<AnalyticsPart> {
 public:
  static constexpr const char* kPartName = "shell::AnalyticsPart";

#define DH_EVENT_ARGS_None ()
#define DH_EVENT_ARGS_Text (const std::string& text)
#define DH_EVENT_ARGS_TextLevel (const std::string& text, std::int32_t level)
#define DH_EVENT_ARGS_CoinsLevel (const std::string& coins, const std::string& level)
#define DH_EVENT_ARGS_CoinsKeysLevel (const std::string& coins, const std::string& keys, const std::string& level)
#define DH_EVENT(operation, arguments, name, first, second) void operation DH_EVENT_ARGS_##arguments;
#include "shell/analytics_events.def"
#undef DH_EVENT

  // The exit bucket of a level left unfinished at progress `procount` (a
  // percentage): "1-10" up to 10, "11-20" up to 20, ... "81-90" up to 90,
  // and "91-1000" up to 100; none above 100.
  static std::optional<std::string> exitBucket(std::int32_t procount);
  // Logs "Level <n> Exit Below <bucket>%" for a level left at `procount`
  // (nothing above 100). The exits of a level (menu button, back key, exit
  // panel) call it.
  void logLevelExitEvent(std::int32_t level, std::int32_t procount);

  // The fields of this part (none: the analytics options live with the
  // service).
  static const std::vector<TransientField>& transientFields();
  void declareFields() {}
};

}  // namespace shell

// Command-line options of the duskhollow executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;      // --headless: virtual clock, no window, commands from a script
  bool window = false;        // --window: insist on a window
  std::optional<std::string> script;    // --script FILE (headless; default: standard input)
  std::optional<std::string> storage;   // --storage DIR
  std::optional<std::string> settings;  // --settings FILE
  std::optional<std::string> data;      // --data DIR, laid over the packaged data
  std::optional<double> nowEpochMs;     // --now EPOCH_MS (virtual clock start)
  std::optional<std::string> timeZone;  // --tz ZONE
  std::uint64_t seed = 0;               // --seed N
  bool seedGiven = false;
  bool debug = false;                   // --debug: show the debug controls
  bool version = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments were understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app

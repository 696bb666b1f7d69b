/*
 * Turns the argument list into an options record in one left-to-right pass, using two strict
 * number parsers for the clock start and the seed. Errors come back as text in the result, and the
 * first one ends the pass. The usage text is a separate string for the caller to show.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
// The whole text must be a number, so 12abc and an empty string fail; from_chars also reads inf
// and nan, which isfinite turns away.
bool parseDouble(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
}
// from_chars takes no minus sign for an unsigned type, so -1 fails, as does a number too large for
// 64 bits.
bool parseU64(const std::string& s, std::uint64_t& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}
}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* flag) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        r.error = std::string(flag) + " needs a value";
        return std::nullopt;
      }
      // Advancing i here keeps the loop from reading the value as an option. The next argument is
      // taken whatever it looks like: --script --debug names a file called --debug.
      return args[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--window") o.window = true;
    else if (a == "--debug") o.debug = true;
    else if (a == "--version") o.version = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--script") { if (auto v = value("--script")) o.script = *v; }
    else if (a == "--storage") { if (auto v = value("--storage")) o.storage = *v; }
    else if (a == "--settings") { if (auto v = value("--settings")) o.settings = *v; }
    else if (a == "--data") { if (auto v = value("--data")) o.data = *v; }
    else if (a == "--tz") { if (auto v = value("--tz")) o.timeZone = *v; }
    else if (a == "--now") {
      if (auto v = value("--now")) {
        double d;
        if (!parseDouble(*v, d)) r.error = "--now takes milliseconds since the epoch, not '" + *v + "'";
        else o.nowEpochMs = d;
      }
    } else if (a == "--seed") {
      if (auto v = value("--seed")) {
        std::uint64_t n;
        if (!parseU64(*v, n)) r.error = "--seed takes a whole number, not '" + *v + "'";
        else { o.seed = n; o.seedGiven = true; }
      }
    } else {
      r.error = "unknown option '" + a + "'";
    }
    if (!r.error.empty()) return r;
  }
  // Checked after the loop, so the two flags clash in either order.
  if (o.headless && o.window) r.error = "--headless and --window exclude each other";
  return r;
}

std::string usage() {
  return "usage: duskhollow [--headless [--script FILE]] [--window] [--storage DIR] [--settings FILE]\n"
         "                  [--data DIR] [--now EPOCH_MS] [--tz ZONE] [--seed N] [--debug] [--version]\n";
}

}  // namespace app

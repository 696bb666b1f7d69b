/*
 * Filters log lines by a minimum level and hands the rest to the installed sink, or to standard
 * error when there is none. Level and sink are process-wide, each held in a function-local static,
 * and Capture takes over both for its lifetime.
 */
#include "runtime/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace rt::log {

namespace {

Level initialLevel() {
  const char* env = std::getenv("DUSKHOLLOW_LOG");
  if (!env) return Level::Info;
  if (std::strcmp(env, "debug") == 0) return Level::Debug;
  if (std::strcmp(env, "warn") == 0) return Level::Warn;
  if (std::strcmp(env, "error") == 0) return Level::Error;
  return Level::Info;
}

Level& level() {
  // The environment is read once, on the first use of the level; later changes to the variable
  // have no effect.
  static Level current = initialLevel();
  return current;
}

Sink& sink() {
  static Sink current;
  return current;
}

}  // namespace

const char* levelName(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}

void write(Level l, std::string_view message) {
  if (l < level()) return;
  if (sink()) {
    sink()(l, message);
    return;
  }
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "duskhollow: %.*s\n", static_cast<int>(message.size()), message.data());
}

Level minimumLevel() { return level(); }
void setMinimumLevel(Level l) { level() = l; }
void setSink(Sink s) { sink() = std::move(s); }

Capture::Capture() : savedLevel_(level()) {
  level() = Level::Debug;
  setSink([this](Level l, std::string_view message) {
    text_.append(message);
    text_.push_back('\n');
    lines_.emplace_back(l, std::string(message));
  });
}

int Capture::count(Level l, std::string_view part) const {
  int n = 0;
  for (const auto& [lineLevel, line] : lines_)
    if (lineLevel == l && line.find(part) != std::string::npos) ++n;
  return n;
}

Capture::~Capture() {
  // The sink holds a pointer to this object, so it must go before the members do.
  setSink(nullptr);
  level() = savedLevel_;
}

}  // namespace rt::log

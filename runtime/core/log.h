// The game's one log. Every subsystem reports through it: a line goes to
// standard error as "duskhollow: <message>" unless a sink is installed (a
// test captures lines that way). Debug lines are dropped unless the level is
// lowered (--debug, or DUSKHOLLOW_LOG=debug).
//
//     rt::log::warn("the save record was not written: " + reason);
//     rt::log::debug("label " + label + " has no handler");
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt::log {

enum class Level { Debug, Info, Warn, Error };
const char* levelName(Level level);

// Writes one line at the level (dropped below the minimum level).
void write(Level level, std::string_view message);
inline void debug(std::string_view message) { write(Level::Debug, message); }
inline void info(std::string_view message) { write(Level::Info, message); }
inline void warn(std::string_view message) { write(Level::Warn, message); }
inline void error(std::string_view message) { write(Level::Error, message); }

// The lowest level written (Info unless DUSKHOLLOW_LOG says otherwise).
Level minimumLevel();
void setMinimumLevel(Level level);

// Where lines go: null (the default) writes them to standard error.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

// Installs a sink for its lifetime and collects the lines of every level
// (tests).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  // Every line, one after another, each ending in a line break.
  const std::string& text() const { return text_; }
  bool contains(std::string_view part) const { return text_.find(part) != std::string::npos; }
  // How many lines at the level hold the part.
  int count(Level level, std::string_view part) const;

 private:
  std::string text_;
  std::vector<std::pair<Level, std::string>> lines_;
  Level savedLevel_;
};

}  // namespace rt::log

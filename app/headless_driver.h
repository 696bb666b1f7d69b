// The headless driver: runs the game on the virtual clock and takes one
// command per line (from a script file or standard input), answering each
// with exactly one JSON object on one line of standard output. Every answer
// has "ok"; a failed command answers {"ok":false,"error":"..."} and the run
// goes on. Logs go to standard error. The README lists the commands.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/options.h"

namespace app {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(Options options);
  ~HeadlessDriver();

  // Runs every command of the input; returns the process exit status:
  // 0 when every command succeeded, 1 when any failed, 2 when the run could
  // not start.
  int run(std::istream& in, std::ostream& out);

  // One command line; returns its answer (one JSON object, no newline).
  // Blank lines and comments answer nothing (empty string).
  std::string execute(const std::string& line);

  // The longest command line read, in bytes; a longer one answers an error.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;
  // The most virtual time one `advance` moves on: 30 days.
  static constexpr double kMaxAdvanceMs = 30.0 * 24 * 60 * 60 * 1000;
  // An advance runs in steps of at most this much virtual time, looking for
  // a close signal between them.
  static constexpr double kAdvanceStepMs = 60.0 * 60 * 1000;
  // The longest real time one `settle` waits: 10 minutes.
  static constexpr double kMaxSettleMs = 10.0 * 60 * 1000;
  // The largest answer, in bytes, unless setAnswerLimit says otherwise; a
  // larger one answers an error instead.
  static constexpr std::size_t kDefaultAnswerLimit = 4 * 1024 * 1024;
  void setAnswerLimit(std::size_t bytes) { answerLimit_ = bytes; }

  bool quitRequested() const { return quit_; }
  Application* application() { return app_.get(); }

  // Draws the stage into a PNG file; the renderer installs it.
  using Screenshotter = std::function<bool(Application&, const std::string& file, std::string* error)>;
  static void setScreenshotter(Screenshotter s);

 private:
  void startApplication(std::optional<double> startEpochMs);

  Options options_;
  std::unique_ptr<Application> app_;
  std::string startError_;
  std::size_t answerLimit_ = kDefaultAnswerLimit;
  bool quit_ = false;
};

}  // namespace app

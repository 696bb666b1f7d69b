// Bookkeeping shared by the display runtime's own files; not for game code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace rt {

class EventLoop;
class MovieClip;

namespace display_detail {

// Reports a problem of the display list on the log.
void report(const std::string& message);

// The number of the stage tick in progress (or of the last one).
std::uint64_t& tickSerial();

// Every clip that a tick would advance (playing, with more than one frame),
// on a stage or not.
std::unordered_set<const MovieClip*>& movingClips();

// Whether a stage is bound to the loop (owners are released only then).
bool loopBound(const EventLoop* loop);
void bindLoop(const EventLoop* loop, bool bound);

// Frame-1 actions of a tree being built wait here until the whole tree
// exists; then they run, children before parents, bottom to top.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

  // Queues the first action of a clip that was just built at its frame 1.
  static void queueFirstRun(MovieClip& clip);
  // Runs what was queued since this scope began, if it is the outermost
  // build, or always when force (the children made by a frame arrival).
  void finish(bool force);

 private:
  std::size_t mark_;
  bool finished_ = false;
};

}  // namespace display_detail
}  // namespace rt

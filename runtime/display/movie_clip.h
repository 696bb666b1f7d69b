// A container with a timeline: numbered frames (from 1), frame labels, a
// playhead that plays or stops, children placed on spans of frames, and one
// frame action per frame.
//
// Arrival. The playhead arrives at a frame when the clip is first built (frame
// 1), when it plays into the frame at a tick, or when a go-to moves it there.
// On arrival the children placed on that frame are brought into existence
// first (each new child's own frame-1 action runs then), and then the frame's
// action runs, before the go-to returns to its caller: a go-to inside an
// action nests. A go-to to the frame already shown runs nothing, and
// gotoAndPlay there only starts playback. A go-to past the last frame shows
// the last, below 1 shows frame 1; an unknown label is reported on the log and
// changes nothing. nextFrame and prevFrame are go-tos that stop.
//
// Playing. Each tick of the stage advances every playing clip on the display
// list by one frame, wrapping from the last to frame 1; a clip with one frame
// does not move, so its action does not run again. A clip built during a tick
// is not advanced in that tick. Clips play from creation unless their content
// or code stops them.
//
// Actions. A frame's action is its authored action (data: stop, play, a go-to
// with a literal argument, or a call of one operation of the clip's class) or
// the script code attached with addFrameScript, which replaces it; removing
// the script leaves the frame without an action.
//
// Nested go-tos. Go-tos nest at most kMaxGotoNesting (64) deep, counted over
// every clip: actions or scripts that send clips back and forth to each other
// would otherwise nest without end. A go-to past the bound is refused: it
// changes nothing (the clip stays on the frame it shows, playing or not as
// before), and so does every further go-to until the outermost one returns.
// The refusal is said in the log once, as a warning, the first time it
// happens to the clip; later ticks go on as usual.
//
// Open arrivals. A go-to made inside an event loop dispatch, even to the
// frame already shown, leaves the arrival open until the dispatch ends: a
// script attached meanwhile to the frame then shown runs once when the
// dispatch ends, unless it is the same handler (Callback::sameAs) that the
// go-to already ran there; attaching the same script again runs nothing more.
//
// Handler tables. A behaviour class names each of its handlers once, in one
// static table of (name, member function):
//     static constexpr rt::Handler<LogoClip> handlers[] = {{"logoEnd", &LogoClip::logoEnd}};
// Everything that needs a handler by name reads that table: the class
// registry takes the class's operations from it (and refuses a movie whose
// `call` actions name another), registerOperations makes them the clip's
// operations, and bindLabels binds each frame label L of a timeline to the
// handler named L + "Handler", as its frame's script (a label without one is
// skipped, said at debug level). A bound handler is the script
// Script::method(owner, member), or Script::keyed(owner, name) for a function
// handler: binding it again is the same handler.
// A timeline whose frames are known by number binds them the same way, from a
// table of (frame, member function), rt::FrameHandler, with bindFrames.
//
// A script or listener that holds its own clip by shared_ptr keeps the clip
// alive for good; scripts capture a raw or weak pointer instead.
//
// Timeline children. A child placed on frames first..last exists exactly
// while the playhead is inside that span and keeps its identity while the
// playhead moves within it; leaving the span removes it and coming back makes
// a fresh instance from content. Children added by code stay until code
// removes them. Placed children keep their authored order among themselves.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/callback.h"
#include "runtime/display/container.h"
#include "runtime/display/detail.h"

namespace rt {

// One named handler of a behaviour class T: a member function with no
// arguments and no result, or a function of the owner (`call`), for handlers
// that live in files of their own rather than in the class:
//     {"gameHandler", &Level::gameHandler}, {"zoom1Handler", nullptr, &zoom1Handler}
template <class T>
struct Handler {
  std::string_view name;
  void (T::*run)() = nullptr;
  void (*call)(T&) = nullptr;

  void operator()(T& owner) const {
    if (run) (owner.*run)();
    else if (call) call(owner);
  }
};

// A class's table of handlers, each name at most once.
template <class T>
using HandlerTable = std::span<const Handler<T>>;

// The handler of one frame (numbered from 1) of a timeline that T owns.
template <class T>
struct FrameHandler {
  int frame;
  void (T::*run)();
};

// A class's table of frame handlers, each frame at most once.
template <class T>
using FrameHandlerTable = std::span<const FrameHandler<T>>;

struct FrameLabel {
  std::string name;
  int frame = 1;
  bool operator==(const FrameLabel&) const = default;
};

// Holds back the frame-1 actions of the trees built while it is open, so that
// a new tree can be placed (on the stage, say) before they run. They run at
// finish(), or when the batch is destroyed without an exception in flight,
// children before parents as always. Inside another build it only joins that.
class FirstFrameBatch {
 public:
  FirstFrameBatch();
  ~FirstFrameBatch();
  FirstFrameBatch(const FirstFrameBatch&) = delete;
  FirstFrameBatch& operator=(const FirstFrameBatch&) = delete;
  void finish();

 private:
  std::unique_ptr<display_detail::BuildScope> scope_;
};

class MovieClip : public Container {
 public:
  using Script = Callback<>;

  // How deep go-tos may nest inside one another (see Nested go-tos above).
  static constexpr int kMaxGotoNesting = 64;

  MovieClip();
  ~MovieClip() override;

  int currentFrame() const { return current_; }
  int totalFrames() const { return total_; }
  bool isPlaying() const { return playing_; }
  // The label of the current frame, or of the nearest labelled frame before
  // it; empty when there is none.
  std::string currentLabel() const;
  // The label of the current frame itself, or empty.
  std::string currentFrameLabel() const;
  // Every label with its frame, in frame order.
  std::vector<FrameLabel> labels() const;
  std::optional<int> frameOfLabel(std::string_view label) const;

  void play();
  void stop();
  void gotoAndStop(int frame);
  // False (and reported) when the label is unknown.
  bool gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  bool gotoAndPlay(const std::string& label);
  void nextFrame();
  void prevFrame();

  // Attaches a script to a frame (1-based), replacing the frame's action.
  void addFrameScript(int frame, Script script);
  void addFrameScript(int frame, std::function<void()> fn);
  // The same at the frame of a label; false when the label is unknown.
  bool addFrameScript(const std::string& label, Script script);
  bool addFrameScript(const std::string& label, std::function<void()> fn);
  // Leaves the frame without any action (the authored one included).
  void removeFrameScript(int frame);
  // Whether the frame has an action (attached or authored).
  bool hasFrameAction(int frame) const;

  // Authored "Call" actions land here. The default runs an operation
  // registered with registerOperation and returns false for an unknown name
  // (which is then reported on the log). Registered classes register the
  // handlers of their table (registerOperations) or override it.
  virtual bool callOperation(const std::string& name);
  void registerOperation(const std::string& name, std::function<void()> fn);
  // Registers every handler of the table as an operation run on owner
  // (usually the clip itself), under the handler's name.
  template <class T>
  void registerOperations(T& owner, std::type_identity_t<HandlerTable<T>> table);

  // Moves the playhead one frame if playing; the stage calls it at each tick.
  void advanceTick(std::uint64_t tick);

 protected:
  void buildContent() override;
  void contentBuilt() override;

 private:
  friend class Stage;
  friend struct BuildQueue;

  int clampFrame(int frame) const;
  void goTo(int frame, bool play);
  void refuseGoTo(int frame);
  void arrive(int frame);
  void runAction(int frame);
  void runAuthored(const content::FrameAction& action);
  void openArrival(int frame);
  void invoke(const Script& script, int frame);
  // End of the dispatch: runs the script attached during the open arrival.
  void closeArrival();

  // Keeps this clip's place among the moving clips (display_detail::movingClips).
  void noteMotion();

  int current_ = 1;
  int total_ = 1;
  bool playing_ = true;
  bool moving_ = false;  // playing with more than one frame: listed as moving
  std::uint64_t arrivals_ = 0;
  std::uint64_t builtArrival_ = 0;
  std::uint64_t bornTick_ = 0;
  std::uint64_t advancedTick_ = 0;
  bool refusalSaid_ = false;
  // Attached scripts; an empty script marks a removed action.
  std::map<int, Script> scripts_;
  std::map<std::string, std::function<void()>, std::less<>> operations_;

  bool open_ = false;
  bool openListed_ = false;
  int openFrame_ = 0;
  Script ranInOpen_;
  Script scheduled_;
};

template <class T>
void MovieClip::registerOperations(T& owner, std::type_identity_t<HandlerTable<T>> table) {
  for (const Handler<T>& handler : table)
    registerOperation(std::string(handler.name), [&owner, handler] { handler(owner); });
}

namespace display_detail {
// Binds each label of the timeline to handlerFor(label + "Handler"); an
// empty script skips the label.
void bindLabels(MovieClip& timeline, const std::function<MovieClip::Script(std::string_view)>& handlerFor);
}  // namespace display_detail

// Binds each frame label L of the timeline to owner's handler named
// L + "Handler" in the table: it runs whenever the timeline arrives at L's
// frame, replacing that frame's action. A label without a handler is skipped
// (said at debug level) and keeps its frame's action.
template <class T>
void bindLabels(MovieClip& timeline, T& owner, std::type_identity_t<HandlerTable<T>> table) {
  display_detail::bindLabels(timeline, [&owner, table](std::string_view name) {
    for (const Handler<T>& handler : table)
      if (handler.name == name) {
        // A function handler is known by its owner and name: bound again, it is the same handler.
        if (handler.run) return MovieClip::Script::method(&owner, handler.run);
        return MovieClip::Script::keyed(&owner, std::string(name), [&owner, handler] { handler(owner); });
      }
    return MovieClip::Script();
  });
}

// Binds each frame of the table to owner's handler for it: it runs whenever
// the timeline arrives at the frame, replacing that frame's action. Frames
// the table does not name keep their actions.
template <class T>
void bindFrames(MovieClip& timeline, T& owner, std::type_identity_t<FrameHandlerTable<T>> table) {
  for (const FrameHandler<T>& handler : table)
    timeline.addFrameScript(handler.frame, MovieClip::Script::method(&owner, handler.run));
}

}  // namespace rt

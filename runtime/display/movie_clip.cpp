/*
 * Runs timelines: moves playheads, brings a frame's children into existence and runs the frame's
 * action. Go-tos pass through goTo and ticks through advanceTick; both lead to arrive, which syncs
 * the content, runs the first actions of new children and then the frame's own. A first build goes
 * through buildContent instead, and its action waits in a queue shared by all clips until a build
 * scope finishes. The counter arrivals_ rises with each arrival, so code about to run an action
 * can tell that the clip has moved on meanwhile.
 */
#include "runtime/display/movie_clip.h"

#include <algorithm>
#include <exception>

#include "runtime/core/log.h"
#include "runtime/display/detail.h"
#include "runtime/display/stage.h"
#include "runtime/loop/event_loop.h"

namespace rt {

using display_detail::report;

// Access to the clip's first arrival for the build queue.
struct BuildQueue {
  struct Entry {
    std::shared_ptr<DisplayObject> keep;
    MovieClip* clip = nullptr;
    std::uint64_t arrivals = 0;
  };
  static std::vector<Entry>& entries() {
    static std::vector<Entry> queue;
    return queue;
  }
  static int& depth() {
    static int d = 0;
    return d;
  }
  static Entry entry(MovieClip& clip) { return Entry{clip.self(), &clip, clip.builtArrival_}; }
  static void firstRun(const Entry& e) {
    // A go-to since the build already ran the action of where the clip went.
    if (e.clip->arrivals_ != e.arrivals) return;
    e.clip->runAction(e.clip->current_);
  }
};

namespace display_detail {

// mark_ is the queue's length when the scope opens, so entries from mark_ on were queued under
// this scope or one nested in it.
BuildScope::BuildScope() : mark_(BuildQueue::entries().size()) { ++BuildQueue::depth(); }

BuildScope::~BuildScope() {
  if (finished_) return;
  // Left by an exception: nothing of the unfinished build runs.
  --BuildQueue::depth();
  auto& q = BuildQueue::entries();
  if (BuildQueue::depth() == 0 && q.size() > mark_) q.erase(q.begin() + static_cast<std::ptrdiff_t>(mark_), q.end());
}

void BuildScope::queueFirstRun(MovieClip& clip) {
  BuildQueue::entries().push_back(BuildQueue::entry(clip));
}

void BuildScope::finish(bool force) {
  if (finished_) return;
  finished_ = true;
  --BuildQueue::depth();
  // An inner scope leaves its entries for the outermost one to run, unless forced: arrive forces
  // it, because its new children must act before its own frame does.
  if (BuildQueue::depth() != 0 && !force) return;
  auto& q = BuildQueue::entries();
  if (q.size() <= mark_) return;
  // The entries leave the queue before any of them runs, since an action may build clips and so
  // change the queue during the loop.
  std::vector<BuildQueue::Entry> batch(q.begin() + static_cast<std::ptrdiff_t>(mark_), q.end());
  q.erase(q.begin() + static_cast<std::ptrdiff_t>(mark_), q.end());
  for (const auto& e : batch) BuildQueue::firstRun(e);
}

}  // namespace display_detail

FirstFrameBatch::FirstFrameBatch() : scope_(std::make_unique<display_detail::BuildScope>()) {}

FirstFrameBatch::~FirstFrameBatch() {
  if (std::uncaught_exceptions() == 0) finish();
}

void FirstFrameBatch::finish() {
  if (scope_) scope_->finish(false);
}

MovieClip::MovieClip() : bornTick_(display_detail::tickSerial()) { setClassName("MovieClip"); }

MovieClip::~MovieClip() {
  if (moving_) display_detail::movingClips().erase(this);
}

// Call after every change to playing_ or total_: the set of moving clips is touched only when the
// answer changes, and the destructor relies on moving_ to take its raw pointer out.
void MovieClip::noteMotion() {
  const bool moving = playing_ && total_ > 1;
  if (moving == moving_) return;
  moving_ = moving;
  if (moving)
    display_detail::movingClips().insert(this);
  else
    display_detail::movingClips().erase(this);
}

void MovieClip::buildContent() {
  const content::ClipDef* def = definition();
  total_ = def ? std::max(1, def->totalFrames) : 1;
  current_ = 1;
  playing_ = true;
  noteMotion();
  // Remembered for the queued first action: if a go-to raises arrivals_ before the queue runs,
  // that action is dropped.
  builtArrival_ = ++arrivals_;
  syncContent(1, def && def->container);
}

void MovieClip::contentBuilt() { display_detail::BuildScope::queueFirstRun(*this); }

std::string MovieClip::currentLabel() const {
  const content::ClipDef* def = definition();
  if (!def) return {};
  // upper_bound finds the first label after the current frame, and the one before it is wanted:
  // with labels on 1 and 10, frame 7 gives the label of 1 and frame 10 its own.
  auto it = def->labels.upper_bound(current_);
  if (it == def->labels.begin()) return {};
  return std::prev(it)->second;
}

std::string MovieClip::currentFrameLabel() const {
  const content::ClipDef* def = definition();
  if (!def) return {};
  auto it = def->labels.find(current_);
  return it == def->labels.end() ? std::string() : it->second;
}

std::vector<FrameLabel> MovieClip::labels() const {
  std::vector<FrameLabel> out;
  if (const content::ClipDef* def = definition())
    for (const auto& [frame, name] : def->labels) out.push_back(FrameLabel{name, frame});
  return out;
}

std::optional<int> MovieClip::frameOfLabel(std::string_view label) const {
  if (const content::ClipDef* def = definition())
    for (const auto& [frame, name] : def->labels)
      if (name == label) return frame;
  return std::nullopt;
}

void MovieClip::play() {
  playing_ = true;
  noteMotion();
}
void MovieClip::stop() {
  playing_ = false;
  noteMotion();
}

int MovieClip::clampFrame(int frame) const { return std::clamp(frame, 1, total_); }

void MovieClip::gotoAndStop(int frame) { goTo(frame, false); }
void MovieClip::gotoAndPlay(int frame) { goTo(frame, true); }

bool MovieClip::gotoAndStop(const std::string& label) {
  auto f = frameOfLabel(label);
  if (!f) {
    report("gotoAndStop: no label '" + label + "' in " + describe());
    return false;
  }
  goTo(*f, false);
  return true;
}

bool MovieClip::gotoAndPlay(const std::string& label) {
  auto f = frameOfLabel(label);
  if (!f) {
    report("gotoAndPlay: no label '" + label + "' in " + describe());
    return false;
  }
  goTo(*f, true);
  return true;
}

// On the last frame the target is clamped back to the current one, so the step only stops the
// clip.
void MovieClip::nextFrame() { goTo(current_ + 1, false); }
void MovieClip::prevFrame() { goTo(current_ - 1, false); }

namespace {

// The go-tos in progress, over every clip; once one was refused, every go-to
// is until the outermost returns, so that the nest unwinds at once.
struct GotoNesting {
  int depth = 0;
  bool refusing = false;
};

GotoNesting& gotoNesting() {
  static GotoNesting nesting;
  return nesting;
}

class GotoLevel {
 public:
  GotoLevel() { ++gotoNesting().depth; }
  ~GotoLevel() {
    GotoNesting& n = gotoNesting();
    if (--n.depth == 0) n.refusing = false;
  }
  GotoLevel(const GotoLevel&) = delete;
  GotoLevel& operator=(const GotoLevel&) = delete;
};

}  // namespace

// Only the go-to that starts the refusal may log; the ones refused while the nest unwinds stay
// silent and leave their clip's refusalSaid_ as it was.
void MovieClip::refuseGoTo(int frame) {
  GotoNesting& n = gotoNesting();
  const bool first = !n.refusing;
  n.refusing = true;
  if (!first || refusalSaid_) return;
  refusalSaid_ = true;
  log::warn("go-to frame " + std::to_string(frame) + " of " + describe() + " refused: go-tos nested " +
            std::to_string(kMaxGotoNesting) + " deep (frame actions that go to each other?); it stays on frame " +
            std::to_string(current_));
}

void MovieClip::goTo(int frame, bool play) {
  {
    const GotoNesting& n = gotoNesting();
    // Tested before anything is touched, so a refused go-to leaves even playing_ alone. With 64
    // go-tos in progress the 65th is refused.
    if (n.refusing || n.depth >= kMaxGotoNesting) {
      refuseGoTo(frame);
      return;
    }
  }
  GotoLevel level;
  // An action may drop the last other reference to this clip, so one is held until the go-to is
  // done.
  std::shared_ptr<DisplayObject> keep = self();
  int f = clampFrame(frame);
  playing_ = play;
  noteMotion();
  // Opened before the same-frame return, so that a go-to to the shown frame counts, and before
  // arrive, so that runAction can note the script it ran.
  openArrival(f);
  if (f == current_) return;
  arrive(f);
}

void MovieClip::arrive(int frame) {
  current_ = frame;
  std::uint64_t stamp = ++arrivals_;
  {
    display_detail::BuildScope scope;
    const content::ClipDef* def = definition();
    syncContent(frame, def && def->container);
    scope.finish(true);
  }
  // A new child's first action may have moved this clip on already.
  if (arrivals_ != stamp) return;
  runAction(frame);
}

void MovieClip::invoke(const Script& script, int frame) {
  try {
    script();
  } catch (const std::exception& ex) {
    report("error in the script of frame " + std::to_string(frame) + " of " + describe() + ": " + ex.what());
  } catch (...) {
    report("error in the script of frame " + std::to_string(frame) + " of " + describe());
  }
}

void MovieClip::runAction(int frame) {
  auto it = scripts_.find(frame);
  if (it != scripts_.end()) {
    if (!it->second) return;  // removed
    // Run from a copy, because the script may replace or remove its own entry. It is noted in
    // ranInOpen_ before it runs, so attaching itself again from inside is recognised as the same.
    Script script = it->second;
    if (open_ && openFrame_ == frame) ranInOpen_ = script;
    invoke(script, frame);
    return;
  }
  if (const content::ClipDef* def = definition()) {
    auto a = def->actions.find(frame);
    if (a != def->actions.end()) runAuthored(a->second);
  }
}

void MovieClip::runAuthored(const content::FrameAction& action) {
  using Op = content::FrameAction::Op;
  switch (action.op) {
    case Op::Stop:
      stop();
      break;
    case Op::Play:
      play();
      break;
    case Op::GotoAndStop:
      if (action.label.empty())
        gotoAndStop(action.frame);
      else
        gotoAndStop(action.label);
      break;
    case Op::GotoAndPlay:
      if (action.label.empty())
        gotoAndPlay(action.frame);
      else
        gotoAndPlay(action.label);
      break;
    case Op::NextFrame:
      nextFrame();
      break;
    case Op::PrevFrame:
      prevFrame();
      break;
    case Op::Call: {
      bool known = false;
      try {
        known = callOperation(action.method);
      } catch (const std::exception& ex) {
        report("error in operation '" + action.method + "' of " + describe() + ": " + ex.what());
        // The operation exists but threw; without this the missing-operation message would be
        // logged as well.
        known = true;
      }
      if (!known)
        report(describe() + " has no operation '" + action.method + "' (called at frame " +
               std::to_string(current_) + ", line " + std::to_string(action.line) + ")");
      break;
    }
  }
}

bool MovieClip::callOperation(const std::string& name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) return false;
  // A copy, so that the operation may register a new function under its own name while it runs.
  auto fn = it->second;
  fn();
  return true;
}

void MovieClip::registerOperation(const std::string& name, std::function<void()> fn) {
  operations_[name] = std::move(fn);
}

void display_detail::bindLabels(MovieClip& timeline,
                                const std::function<MovieClip::Script(std::string_view)>& handlerFor) {
  for (const FrameLabel& label : timeline.labels()) {
    const std::string name = label.name + "Handler";
    MovieClip::Script script = handlerFor(name);
    if (!script) {
      log::debug("label '" + label.name + "' of " + timeline.describe() + " has no handler '" + name + "'");
      continue;
    }
    timeline.addFrameScript(label.frame, std::move(script));
  }
}

// ---- attached scripts ----

void MovieClip::addFrameScript(int frame, Script script) {
  if (frame < 1) {
    report("addFrameScript: frame " + std::to_string(frame) + " of " + describe());
    return;
  }
  if (!script) {
    removeFrameScript(frame);
    return;
  }
  scripts_[frame] = script;
  // The go-to has already reached this frame, so a script attached now would wait for the next
  // arrival; it is scheduled for closeArrival instead. If the go-to ran A, attaching A again
  // schedules nothing, while attaching B schedules B.
  if (open_ && frame == openFrame_ && current_ == frame) {
    bool same = (ranInOpen_ && script.sameAs(ranInOpen_)) || (scheduled_ && script.sameAs(scheduled_));
    if (!same) scheduled_ = script;
  }
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
  if (!fn) {
    removeFrameScript(frame);
    return;
  }
  addFrameScript(frame, Script::anonymous(std::move(fn)));
}

bool MovieClip::addFrameScript(const std::string& label, Script script) {
  auto f = frameOfLabel(label);
  if (!f) {
    report("addFrameScript: no label '" + label + "' in " + describe());
    return false;
  }
  addFrameScript(*f, std::move(script));
  return true;
}

bool MovieClip::addFrameScript(const std::string& label, std::function<void()> fn) {
  auto f = frameOfLabel(label);
  if (!f) {
    report("addFrameScript: no label '" + label + "' in " + describe());
    return false;
  }
  addFrameScript(*f, std::move(fn));
  return true;
}

void MovieClip::removeFrameScript(int frame) {
  // An empty entry, not an erased one: with no entry runAction would fall back to the authored
  // action.
  scripts_[frame] = Script();
  if (open_ && frame == openFrame_) scheduled_ = Script();
}

bool MovieClip::hasFrameAction(int frame) const {
  auto it = scripts_.find(frame);
  if (it != scripts_.end()) return static_cast<bool>(it->second);
  const content::ClipDef* def = definition();
  return def && def->actions.count(frame) != 0;
}

// ---- open arrivals ----

void MovieClip::openArrival(int frame) {
  // Without a stage of its own the clip uses the current one. Outside a dispatch there is no end
  // of dispatch to wait for, so no arrival is opened.
  Stage* s = stage() ? stage() : Stage::current();
  if (!s || !s->loop().inDispatch()) return;
  open_ = true;
  openFrame_ = frame;
  ranInOpen_ = Script();
  scheduled_ = Script();
  if (!openListed_) {
    openListed_ = true;
    s->listOpenArrival(*this);
  }
}

void MovieClip::closeArrival() {
  if (!open_) return;
  // State is cleared before the script runs, because a go-to inside the script may open a new
  // arrival that must survive.
  open_ = false;
  Script script = scheduled_;
  scheduled_ = Script();
  ranInOpen_ = Script();
  if (!script || current_ != openFrame_) return;
  auto it = scripts_.find(current_);
  // The scheduled script must still be the one attached: if B was scheduled and A took its place
  // afterwards, B does not run.
  if (it == scripts_.end() || !it->second || !it->second.sameAs(script)) return;
  std::shared_ptr<DisplayObject> keep = self();
  invoke(script, current_);
}

// ---- ticks ----

void MovieClip::advanceTick(std::uint64_t tick) {
  if (bornTick_ == tick || advancedTick_ == tick) return;
  // Recorded for a stopped clip too, so a second call in the same tick does not move one that has
  // started playing since.
  advancedTick_ = tick;
  if (!playing_ || total_ <= 1) return;
  std::shared_ptr<DisplayObject> keep = self();
  // Three frames run 1, 2, 3, 1. Calling arrive directly leaves playing_ as it is and opens no
  // arrival.
  arrive(current_ >= total_ ? 1 : current_ + 1);
}

}  // namespace rt

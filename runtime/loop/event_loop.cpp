/*
 * Runs timers, posted tasks and frames one at a time, in order of due time, on a clock that is
 * either real or stepped by the caller. Items live in a table while a heap of entries orders them;
 * the next frame is kept beside the heap and compared with its top. advance(), runDue() and
 * runOnce() lead to runUntil(), which alternates polling with runNext() until nothing is due by
 * its limit. Items belong to owners in a tree, and releasing an owner cancels the items of its
 * whole subtree. Timer builds repeating ticks on the same schedule and holds only a weak link to
 * the loop's lifetime.
 */
#include "runtime/core/log.h"
#include "runtime/loop/event_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <exception>
#include <iterator>
#include <limits>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace rt {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Task = EventLoop::Task;

constexpr OwnerId kRootOwner = 1;
constexpr double kMinPeriodMs = 1.0;
constexpr double kMaxFrameRate = 1000.0;
constexpr double kStartFrameRate = 24.0;

// NaN and negative delays become 0, which means due at once, though still run through the schedule
// and not inside the caller.
double oneShotDelay(double ms) { return (std::isnan(ms) || ms < 0) ? 0.0 : ms; }
// The floor of 1 ms keeps every repeat period positive. runNext() tells repeating items by period
// > 0, and a zero period would keep a virtual clock stuck at one instant.
double repeatPeriod(double ms) { return (std::isnan(ms) || ms < kMinPeriodMs) ? kMinPeriodMs : ms; }

// One occurrence in the schedule. Cancelled and rescheduled items leave stale
// entries behind; an entry is live while its item exists with the same seq.
struct HeapEntry {
  double due;
  std::uint64_t seq;
  std::uint64_t item;
};

// The standard heap functions put the largest element in front, so ordering by "runs later" brings
// the earliest there. Ties go to the lower seq: of two entries due at 5 with seq 3 and 7, seq 3
// runs first, which keeps posts in the order they were made.
struct RunsLater {
  bool operator()(const HeapEntry& a, const HeapEntry& b) const {
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
  }
};

// Handlers that may add and remove handlers (themselves included) while they
// run. A deque keeps every entry in place while others are appended, so the
// one running is never moved.
class HandlerList {
 public:
  std::uint64_t add(Task fn) {
    const std::uint64_t id = ++lastId_;
    entries_.push_back(Entry{id, std::move(fn), false});
    return id;
  }

  // During a run the entry is only marked, because its function may be the one executing; runAll()
  // drops it afterwards. An unknown or already removed id changes nothing.
  void remove(std::uint64_t id) {
    for (auto& e : entries_) {
      if (e.id == id && !e.removed) {
        e.removed = true;
        ++removed_;
        break;
      }
    }
    if (!running_) compact();
  }

  bool empty() const { return entries_.empty(); }

  // Runs each handler present at the start that is still present, through call.
  template <class Call>
  void runAll(Call&& call) {
    if (entries_.empty()) return;
    running_ = true;
    // The count is fixed up front, so a handler added during the pass first runs in the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      // The mark is read just before each call, so a handler removed by an earlier one in the same
      // pass is skipped.
      if (!entries_[i].removed) call(entries_[i].fn);
    }
    running_ = false;
    compact();
  }

  // The entries are swapped out first, so a handler whose destruction calls back into the list
  // finds it already empty.
  void clear() {
    std::deque<Entry> gone;
    gone.swap(entries_);
    removed_ = 0;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Task fn;
    bool removed;
  };

  void compact() {
    if (removed_ == 0) return;
    std::deque<Entry> gone;
    // The partition is stable because the remaining handlers must keep running in the order they
    // were added.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::move(keep, entries_.end(), std::back_inserter(gone));
    entries_.erase(keep, entries_.end());
    removed_ = 0;
    // The removed handlers are destroyed here, after the list is consistent.
  }

  std::deque<Entry> entries_;
  std::uint64_t lastId_ = 0;
  std::size_t removed_ = 0;
  bool running_ = false;
};

}  // namespace

struct EventLoop::Impl {
  struct Item {
    OwnerId owner;
    double due;
    // Matches the seq of the item's one live heap entry; giving the item a new seq turns its older
    // entry stale.
    std::uint64_t seq;
    double period;  // > 0 for repeating items
    // Shared so that a running task outlives the cancelling of its own item.
    std::shared_ptr<Task> task;
    TimerHandle handle;  // 0 for posted tasks and timer-object ticks
  };

  struct OwnerNode {
    OwnerId parent;
    std::vector<OwnerId> children;
    // Ids of the items to cancel on release; takeItem() keeps this set in step with the items
    // table.
    std::unordered_set<std::uint64_t> items;
  };

  explicit Impl(ClockMode m, double startEpochMs)
      : mode(m), start(SteadyClock::now()), epochBase(std::isfinite(startEpochMs) ? startEpochMs : 0.0) {
    owners.emplace(kRootOwner, OwnerNode{0, {}, {}});
    setRate(kStartFrameRate, true);
  }

  // ---- clocks ----
  double realNow() const {
    // Real time counts from the loop's construction on a steady clock, so changes to the system
    // time do not move due times.
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
  }
  double current() const { return mode == ClockMode::Virtual ? now : realNow(); }

  // ---- errors ----
  void report(const std::string& message) const {
    if (reporter) {
      reporter(message);
    } else {
      log::error("uncaught exception in a callback: " + message);
    }
  }

  // Keeps an exception thrown by a callback from unwinding through the loop, which would skip
  // steps such as the --depth in runDispatch().
  template <class F>
  void guarded(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      report(e.what());
    } catch (...) {
      report("unknown exception");
    }
  }

  void call(const Task& task) {
    if (task) guarded(task);
  }

  // ---- dispatch ----
  void endDispatch() {
    // Hooks run only once the outermost dispatch has ended. Raising depth around them means a
    // dispatch made by a hook counts as nested and does not start the hooks again.
    if (depth != 0 || hooks.empty()) return;
    ++depth;
    hooks.runAll([this](const Task& hook) { call(hook); });
    --depth;
  }

  void runDispatch(const Task& task) {
    ++depth;
    call(task);
    --depth;
    endDispatch();
  }

  void runFrame() {
    ++depth;
    inFrameHandler = true;
    call(frameHandler);
    inFrameHandler = false;
    // A handler set from inside the frame handler is installed only now; assigning it earlier
    // would destroy the function while it was still executing.
    if (pendingFrameHandler) {
      frameHandler = std::move(*pendingFrameHandler);
      pendingFrameHandler.reset();
    }
    --depth;
    endDispatch();
  }

  void poll() {
    pollers.runAll([this](const Task& poller) { call(poller); });
  }

  // ---- frames ----
  void setRate(double fps, bool force) {
    // Zero, negative and NaN rates leave the current rate alone; infinity passes this test and is
    // capped on the next line.
    if (!(fps > 0) || std::isnan(fps)) return;
    if (fps > kMaxFrameRate) fps = kMaxFrameRate;
    if (!force && fps == frameRate) return;
    frameRate = fps;
    framePeriod = 1000.0 / fps;
    // The period restarts from the present: a change to 25 fps at time 100 puts the next frame at
    // 140, wherever the old one was due.
    frameBase = current();
    framesSinceBase = 0;
    frameDue = frameBase + framePeriod;
    // Frames draw from the same sequence as items, so a frame and an item due at the same moment
    // run in the order they were scheduled.
    frameSeq = ++lastSeq;
  }

  // Schedules the next frame; frame times are counted from the last rate
  // change so that they do not drift over millions of frames.
  void scheduleNextFrame() {
    // At 25 fps from base 0 the first frame is due at 40; after it the count is 1 and the next is
    // due at (1 + 1) * 40 = 80.
    ++framesSinceBase;
    frameDue = frameBase + static_cast<double>(framesSinceBase + 1) * framePeriod;
    frameSeq = ++lastSeq;
    if (mode == ClockMode::Real) {
      const double t = realNow();
      // On the real clock missed frames are dropped, not replayed: with a 40 ms period, if the
      // next would be due at 80 but it is already 130, counting restarts at 130 and the next is
      // due at 170.
      if (frameDue <= t) {
        frameBase = t;
        framesSinceBase = 0;
        frameDue = t + framePeriod;
      }
    }
  }

  // ---- owners ----
  bool alive(OwnerId owner) const { return owners.count(owner) != 0; }

  // ---- items ----
  std::uint64_t schedule(OwnerId owner, double delay, double period, Task task, bool withHandle,
                         TimerHandle* handleOut) {
    if (handleOut) *handleOut = 0;
    auto o = owners.find(owner);
    // A released or unknown owner gets nothing: the task is dropped, the returned id is 0 and so
    // is the handle.
    if (o == owners.end()) return 0;
    const std::uint64_t id = ++lastItem;
    const std::uint64_t seq = ++lastSeq;
    const double due = current() + delay;
    TimerHandle handle = 0;
    if (withHandle) {
      // The handle counter may wrap, so 0, which means no handle, and handles still in use are
      // passed over.
      do {
        ++lastHandle;
      } while (lastHandle == 0 || handles.count(lastHandle) != 0);
      handle = lastHandle;
      handles.emplace(handle, id);
      if (handleOut) *handleOut = handle;
    }
    items.emplace(id, Item{owner, due, seq, period, std::make_shared<Task>(std::move(task)), handle});
    o->second.items.insert(id);
    pushEntry(HeapEntry{due, seq, id});
    return id;
  }

  void pushEntry(const HeapEntry& e) {
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), RunsLater{});
  }

  // Removes an item; returns its task so that the caller destroys it once the
  // maps are consistent again (a task's captures may call back into the loop).
  std::shared_ptr<Task> takeItem(std::uint64_t id, bool detachFromOwner = true) {
    auto it = items.find(id);
    if (it == items.end()) return nullptr;
    std::shared_ptr<Task> task = std::move(it->second.task);
    if (it->second.handle != 0) handles.erase(it->second.handle);
    if (detachFromOwner) {
      auto o = owners.find(it->second.owner);
      if (o != owners.end()) o->second.items.erase(id);
    }
    items.erase(it);
    // This may rebuild the heap, so a pointer obtained from top() must not be used after an item
    // is taken.
    maybeCompactHeap();
    return task;
  }

  void cancelItem(std::uint64_t id) {
    // Holding the task until the end of the function delays its destruction until takeItem() has
    // finished with the tables.
    std::shared_ptr<Task> gone = takeItem(id);
  }

  void maybeCompactHeap() {
    // Bounds the stale entries left by frequent cancelling: with 20 items the heap is rebuilt once
    // it holds more than 80 entries, while below 64 it is left alone. Filtering breaks the heap
    // order, hence the make_heap.
    if (heap.size() < 64 || heap.size() <= 4 * items.size()) return;
    std::erase_if(heap, [this](const HeapEntry& e) { return !live(e); });
    std::make_heap(heap.begin(), heap.end(), RunsLater{});
  }

  bool live(const HeapEntry& e) const {
    auto it = items.find(e.item);
    return it != items.end() && it->second.seq == e.seq;
  }

  // The earliest live entry, dropping stale ones on the way.
  const HeapEntry* top() {
    while (!heap.empty()) {
      if (live(heap.front())) return &heap.front();
      std::pop_heap(heap.begin(), heap.end(), RunsLater{});
      heap.pop_back();
    }
    return nullptr;
  }

  // Cancels everything below an owner and the owner itself, except that the root is emptied but
  // stays alive. Releasing an unknown or already released owner does nothing.
  void releaseSubtree(OwnerId owner) {
    if (owner == kRootOwner) {
      // Copied because each nested release erases its owner from the root's own list of children.
      const std::vector<OwnerId> children = owners[kRootOwner].children;
      for (OwnerId c : children) releaseSubtree(c);
      std::vector<std::shared_ptr<Task>> gone;
      const auto rootItems = std::move(owners[kRootOwner].items);
      owners[kRootOwner].items.clear();
      for (std::uint64_t id : rootItems) gone.push_back(takeItem(id, false));
      return;
    }
    auto it = owners.find(owner);
    if (it == owners.end()) return;
    auto parent = owners.find(it->second.parent);
    // Unlinked first, so that the parent keeps no id of a dead child.
    if (parent != owners.end()) std::erase(parent->second.children, owner);

    // The list grows while it is walked, so it ends up holding all descendants, with each parent
    // ahead of its children.
    std::vector<OwnerId> subtree{owner};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
      const auto& node = owners.at(subtree[i]);
      subtree.insert(subtree.end(), node.children.begin(), node.children.end());
    }
    // The tasks are kept here until the whole subtree is gone. Whatever their captures do on
    // destruction then finds these owners dead, and scheduling on them is refused.
    std::vector<std::shared_ptr<Task>> gone;
    for (OwnerId id : subtree) {
      auto node = owners.find(id);
      const auto nodeItems = std::move(node->second.items);
      owners.erase(node);
      for (std::uint64_t item : nodeItems) gone.push_back(takeItem(item, false));
    }
  }

  // ---- driving ----
  // Runs the earliest of the next frame and the next item when it is due by
  // limit. Returns false when nothing is.
  bool runNext(double limit) {
    // With no item left, e is null and the frame goes first. On equal due times the lower seq
    // decides, as between two items.
    const HeapEntry* e = top();
    const bool frameFirst =
        e == nullptr || frameDue < e->due || (frameDue == e->due && frameSeq < e->seq);
    if (frameFirst) {
      if (!(frameDue <= limit)) return false;
      // Quiet frames exist only on the virtual clock. The predicate is asked once for the whole
      // batch, and neither the frame handler nor the dispatch hooks run for it. At 25 fps with an
      // item due at 130, the frames at 40, 80 and 120 are counted in one call and the item runs in
      // the next.
      if (mode == ClockMode::Virtual && quietFrames && quietFrames()) {
        // Every frame before the next item, or up to the limit, is counted
        // as it would have run, in one go.
        auto before = [&] { return e == nullptr || frameDue < e->due || (frameDue == e->due && frameSeq < e->seq); };
        do {
          if (frameDue > now) now = frameDue;
          ++frames;
          scheduleNextFrame();
        } while (frameDue <= limit && before());
        return true;
      }
      if (mode == ClockMode::Virtual && frameDue > now) now = frameDue;
      ++frames;
      // The next frame is scheduled before the handler runs, so a rate change made by the handler
      // replaces that schedule and is not overwritten by it.
      scheduleNextFrame();
      runFrame();
      return true;
    }
    if (!(e->due <= limit)) return false;
    // Copied because popping the entry invalidates e.
    const HeapEntry entry = *e;
    std::pop_heap(heap.begin(), heap.end(), RunsLater{});
    heap.pop_back();
    // The virtual clock jumps to the due time, so a task reads its own due time as now; it never
    // moves back for an overdue item.
    if (mode == ClockMode::Virtual && entry.due > now) now = entry.due;

    Item& item = items.at(entry.item);
    std::shared_ptr<Task> task;
    if (item.period > 0) {
      task = item.task;
      // Counted from the due time, not from when the task ran, so repeats do not drift: a 10 ms
      // interval advanced by 35 ms runs at 10, 20 and 30.
      double next = entry.due + item.period;
      if (mode == ClockMode::Real) {
        const double t = realNow();
        // On the real clock repeats that are already past are skipped: if the one due at 10 runs
        // at 45, the next is due at 55 instead of 20.
        if (next <= t) next = t + item.period;
      }
      item.due = next;
      // A repeating item is put back before its task runs, so the task can cancel it like any
      // other. The new seq places it behind items already waiting for the same moment.
      item.seq = ++lastSeq;
      pushEntry(HeapEntry{item.due, item.seq, entry.item});
    } else {
      // A one-shot item leaves the tables before its task runs, so inside the task its handle is
      // no longer scheduled and clearing it does nothing.
      task = takeItem(entry.item);
    }
    // The local shared pointer keeps the function alive through the call, even if the task clears
    // itself or releases its owner.
    runDispatch(*task);
    return true;
  }

  // Polls before each step, so work posted by a poller competes with what is already scheduled.
  void runUntil(double limit) {
    for (;;) {
      poll();
      if (runNext(limit)) continue;
      if (mode == ClockMode::Virtual && now < limit) {
        // Once nothing is due, the virtual clock moves to the limit and the loop goes round again:
        // pollers see the final time, and what they post for that moment still runs.
        now = limit;
        continue;
      }
      break;
    }
  }

  // A callback that calls advance(), runDue() or runOnce() gets an immediate return, since nested
  // driving would run other tasks in the middle of its own. driving also covers pollers, which run
  // at depth 0.
  bool canDrive() const { return !driving && depth == 0; }

  struct DrivingScope {
    explicit DrivingScope(Impl& i) : impl(i) { impl.driving = true; }
    ~DrivingScope() { impl.driving = false; }
    Impl& impl;
  };

  ClockMode mode;
  SteadyClock::time_point start;
  double now = 0;        // the virtual clock
  double epochBase = 0;  // the virtual wall clock at now == 0
  std::string zone;

  std::unordered_map<OwnerId, OwnerNode> owners;
  OwnerId lastOwner = kRootOwner;

  std::unordered_map<std::uint64_t, Item> items;
  std::unordered_map<TimerHandle, std::uint64_t> handles;
  std::vector<HeapEntry> heap;
  std::uint64_t lastItem = 0;
  std::uint64_t lastSeq = 0;
  TimerHandle lastHandle = 0;

  double frameRate = 0;
  double framePeriod = 0;
  double frameBase = 0;
  std::uint64_t framesSinceBase = 0;
  double frameDue = 0;
  std::uint64_t frameSeq = 0;
  std::uint64_t frames = 0;
  Task frameHandler;
  std::optional<Task> pendingFrameHandler;
  std::function<bool()> quietFrames;
  bool inFrameHandler = false;

  // Number of dispatches, frames and hook passes now open; above 0 the loop cannot be driven.
  int depth = 0;
  bool driving = false;
  HandlerList hooks;
  HandlerList pollers;
  std::function<void(const std::string&)> reporter;
  bool quit = false;

  // Timer objects hold a weak reference to this to know whether the loop is
  // still there.
  std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
};

// ---------------------------------------------------------------- EventLoop

EventLoop::EventLoop(ClockMode mode, double startEpochMs) : impl_(std::make_unique<Impl>(mode, startEpochMs)) {}

EventLoop::~EventLoop() {
  // Dropped first: from here on State::impl() gives null, so a Timer destroyed together with a
  // task's captures leaves the loop alone.
  impl_->lifeToken.reset();
  // Tasks are destroyed after the loop's tables are empty, so that anything
  // their captures do on destruction finds nothing scheduled.
  auto items = std::move(impl_->items);
  impl_->items.clear();
  impl_->handles.clear();
  impl_->heap.clear();
  impl_->owners.clear();
  impl_->hooks.clear();
  impl_->pollers.clear();
  items.clear();
  Task handler = std::move(impl_->frameHandler);
}

ClockMode EventLoop::mode() const { return impl_->mode; }

double EventLoop::nowMs() const { return impl_->current(); }

std::int32_t EventLoop::getTimer() const {
  const double ms = std::floor(impl_->current());
  // Written as a negated comparison so that NaN also gives 0.
  if (!(ms >= 0)) return 0;
  // Past 2^31 ms (24.8 days) the reading wraps as a 32-bit counter does.
  const auto whole = static_cast<std::uint64_t>(std::min(ms, 1.8e19));
  // Keeps the low 32 bits and reads them as signed: 2147483648 ms gives -2147483648, and
  // 4294967296 ms gives 0.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
}

double EventLoop::epochMs() const {
  if (impl_->mode == ClockMode::Real) {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
  return impl_->epochBase + impl_->now;
}

void EventLoop::setEpochMs(double epochMs) {
  if (impl_->mode != ClockMode::Virtual || !std::isfinite(epochMs)) return;
  // The base is set back by the time already elapsed: setting 10000 at now = 500 stores 9500, and
  // 250 ms later epochMs() gives 10250. Timers and frames are not affected.
  impl_->epochBase = epochMs - impl_->now;
}

void EventLoop::setTimeZone(const std::string& zone) { impl_->zone = zone; }
const std::string& EventLoop::timeZone() const { return impl_->zone; }
LocalDateTime EventLoop::localDateTime() const { return localDateTimeAt(epochMs(), impl_->zone); }
LocalDateTime EventLoop::localDateTime(double epochMs) const { return localDateTimeAt(epochMs, impl_->zone); }

OwnerId EventLoop::rootOwner() const { return kRootOwner; }

OwnerId EventLoop::createOwner(OwnerId parent) {
  // Ids are never reused, so an id kept after its release cannot come to mean a newer owner.
  const OwnerId id = ++impl_->lastOwner;
  auto p = impl_->owners.find(parent);
  if (p == impl_->owners.end()) return id;  // never registered: released from the start
  p->second.children.push_back(id);
  impl_->owners.emplace(id, Impl::OwnerNode{parent, {}, {}});
  return id;
}

void EventLoop::releaseOwner(OwnerId owner) { impl_->releaseSubtree(owner); }

bool EventLoop::ownerAlive(OwnerId owner) const { return impl_->alive(owner); }

TimerHandle EventLoop::setTimeout(OwnerId owner, double delayMs, Task task) {
  TimerHandle h = 0;
  impl_->schedule(owner, oneShotDelay(delayMs), 0, std::move(task), true, &h);
  return h;
}

void EventLoop::clearTimeout(TimerHandle handle) {
  auto it = impl_->handles.find(handle);
  // The handle 0 and those already run or cancelled are not in the table, so clearing them has no
  // effect.
  if (it != impl_->handles.end()) impl_->cancelItem(it->second);
}

TimerHandle EventLoop::setInterval(OwnerId owner, double delayMs, Task task) {
  TimerHandle h = 0;
  const double period = repeatPeriod(delayMs);
  impl_->schedule(owner, period, period, std::move(task), true, &h);
  return h;
}

// Timeouts and intervals share one handle table, so either clear function cancels either kind.
void EventLoop::clearInterval(TimerHandle handle) { clearTimeout(handle); }

// Due at the current time but never run inside this call; it takes its turn behind items already
// due.
void EventLoop::post(OwnerId owner, Task task) { impl_->schedule(owner, 0, 0, std::move(task), false, nullptr); }

bool EventLoop::isScheduled(TimerHandle handle) const { return handle != 0 && impl_->handles.count(handle) != 0; }

void EventLoop::setFrameRate(double fps) { impl_->setRate(fps, false); }
double EventLoop::frameRate() const { return impl_->frameRate; }

void EventLoop::setFrameHandler(Task handler) {
  if (impl_->inFrameHandler) {
    impl_->pendingFrameHandler = std::move(handler);
  } else {
    impl_->frameHandler = std::move(handler);
  }
}

std::uint64_t EventLoop::frameCount() const { return impl_->frames; }
void EventLoop::setQuietFrames(std::function<bool()> quiet) { impl_->quietFrames = std::move(quiet); }
double EventLoop::nextFrameDueMs() const { return impl_->frameDue; }

void EventLoop::dispatch(const Task& task) { impl_->runDispatch(task); }
bool EventLoop::inDispatch() const { return impl_->depth > 0; }

std::uint64_t EventLoop::addDispatchEndHook(Task hook) { return impl_->hooks.add(std::move(hook)); }
void EventLoop::removeDispatchEndHook(std::uint64_t id) { impl_->hooks.remove(id); }
std::uint64_t EventLoop::addPoller(Task poller) { return impl_->pollers.add(std::move(poller)); }
void EventLoop::removePoller(std::uint64_t id) { impl_->pollers.remove(id); }

// On the real clock ms is ignored and only what is already due runs. On the virtual clock NaN,
// infinite and negative steps count as 0, which still polls and runs whatever is due now.
void EventLoop::advance(double ms) {
  Impl& L = *impl_;
  if (!L.canDrive()) return;
  if (L.mode == ClockMode::Real) {
    runDue();
    return;
  }
  if (!std::isfinite(ms) || ms < 0) ms = 0;
  Impl::DrivingScope scope(L);
  L.runUntil(L.now + ms);
}

void EventLoop::runDue() {
  Impl& L = *impl_;
  if (!L.canDrive()) return;
  Impl::DrivingScope scope(L);
  // The limit is read once, so on the real clock work that falls due while tasks are running waits
  // for the next call.
  L.runUntil(L.current());
}

void EventLoop::runOnce(double maxWaitMs) {
  Impl& L = *impl_;
  if (!L.canDrive()) return;
  if (!(maxWaitMs > 0)) maxWaitMs = 0;
  {
    Impl::DrivingScope scope(L);
    // Polled before the wait is worked out, so work a poller posts shortens it. The scope closes
    // straight after, because runDue() below would otherwise refuse to drive.
    L.poll();
  }
  double next = L.frameDue;
  if (const HeapEntry* e = L.top(); e != nullptr && e->due < next) next = e->due;
  const double from = L.current();
  // With the clock at 10, a frame due at 40 and an item at 25, the wait is 15, or 5 if maxWaitMs
  // is 5. Overdue work gives a negative difference, clamped to 0.
  const double wait = std::clamp(next - from, 0.0, maxWaitMs);
  if (L.mode == ClockMode::Real) {
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
    runDue();
    return;
  }
  Impl::DrivingScope scope(L);
  L.runUntil(from + wait);
}

// Covers items only; the next frame is reported by nextFrameDueMs().
std::optional<double> EventLoop::nextDueMs() const {
  if (const HeapEntry* e = impl_->top()) return e->due;
  return std::nullopt;
}

std::size_t EventLoop::pendingCount() const { return impl_->items.size(); }

// Only sets a flag: driving goes on until the caller looks at quitRequested().
void EventLoop::requestQuit() { impl_->quit = true; }
bool EventLoop::quitRequested() const { return impl_->quit; }

void EventLoop::setErrorReporter(std::function<void(const std::string&)> reporter) {
  impl_->reporter = std::move(reporter);
}

// ---------------------------------------------------------------- Timer

struct Timer::State {
  Timer* self = nullptr;  // null once the Timer is destroyed
  EventLoop* loop = nullptr;
  std::weak_ptr<int> loopLife;
  OwnerId owner = 0;
  double delay = kMinPeriodMs;
  int repeat = 0;
  int count = 0;
  std::uint64_t item = 0;  // the scheduled tick, 0 when stopped
  std::vector<Listener> listeners;
  std::vector<Listener> completeListeners;

  // The token is checked before loop is touched, because a Timer may outlive its loop.
  EventLoop::Impl* impl() const { return loopLife.expired() ? nullptr : loop->impl_.get(); }

  // Looks the item up in the loop's table because releasing the owner cancels it there without
  // clearing the id kept here.
  bool scheduled() const {
    EventLoop::Impl* L = impl();
    return item != 0 && L != nullptr && L->items.count(item) != 0;
  }

  void cancel() {
    if (EventLoop::Impl* L = impl(); L != nullptr && item != 0) L->cancelItem(item);
    item = 0;
  }

  static void addTo(std::vector<Listener>& list, const Listener& l) {
    // Adding the same listener twice keeps one entry, in its first position.
    for (const auto& existing : list) {
      if (existing.sameAs(l)) return;
    }
    list.push_back(l);
  }

  static void removeFrom(std::vector<Listener>& list, const Listener& l) {
    std::erase_if(list, [&](const Listener& existing) { return existing.sameAs(l); });
  }

  // One tick, run as the dispatch of the scheduled item.
  static void tick(const std::shared_ptr<State>& s) {
    EventLoop::Impl* L = s->impl();
    if (L == nullptr || s->self == nullptr) return;
    ++s->count;
    const bool last = s->repeat > 0 && s->count >= s->repeat;
    // Cancelled before the listeners run, so during the last tick running() is already false and a
    // listener can reset() and start() again without this tick stopping the new run.
    if (last) s->cancel();

    // Checked before each listener, since the one before may have destroyed the Timer or released
    // its owner.
    auto goesOn = [&] { return s->self != nullptr && L->alive(s->owner); };
    // A copy, so listeners may add or remove others during the tick; such changes take effect from
    // the next one.
    const std::vector<Listener> now = s->listeners;
    for (const auto& l : now) {
      if (!goesOn()) return;
      L->guarded([&] { l(*s->self); });
    }
    // Checked again because a listener may have called reset() or raised the repeat count, in
    // which case the run is not complete and the complete listeners stay silent.
    if (!last || s->repeat <= 0 || s->count < s->repeat) return;
    const std::vector<Listener> complete = s->completeListeners;
    for (const auto& l : complete) {
      if (!goesOn()) return;
      L->guarded([&] { l(*s->self); });
    }
  }

  void schedule() {
    EventLoop::Impl* L = impl();
    if (L == nullptr) return;
    // A strong pointer here would keep the state alive through a task that the loop itself holds.
    std::weak_ptr<State> weak = self->state_;
    item = L->schedule(
        owner, delay, delay,
        [weak] {
          if (auto s = weak.lock()) tick(s);
        },
        false, nullptr);
  }
};

Timer::Timer(EventLoop& loop, OwnerId owner, double delayMs, int repeatCount) : state_(std::make_shared<State>()) {
  state_->self = this;
  state_->loop = &loop;
  state_->loopLife = loop.impl_->lifeToken;
  state_->owner = owner;
  state_->delay = repeatPeriod(delayMs);
  // Zero, also used for negative counts, means repeating without end.
  state_->repeat = std::max(0, repeatCount);
}

Timer::~Timer() {
  // Cancelled while the state is still whole; clearing self then tells a tick in progress to stop.
  state_->cancel();
  state_->self = nullptr;
}

void Timer::addListener(const Listener& listener) { State::addTo(state_->listeners, listener); }
void Timer::removeListener(const Listener& listener) { State::removeFrom(state_->listeners, listener); }
bool Timer::hasListener(const Listener& listener) const {
  return std::any_of(state_->listeners.begin(), state_->listeners.end(),
                     [&](const Listener& existing) { return existing.sameAs(listener); });
}
void Timer::addCompleteListener(const Listener& listener) { State::addTo(state_->completeListeners, listener); }
void Timer::removeCompleteListener(const Listener& listener) {
  State::removeFrom(state_->completeListeners, listener);
}

void Timer::start() {
  State& s = *state_;
  // Starting a running timer does not restart its current period.
  if (s.scheduled()) return;
  // A finished timer needs reset() or a larger repeat count before it can start again.
  if (s.repeat > 0 && s.count >= s.repeat) return;
  EventLoop::Impl* L = s.impl();
  if (L == nullptr || !L->alive(s.owner)) return;
  s.schedule();
}

// Keeps the count, so a later start() goes on towards the same total but waits a full delay again.
void Timer::stop() { state_->cancel(); }

void Timer::reset() {
  state_->cancel();
  state_->count = 0;
}

bool Timer::running() const { return state_->scheduled(); }
int Timer::currentCount() const { return state_->count; }
int Timer::repeatCount() const { return state_->repeat; }

void Timer::setRepeatCount(int count) {
  State& s = *state_;
  s.repeat = std::max(0, count);
  // Lowering the count to or below the ticks already made stops the timer without calling the
  // complete listeners: after 3 ticks, a count of 2 ends it.
  if (s.repeat > 0 && s.count >= s.repeat) s.cancel();
}

double Timer::delay() const { return state_->delay; }

void Timer::setDelay(double delayMs) {
  State& s = *state_;
  s.delay = repeatPeriod(delayMs);
  // A running timer begins a full new period from now: changing 100 to 50 when 80 ms have passed
  // puts the next tick 50 ms away. The tick count is kept.
  if (s.scheduled()) {
    s.cancel();
    s.schedule();
  }
}

}  // namespace rt

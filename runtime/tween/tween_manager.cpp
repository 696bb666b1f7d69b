/*
 * Moves numeric properties of display objects along easing curves, one step per frame. to() files
 * a record in tweens_ and, unless it is delayed, start() reads its start values and strips the
 * same properties from older tweens. step() works on a snapshot of that list: it starts delayed
 * tweens that are due, then writes values and runs callbacks. Removal has two stages, a dead mark
 * set at once and prune() erasing marked records outside a step, so callbacks may change the list
 * freely. The alive_ flag tells a step when a callback has destroyed the manager.
 */
#include "runtime/tween/tween_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/display/event.h"
#include "runtime/loop/event_loop.h"

namespace rt {

namespace {

// Set by each constructor and cleared only by the manager it names. Destroying the newest leaves
// null, not the manager made before it.
TweenManager* g_current = nullptr;

// Clock times this close count as equal, so that a frame that lands on a
// tween's end in exact arithmetic is not missed by rounding.
constexpr double kTimeSlackMs = 1e-6;

// Properties that cannot be animated by two tweens at once share a slot.
int slotOf(TweenProperty p) {
  // The slot numbers index the six-entry array in start(), so a new slot needs a larger array
  // there.
  switch (p) {
    case TweenProperty::X:
      return 0;
    case TweenProperty::Y:
      return 1;
    case TweenProperty::Width:
    case TweenProperty::ScaleX:
      return 2;
    case TweenProperty::Height:
    case TweenProperty::ScaleY:
      return 3;
    case TweenProperty::Alpha:
      return 4;
    case TweenProperty::Rotation:
      return 5;
  }
  return 0;
}

double read(const DisplayObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::X:
      return o.x();
    case TweenProperty::Y:
      return o.y();
    case TweenProperty::Width:
      return o.width();
    case TweenProperty::Height:
      return o.height();
    case TweenProperty::ScaleX:
      return o.scaleX();
    case TweenProperty::ScaleY:
      return o.scaleY();
    case TweenProperty::Alpha:
      return o.alpha();
    case TweenProperty::Rotation:
      return o.rotation();
  }
  return 0;
}

void write(DisplayObject& o, TweenProperty p, double v) {
  switch (p) {
    case TweenProperty::X:
      o.setX(v);
      break;
    case TweenProperty::Y:
      o.setY(v);
      break;
    case TweenProperty::Width:
      o.setWidth(v);
      break;
    case TweenProperty::Height:
      o.setHeight(v);
      break;
    case TweenProperty::ScaleX:
      o.setScaleX(v);
      break;
    case TweenProperty::ScaleY:
      o.setScaleY(v);
      break;
    case TweenProperty::Alpha:
      o.setAlpha(v);
      break;
    case TweenProperty::Rotation:
      o.setRotation(v);
      break;
  }
}

// Seconds to milliseconds; negative and NaN count as 0, infinity stays (never due).
double toMs(double seconds) { return seconds > 0 ? seconds * 1000.0 : 0.0; }

}  // namespace

struct TweenManager::Tween {
  struct Track {
    TweenProperty property;
    double from = 0;
    double to = 0;
  };

  TweenId id = 0;
  std::weak_ptr<DisplayObject> target;
  OwnerId owner = 0;
  double startMs = 0;  // end of the delay
  double durationMs = 0;
  Ease ease = Ease::Decelerate;
  // In the order they are written: scales before sizes, so that a size given
  // together with its scale wins.
  std::vector<Track> tracks;
  // Tells a plain delay, which never had tracks and must still complete, from a tween that lost
  // its last track to a newer one.
  bool hadTracks = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::uint64_t bornFrame = 0;
  bool started = false;
  bool dead = false;
};

TweenManager::TweenManager(EventLoop& loop) : loop_(loop), alive_(std::make_shared<bool>(true)) {
  ticker_ = std::make_shared<DisplayObject>();
  ticker_->setClassName("TweenTicker");
  g_current = this;
}

void TweenManager::listen(bool on) {
  if (on == listening_ || !ticker_) return;
  listening_ = on;
  const auto onFrame = DisplayObject::Listener::keyed(this, "tween-step", [this](Event&) {
    // Broadcasts reach every listener, whichever loop's stage sent them.
    if (loop_.frameCount() == lastFrame_) return;
    // Noted before stepping, so that another broadcast within the same frame, even one sent from a
    // callback, does not step again.
    lastFrame_ = loop_.frameCount();
    step();
  });
  if (on)
    ticker_->addEventListener(events::enterFrame, onFrame);
  else
    ticker_->removeEventListener(events::enterFrame, onFrame);
}

TweenManager::~TweenManager() {
  *alive_ = false;
  // The flag above is cleared first, for a step that may still be on the stack below this
  // destructor.
  ticker_.reset();
  if (g_current == this) g_current = nullptr;
}

TweenManager* TweenManager::current() { return g_current; }

TweenId TweenManager::to(DisplayObject& target, double seconds, TweenVars vars) {
  return to(target.weak_from_this().lock(), seconds, std::move(vars));
}

TweenId TweenManager::to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars) {
  if (!target) return 0;
  OwnerId owner = vars.owner ? vars.owner : target->owner(loop_);
  if (!loop_.ownerAlive(owner)) return 0;

  auto t = std::make_shared<Tween>();
  t->id = nextId_++;
  t->target = target;
  t->owner = owner;
  t->startMs = loop_.nowMs() + toMs(vars.delay);
  t->durationMs = toMs(seconds);
  t->ease = vars.ease;
  t->onComplete = std::move(vars.onComplete);
  t->onUpdate = std::move(vars.onUpdate);
  t->bornFrame = loop_.frameCount();

  const std::pair<TweenProperty, const std::optional<double>*> given[] = {
      {TweenProperty::ScaleX, &vars.scaleX},
      {TweenProperty::ScaleY, &vars.scaleY},
      {TweenProperty::Width, &vars.width},
      {TweenProperty::Height, &vars.height},
      {TweenProperty::X, &vars.x},
      {TweenProperty::Y, &vars.y},
      {TweenProperty::Rotation, &vars.rotation},
      {TweenProperty::Alpha, &vars.alpha},
  };
  // The start value 0 is a placeholder until start() reads the target. If no end value is finite,
  // the tween has no tracks and acts as a plain delay.
  for (const auto& [property, value] : given)
    if (value->has_value() && std::isfinite(**value)) t->tracks.push_back(Tween::Track{property, 0, **value});
  t->hadTracks = !t->tracks.empty();

  // Must come before start(), which walks the list up to this tween's own entry to find the older
  // ones.
  tweens_.push_back(t);
  listen(true);
  // Written as a negation so that a NaN delay starts at once too.
  if (!(vars.delay > 0)) start(*t);
  return t->id;
}

void TweenManager::start(Tween& t) {
  t.started = true;
  auto target = t.target.lock();
  if (!target) return;
  for (auto& track : t.tracks) track.from = read(*target, track.property);

  std::array<bool, 6> taken{};
  for (const auto& track : t.tracks) taken[slotOf(track.property)] = true;
  for (const auto& other : tweens_) {
    if (other.get() == &t) break;  // only tweens made before this one
    if (other->dead || other->tracks.empty()) continue;
    if (other->target.lock() != target) continue;
    auto& tr = other->tracks;
    tr.erase(std::remove_if(tr.begin(), tr.end(), [&](const Tween::Track& k) { return taken[slotOf(k.property)]; }),
             tr.end());
    // Only marked, as the list is being walked here. Example: an older tween of x and y meets a
    // new one of x and goes on with y alone; an older one of x only ends here without its
    // completion.
    if (tr.empty() && other->hadTracks) other->dead = true;
  }
}

// Also marks the tween dead when its target or owner is gone, so prune() can erase it later.
bool TweenManager::usable(Tween& t) const {
  if (t.dead) return false;
  if (t.target.expired() || !loop_.ownerAlive(t.owner)) {
    t.dead = true;
    return false;
  }
  return true;
}

void TweenManager::apply(Tween& t, double progress, bool end) {
  auto target = t.target.lock();
  if (!target) return;
  const double k = end ? 1.0 : ease(t.ease, progress);
  for (const auto& track : t.tracks) {
    // The last step writes the end value itself, free of rounding. Before that, from 100 to 300
    // with k = 0.25 gives 150.
    const double v = end ? track.to : track.from + (track.to - track.from) * k;
    write(*target, track.property, v);
  }
}

bool TweenManager::runCallback(const std::function<void()>& fn) {
  if (!fn) return true;
  // A weak reference on the stack outlives the manager. If fn destroys the manager, no member may
  // be touched afterwards, and the false result tells step() to return at once.
  std::weak_ptr<bool> alive = alive_;
  loop_.dispatch(fn);
  auto still = alive.lock();
  return still && *still;
}

void TweenManager::tick() {
  if (loop_.inDispatch()) {
    step();
    return;
  }
  loop_.dispatch([this] { step(); });
}

void TweenManager::step() {
  if (stepping_) return;
  stepping_ = true;
  const double now = loop_.nowMs();
  const std::uint64_t frame = loop_.frameCount();
  // Copying the shared pointers keeps each tween alive through its callbacks and leaves the loops
  // valid when a callback adds to tweens_.
  const auto snapshot = tweens_;

  // Delayed tweens whose time has come start first, in the order they were
  // made, so that they have taken their properties before anything moves.
  for (const auto& t : snapshot) {
    if (!usable(*t) || t->bornFrame == frame) continue;
    if (!t->started && now + kTimeSlackMs >= t->startMs) start(*t);
  }

  for (const auto& t : snapshot) {
    if (!usable(*t) || !t->started || t->bornFrame == frame) continue;
    // Counted from the planned start, not from the step that noticed it: a delay ending at 1000
    // and first seen at 1016 has already run 16 ms.
    const double elapsed = now - t->startMs;
    const bool end = elapsed + kTimeSlackMs >= t->durationMs;
    // The test avoids dividing by a zero duration. The clamp keeps the small negative elapsed time
    // that the slack allows out of the easing.
    const double progress = t->durationMs > 0 ? std::clamp(elapsed / t->durationMs, 0.0, 1.0) : 1.0;
    apply(*t, progress, end);
    if (!runCallback(t->onUpdate)) return;  // the manager is gone
    // The update callback may have killed this tween or released its owner; then the completion
    // must not run.
    if (!end || !usable(*t)) continue;
    // Marked before the completion runs, so inside it the tween no longer counts as active and
    // cannot be killed.
    t->dead = true;
    if (!runCallback(t->onComplete)) return;
  }

  // Reset first, since prune() does nothing while a step runs.
  stepping_ = false;
  prune();
}

void TweenManager::prune() {
  if (stepping_) return;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->dead; }), tweens_.end());
  // Removing the last tween also stops listening for frames; the next to() starts it again.
  if (tweens_.empty()) listen(false);
}

// Dead tweens count as absent even while still listed. The pointer is good only until the list is
// next pruned.
TweenManager::Tween* TweenManager::find(TweenId id) const {
  for (const auto& t : tweens_)
    if (t->id == id && !t->dead) return t.get();
  return nullptr;
}

bool TweenManager::kill(TweenId id) {
  Tween* t = find(id);
  if (!t) return false;
  t->dead = true;
  prune();
  return true;
}

std::size_t TweenManager::killTweensOf(const DisplayObject* target) {
  if (!target) return 0;
  std::size_t n = 0;
  for (const auto& t : tweens_) {
    if (t->dead) continue;
    auto o = t->target.lock();
    // Only addresses are compared, so target is never followed. An expired target locks to null,
    // which cannot match the non-null argument.
    if (o.get() == target) {
      t->dead = true;
      ++n;
    }
  }
  prune();
  return n;
}

std::size_t TweenManager::killAll() {
  std::size_t n = 0;
  for (const auto& t : tweens_)
    if (!t->dead) {
      t->dead = true;
      ++n;
    }
  prune();
  return n;
}

bool TweenManager::active(TweenId id) const {
  Tween* t = find(id);
  return t && !t->target.expired() && loop_.ownerAlive(t->owner);
}

bool TweenManager::isTweening(const DisplayObject* target) const {
  if (!target) return false;
  for (const auto& t : tweens_) {
    if (t->dead || !loop_.ownerAlive(t->owner)) continue;
    if (t->target.lock().get() == target) return true;
  }
  return false;
}

// Compares the exact property, not its slot: a tween of Width does not count as animating ScaleX.
bool TweenManager::animates(const DisplayObject* target, TweenProperty property) const {
  if (!target) return false;
  for (const auto& t : tweens_) {
    if (t->dead || !loop_.ownerAlive(t->owner) || t->target.lock().get() != target) continue;
    for (const auto& track : t->tracks)
      if (track.property == property) return true;
  }
  return false;
}

// Skips dead entries, since start() can leave some in the list until the next prune.
std::size_t TweenManager::count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; }));
}

}  // namespace rt

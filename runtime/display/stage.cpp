/*
 * Runs the frames of a display tree, routes input into it and works out which stage areas must be
 * redrawn. The constructor hooks doTick to the loop's frames and closeOpenArrivals to the end of
 * each dispatch, so arrivals listed during a dispatch are closed as it ends. Pointer presses,
 * releases and moves store pointer_, move the drag, then let pick find the target. For damage,
 * present and collect keep each object's last shown bounds in presented_, and takeDamage reports
 * old and new areas together with those of removed objects.
 */
#include "runtime/display/stage.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/detail.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"

namespace rt {

namespace {

Stage* g_current = nullptr;

// The drawn content at p (own space), skipping what is invisible.
bool visibleDrawn(const DisplayObject& o, Point p) {
  // The order of the tests does not matter, since only a yes or no is wanted. The caller has
  // already checked that o itself is visible.
  if (o.hitContent(p.x, p.y)) return true;
  if (const auto* kids = o.childList()) {
    for (const auto& c : *kids) {
      if (!c->visible()) continue;
      auto inv = c->matrix().inverted();
      if (inv && visibleDrawn(*c, inv->apply(p))) return true;
    }
  }
  return false;
}

// What a press at p (in the parent's space of o) meets in o's subtree.
struct Hit {
  // Content means that something drawn was met which takes no input itself, leaving the nearest
  // container to claim it. None also covers an interactive leaf with mouseEnabled off, so the
  // search goes on below it.
  enum Kind { None, Content, Target };
  Kind kind = None;
  DisplayObject* target = nullptr;
};

Hit pick(const DisplayObject& o, Point parentPoint) {
  if (!o.visible()) return {};
  auto inv = o.matrix().inverted();
  // A matrix without an inverse, such as one with zero scale, flattens the object to no area.
  if (!inv) return {};
  Point p = inv->apply(parentPoint);
  auto* self = const_cast<DisplayObject*>(&o);
  if (const auto* kids = o.childList()) {
    const auto& c = static_cast<const Container&>(o);
    // The clip is in the container's own space and is tested first, so it cuts off the children as
    // well.
    if (const auto& clip = c.clipRect(); clip && !clip->contains(p.x, p.y)) return {};
    if (!c.mouseChildren()) {
      if (visibleDrawn(o, p)) return c.mouseEnabled() ? Hit{Hit::Target, self} : Hit{};
      return {};
    }
    // Later children lie on top, so the search runs from the back of the list.
    for (auto it = kids->rbegin(); it != kids->rend(); ++it) {
      Hit h = pick(**it, p);
      if (h.kind == Hit::Target) return h;
      // Drawn content of a child that is no target itself belongs to this
      // container; a container that takes no input lets it through.
      if (h.kind == Hit::Content && c.mouseEnabled()) return Hit{Hit::Target, self};
    }
    // The container's own content lies beneath its children and is tried last.
    if (o.hitContent(p.x, p.y) && c.mouseEnabled()) return Hit{Hit::Target, self};
    return {};
  }
  if (!o.hitContent(p.x, p.y)) return {};
  if (!o.interactive()) return Hit{Hit::Content, nullptr};
  return o.mouseEnabled() ? Hit{Hit::Target, self} : Hit{};
}

void advanceTree(DisplayObject& o, std::uint64_t tick) {
  if (auto* clip = dynamic_cast<MovieClip*>(&o)) clip->advanceTick(tick);
  const auto* kids = o.childList();
  if (!kids || kids->empty()) return;
  // Advancing a clip can change this list, so the walk uses a copy. It is taken after the clip
  // itself has advanced, and the parent check below skips children that have since left.
  DisplayObject::ChildList snapshot = *kids;
  for (const auto& c : snapshot)
    if (c->parent() == &o) advanceTree(*c, tick);
}

}  // namespace

Stage::Stage(EventLoop& loop) : loop_(loop) {
  setClassName("Stage");
  g_current = this;
  display_detail::bindLoop(&loop_, true);
  boundLoop_ = &loop_;
  loop_.setFrameHandler([this] { doTick(); });
  hookId_ = loop_.addDispatchEndHook([this] { closeOpenArrivals(); });
}

// Both callbacks capture this, so they must be unhooked while the loop still exists. A newer stage
// may already be the current one and is then left in place.
Stage::~Stage() {
  loop_.setFrameHandler(EventLoop::Task());
  loop_.removeDispatchEndHook(hookId_);
  if (g_current == this) g_current = nullptr;
}

Stage* Stage::current() { return g_current; }

void Stage::setMainTimeline(std::shared_ptr<DisplayObject> timeline) {
  if (!timeline) return;
  main_ = timeline;
  addChildAt(std::move(timeline), 0);
}

std::uint64_t Stage::tickCount() const { return ticks_; }

void Stage::tick() {
  if (loop_.inDispatch())
    doTick();
  else
    loop_.dispatch([this] { doTick(); });
}

void Stage::doTick() {
  // The serial handed to the clips comes from a counter outside the stage, while ticks_ counts
  // this stage's frames alone.
  std::uint64_t tick = ++display_detail::tickSerial();
  ++ticks_;
  // Sent before clipsMove is asked, so that check sees whatever the listeners started or stopped.
  // It goes out even when no clip plays.
  DisplayObject::broadcast(events::enterFrame);
  // Only playing clips advance: while none on this stage plays, a tick walks
  // nothing (a level's play screen standing still costs next to nothing).
  if (!clipsMove()) return;
  ++walks_;
  advanceTree(*this, tick);
}

bool Stage::clipsMove() const {
  // The list can hold clips that are not on this stage; those do not cause a walk.
  for (const MovieClip* clip : display_detail::movingClips())
    if (clip->stage() == this) return true;
  return false;
}

std::uint64_t Stage::walkCount() const { return walks_; }

std::shared_ptr<DisplayObject> Stage::targetAt(double x, double y) {
  Hit h = pick(*this, Point{x, y});
  if (h.kind == Hit::Target && h.target) return h.target->self();
  return self();
}

// The event's position is read from pointer_, so callers must store the new point first.
void Stage::deliverPointer(const std::shared_ptr<DisplayObject>& target, const char* type) {
  Event e(type, true);
  e.pointer_ = true;
  e.stageX = pointer_.x;
  e.stageY = pointer_.y;
  target->dispatchEvent(e);
}

void Stage::pointerDown(double x, double y) {
  loop_.dispatch([&] {
    pointer_ = Point{x, y};
    // The drag moves before the target is picked, so the dragged object is tested at its new
    // place.
    updateDrag();
    if (!inputEnabled_) {
      // Forgetting the target here means that a press made while input is off cannot turn into a
      // click later.
      pressTarget_.reset();
      return;
    }
    auto target = targetAt(x, y);
    pressTarget_ = target;
    deliverPointer(target, events::press);
  });
}

void Stage::pointerUp(double x, double y) {
  loop_.dispatch([&] {
    pointer_ = Point{x, y};
    updateDrag();
    auto pressed = pressTarget_.lock();
    // Cleared before the early return, so one press yields at most one click.
    pressTarget_.reset();
    if (!inputEnabled_) return;
    auto target = targetAt(x, y);
    deliverPointer(target, events::release);
    // Release listeners may have taken the target off the stage, so that is checked again before
    // the click.
    if (pressed && pressed == target && target->stage() == this) deliverPointer(target, events::click);
  });
}

void Stage::pointerMove(double x, double y) {
  loop_.dispatch([&] {
    pointer_ = Point{x, y};
    updateDrag();
    if (!inputEnabled_) return;
    deliverPointer(targetAt(x, y), events::move);
  });
}

void Stage::pointerLeave() {
  loop_.dispatch([&] {
    Event e(events::stageLeave, false);
    e.pointer_ = true;
    e.stageX = pointer_.x;
    e.stageY = pointer_.y;
    dispatchEvent(e);
  });
}

bool Stage::keyDown(int key) {
  bool proceed = true;
  loop_.dispatch([&] {
    auto f = focus_.lock();
    // A focused object that has left the stage, or no longer exists, gives way to the stage
    // itself.
    std::shared_ptr<DisplayObject> target = (f && f->stage() == this) ? f : self();
    Event e(events::keyDown, true);
    e.key = key;
    proceed = target->dispatchEvent(e);
  });
  return proceed;
}

void Stage::activate() {
  loop_.dispatch([] { DisplayObject::broadcast(events::activate); });
}

void Stage::deactivate() {
  loop_.dispatch([] { DisplayObject::broadcast(events::deactivate); });
}

void Stage::setFocus(DisplayObject* object) {
  if (object)
    focus_ = object->self();
  else
    focus_.reset();
}

// ---- drag ----

void Stage::beginDrag(DisplayObject& object, bool lockCenter, std::optional<Rect> bounds) {
  drag_ = object.self();
  dragBounds_ = bounds;
  // An object's x and y are in its parent's space, so the pointer is converted to that space
  // first.
  Point pp = object.parent() ? object.parent()->globalToLocal(pointer_) : pointer_;
  if (lockCenter || !std::isfinite(pp.x) || !std::isfinite(pp.y))
    dragOffset_ = Point{0, 0};
  else
    dragOffset_ = Point{object.x() - pp.x, object.y() - pp.y};
  // Applies the centre lock and the bounds at once, without waiting for a pointer move. Otherwise
  // the offset keeps the grip: an object at x 100 gripped at 130 has offset -30, and a pointer at
  // 150 puts it at 120.
  updateDrag();
}

void Stage::updateDrag() {
  auto object = drag_.lock();
  if (!object) return;
  Point pp = object->parent() ? object->parent()->globalToLocal(pointer_) : pointer_;
  if (!std::isfinite(pp.x) || !std::isfinite(pp.y)) return;
  double nx = pp.x + dragOffset_.x, ny = pp.y + dragOffset_.y;
  if (dragBounds_) {
    const Rect& b = *dragBounds_;
    // std::clamp needs its low limit first, and bounds with a negative width or height would give
    // the edges reversed.
    nx = std::clamp(nx, std::min(b.left(), b.right()), std::max(b.left(), b.right()));
    ny = std::clamp(ny, std::min(b.top(), b.bottom()), std::max(b.top(), b.bottom()));
  }
  object->setX(nx);
  object->setY(ny);
}

// ---- open arrivals ----

void Stage::listOpenArrival(MovieClip& clip) {
  openArrivals_.push_back(std::static_pointer_cast<MovieClip>(clip.self()));
}

void Stage::closeOpenArrivals() {
  // A script run here may open further arrivals; they are closed in turn.
  for (int round = 0; round < 64 && !openArrivals_.empty(); ++round) {
    // The list is moved out so that arrivals opened while closing these go into a fresh one for
    // the next round.
    auto list = std::move(openArrivals_);
    openArrivals_.clear();
    for (const auto& w : list) {
      if (auto clip = w.lock()) {
        // Reset before closeArrival runs, so a listing made by its scripts is not wiped
        // afterwards.
        clip->openListed_ = false;
        clip->closeArrival();
      }
    }
  }
  // After 64 rounds the remaining clips only have their flags reset, without closeArrival, so that
  // scripts which keep opening arrivals cannot hold the dispatch forever.
  if (!openArrivals_.empty()) {
    display_detail::report("timeline scripts kept going to frames at the end of a dispatch; stopped");
    for (const auto& w : openArrivals_)
      if (auto clip = w.lock()) {
        clip->openListed_ = false;
        clip->open_ = false;
      }
    openArrivals_.clear();
  }
}

// ---- damage ----

namespace {

// How far the glows of o reach beyond what it draws, in stage pixels (as the
// renderer makes them: half the blur a pass, and a pixel of edge).
double glowReach(const DisplayObject& o) {
  double reach = 0;
  for (const auto& f : o.filters()) {
    if (!f || f->inner) continue;
    double blur = std::max(std::isfinite(f->blurX) ? f->blurX : 0.0, std::isfinite(f->blurY) ? f->blurY : 0.0);
    // Reaches of several glows add up. A blur of 9 at quality 2 gives 5 * 2 + 2 = 12.
    reach += std::ceil(std::clamp(blur, 0.0, 510.0) / 2) * std::clamp(f->quality, 1, 3) + 2;
  }
  return reach;
}

Rect grown(const Rect& r, double by) {
  // An empty rectangle stays empty; growing it would damage an area where nothing is drawn.
  if (r.empty() || by <= 0) return r;
  return Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The object's own content in the stage's space, when it shows.
Rect ownBounds(const DisplayObject& o, const Matrix& m) {
  auto c = o.contentRect();
  return c ? m.mapRect(*c) : Rect{};
}

}  // namespace

// Hidden objects are walked too: their whole subtree gets empty presented bounds and cleared
// marks. The glow is added after the children are joined, since a container's glow surrounds them
// as well.
Rect Stage::present(DisplayObject& o, const Matrix& parent, bool parentShown) {
  o.changed_ = o.descendantChanged_ = false;
  const Matrix m = parent * o.matrix();
  const bool shown = parentShown && o.visible_ && o.alpha_ > 0;
  Rect r = shown ? ownBounds(o, m) : Rect{};
  if (const ChildList* kids = o.childList())
    for (const auto& child : *kids)
      if (child) r = r.united(present(*child, m, shown));
  o.presented_ = shown ? grown(r, glowReach(o)) : Rect{};
  return o.presented_;
}

Rect Stage::collect(DisplayObject& o, const Matrix& parent, bool parentShown, Damage& out) {
  if (o.changed_) {
    // The old bounds must be added before present overwrites them. An object moved from x 0 to x
    // 50 damages both places.
    out.add(o.presented_);
    Rect now = present(o, parent, parentShown);
    out.add(now);
    return now;
  }
  // With no mark here or below, the stored bounds still hold and the subtree is skipped.
  if (!o.descendantChanged_) return o.presented_;
  const bool shown = parentShown && o.visible_ && o.alpha_ > 0;
  // Nothing below an object that does not show is seen.
  if (!shown) return present(o, parent, parentShown);
  o.descendantChanged_ = false;
  const Matrix m = parent * o.matrix();
  Rect r = ownBounds(o, m);
  if (const ChildList* kids = o.childList())
    for (const auto& child : *kids)
      if (child) r = r.united(collect(*child, m, shown, out));
  o.presented_ = grown(r, glowReach(o));
  return o.presented_;
}

Damage Stage::takeDamage() {
  Damage out = std::move(removed_);
  removed_.clear();
  // Needed even on the first call, whose areas are thrown away below, because it fills in the
  // presented bounds that later calls compare against.
  collect(*this, Matrix::identity(), true, out);
  const Rect all{0, 0, kWidth, kHeight};
  if (!damageTaken_) {
    damageTaken_ = true;
    out.clear();
    out.add(all);
  }
  out.clipTo(all);
  return out;
}

}  // namespace rt

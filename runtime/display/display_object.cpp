/*
 * Gives a display object its place in the tree, transform, bounds and hit tests, listeners and
 * loop owner, along with small process-wide registries. Property setters pass through assign() and
 * changed(), which flag the object and its ancestors, while geometry is computed afresh by
 * multiplying matrices up the parent chain. Events reach handlers through callListeners(), entered
 * from dispatchEvent() along a fixed path or from broadcast() over a registry ordered by
 * registration. Both draw on one serial counter, which decides whether a listener is old enough to
 * be called. The registry holds raw pointers, so the destructor has to take the object out of it.
 */
#include "runtime/core/log.h"
#include "runtime/display/display_object.h"

#include <cmath>
#include <exception>
#include <limits>
#include <set>
#include <unordered_set>

#include "runtime/display/container.h"
#include "runtime/display/detail.h"
#include "runtime/display/stage.h"
#include "runtime/loop/event_loop.h"

namespace rt {

namespace display_detail {

void report(const std::string& message) { log::warn(message); }

std::uint64_t& tickSerial() {
  static std::uint64_t serial = 0;
  return serial;
}

// The set holds plain pointers and keeps no clip alive, so a clip has to be taken out before it is
// destroyed.
std::unordered_set<const MovieClip*>& movingClips() {
  static std::unordered_set<const MovieClip*> clips;
  return clips;
}

namespace {
// A multiset counts bindings: a loop bound twice still counts as bound after one release.
std::multiset<const EventLoop*>& boundLoops() {
  static std::multiset<const EventLoop*> loops;
  return loops;
}
}  // namespace

bool loopBound(const EventLoop* loop) { return boundLoops().count(loop) != 0; }

void bindLoop(const EventLoop* loop, bool bound) {
  auto& loops = boundLoops();
  if (bound) {
    loops.insert(loop);
  } else {
    auto it = loops.find(loop);
    // Erasing by iterator removes a single binding; erasing by key would drop every binding of the
    // loop at once.
    if (it != loops.end()) loops.erase(it);
  }
}

}  // namespace display_detail

namespace {

using display_detail::report;

// Every dispatch takes a new serial; a listener remembers the serial current
// when it was added and is called only by dispatches that began after that.
std::uint64_t g_eventSerial = 0;

bool isBroadcastType(std::string_view type) {
  return type == events::enterFrame || type == events::activate || type == events::deactivate;
}

// Broadcast listeners by type, in order of registration.
struct BroadcastRegistry {
  // Incremented before use and never reused, so a number still found in the registry stands for
  // exactly the registration that received it.
  std::uint64_t nextSeq = 0;
  std::map<std::string, std::map<std::uint64_t, DisplayObject*>, std::less<>> byType;
};

BroadcastRegistry& broadcastRegistry() {
  static BroadcastRegistry registry;
  return registry;
}

bool finite(double v) { return std::isfinite(v); }

// The first rectangle replaces acc instead of being joined to it, otherwise the initial value of
// acc would count as content. Example: (10,10) sized 5x5 joined with (20,0) sized 5x5 gives left
// 10, top 0, right 25, bottom 15, so (10,0) sized 15x15.
void unite(Rect& acc, const Rect& r, bool& any) {
  if (!any) {
    acc = r;
    any = true;
    return;
  }
  double l = std::min(acc.x, r.x), t = std::min(acc.y, r.y);
  double rr = std::max(acc.right(), r.right()), b = std::max(acc.bottom(), r.bottom());
  acc = Rect{l, t, rr - l, b - t};
}

}  // namespace

// Shared between the listener list and the snapshots of running dispatches. Clearing alive
// therefore reaches a dispatch that copied the list before the removal.
struct DisplayObject::ListenerEntry {
  Listener callback;
  std::uint64_t stamp = 0;
  bool alive = true;
};

// fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
// enough. 270 becomes -90, -450 becomes -90 by way of fmod alone, and -180 becomes 180 because the
// lower end is excluded.
double normaliseRotation(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

DisplayObject::DisplayObject() = default;

// Runs after the members of derived classes are gone. loopBound() only compares the pointer, so a
// loop that is no longer bound is not touched. The object's own binding is dropped last, because
// the owner release just before it still has to find the loop bound.
DisplayObject::~DisplayObject() {
  auto& reg = broadcastRegistry();
  for (auto& [type, seq] : broadcastSeq_) {
    auto it = reg.byType.find(type);
    if (it != reg.byType.end()) it->second.erase(seq);
  }
  if (ownerLoop_ && owner_ && display_detail::loopBound(ownerLoop_)) ownerLoop_->releaseOwner(owner_);
  if (boundLoop_) display_detail::bindLoop(boundLoop_, false);
}

std::shared_ptr<Container> DisplayObject::parentRef() const {
  if (!parent_) return nullptr;
  return std::static_pointer_cast<Container>(parent_->self());
}

// Climbs to the topmost ancestor and asks whether that is a Stage; a stage gives itself, a
// detached tree gives null.
Stage* DisplayObject::stage() const {
  const DisplayObject* n = this;
  while (n->parent_) n = n->parent_;
  return const_cast<Stage*>(dynamic_cast<const Stage*>(n));
}

DisplayObject* DisplayObject::root() const {
  Stage* s = stage();
  return s ? s->mainTimeline() : nullptr;
}

std::string DisplayObject::path() const {
  Stage* s = stage();
  const DisplayObject* main = s ? s->mainTimeline() : nullptr;
  std::vector<std::string> segments;
  // The walk ends at the main timeline, the stage or an object without a parent, and none of these
  // adds a segment. Names are gathered from the object upwards, hence the reversed loop below.
  for (const DisplayObject* n = this; n && n != main && n->parent_ && n != s; n = n->parent_) {
    if (!n->name_.empty())
      segments.push_back(n->name_);
    else
      segments.push_back(std::string(1, '#').append(std::to_string(n->parent_->getChildIndex(n))));
  }
  std::string out;
  for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
    if (!out.empty()) out += '.';
    out += *it;
  }
  return out;
}

std::string DisplayObject::describe() const {
  std::string p = path();
  return "[" + className_ + (p.empty() ? "" : " " + p) + "]";
}

namespace {
// Sets field to v, marking the object changed when that is a change.
template <class T>
bool assign(T& field, T v) {
  // Only tells the caller whether the value differed; calling changed() is left to the caller.
  if (field == v) return false;
  field = v;
  return true;
}
}  // namespace

// The climb stops at the first ancestor already flagged, trusting that everything above it is
// flagged too. Code that clears descendantChanged_ must keep this true: a flag left set below a
// cleared ancestor would stop later changes from reaching the top.
void DisplayObject::changed() {
  changed_ = true;
  for (DisplayObject* p = parent_; p && !p->descendantChanged_; p = p->parent_) p->descendantChanged_ = true;
}

void DisplayObject::setX(double v) {
  // The finite test has to come first, since assign() already writes the field.
  if (finite(v) && assign(x_, v)) changed();
}
void DisplayObject::setY(double v) {
  if (finite(v) && assign(y_, v)) changed();
}
void DisplayObject::setScaleX(double v) {
  if (finite(v) && assign(scaleX_, v)) changed();
}
void DisplayObject::setScaleY(double v) {
  if (finite(v) && assign(scaleY_, v)) changed();
}
void DisplayObject::setRotation(double degrees) {
  // Normalised before the comparison, so setting 370 on an object at 10 is no change.
  if (finite(degrees) && assign(rotation_, normaliseRotation(degrees))) changed();
}
void DisplayObject::setAlpha(double a) {
  // NaN is refused separately because clamp would let it through; infinities simply clamp to 0 or
  // 1.
  if (std::isnan(a)) return;
  if (assign(alpha_, std::clamp(a, 0.0, 1.0))) changed();
}
void DisplayObject::setVisible(bool v) {
  if (assign(visible_, v)) changed();
}
void DisplayObject::setFilters(FilterList filters) {
  filters_ = std::move(filters);
  // Filter lists are not compared, so every call marks the object changed.
  changed();
}

double DisplayObject::width() const { return boundsThrough(matrix()).width; }
double DisplayObject::height() const { return boundsThrough(matrix()).height; }

// The local bounds leave out the object's own scale, so the quotient is the new scale itself and
// not a factor on the old one: content 50 wide set to 100 gives scaleX 2, whatever it was before.
// A negative v gives a negative scale. The negated comparison also turns away a NaN extent.
void DisplayObject::setWidth(double v) {
  Rect lb = localBounds();
  if (!(lb.width > 0) || !finite(v)) return;
  if (assign(scaleX_, v / lb.width)) changed();
}

void DisplayObject::setHeight(double v) {
  Rect lb = localBounds();
  if (!(lb.height > 0) || !finite(v)) return;
  if (assign(scaleY_, v / lb.height)) changed();
}

Matrix DisplayObject::matrix() const { return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = matrix();
  // Each ancestor's matrix goes on the left, so the object's own transform applies first and the
  // topmost ancestor's last.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }

Point DisplayObject::globalToLocal(Point p) const {
  auto inv = concatenatedMatrix().inverted();
  if (!inv) return Point{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  return inv->apply(p);
}

// Maps each content rectangle through the full matrix before uniting, which stays tighter under
// rotation than mapping a box around boxes. Returns false and leaves acc alone when nothing in the
// subtree has content, so an empty child does not stretch the bounds to its origin.
bool DisplayObject::boundsInto(const Matrix& m, Rect& acc) const {
  bool any = false;
  if (auto c = contentRect()) unite(acc, m.mapRect(*c), any);
  if (const ChildList* kids = childList()) {
    for (const auto& child : *kids) {
      Rect r;
      if (child->boundsInto(m * child->matrix(), r)) unite(acc, r, any);
    }
  }
  return any;
}

Rect DisplayObject::boundsThrough(const Matrix& m) const {
  Rect acc;
  if (boundsInto(m, acc)) return acc;
  Point o = m.apply(0, 0);
  return Rect{o.x, o.y, 0, 0};
}

Rect DisplayObject::localBounds() const { return boundsThrough(Matrix::identity()); }

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  Matrix m = concatenatedMatrix();
  if (targetSpace) {
    auto inv = targetSpace->concatenatedMatrix().inverted();
    // A target whose transform cannot be inverted has no usable space, so the result is an empty
    // rectangle.
    if (!inv) return Rect{};
    m = *inv * m;
  }
  return boundsThrough(m);
}

bool DisplayObject::hitDrawn(Point p) const {
  if (hitContent(p.x, p.y)) return true;
  if (const ChildList* kids = childList()) {
    for (const auto& child : *kids) {
      // The point is carried into each child's space one level at a time; a child with a collapsed
      // transform has no inverse and cannot be hit.
      auto inv = child->matrix().inverted();
      if (inv && child->hitDrawn(inv->apply(p))) return true;
    }
  }
  return false;
}

bool DisplayObject::hitTestPoint(double gx, double gy, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(nullptr).contains(gx, gy);
  auto inv = concatenatedMatrix().inverted();
  return inv && hitDrawn(inv->apply(gx, gy));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

double DisplayObject::mouseX() const {
  // An object off the stage measures against the current stage; with no stage at all the result is
  // 0.
  Stage* s = stage() ? stage() : Stage::current();
  return s ? globalToLocal(s->pointer()).x : 0;
}

double DisplayObject::mouseY() const {
  Stage* s = stage() ? stage() : Stage::current();
  return s ? globalToLocal(s->pointer()).y : 0;
}

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> bounds) {
  Stage* s = stage() ? stage() : Stage::current();
  if (!s) {
    report("startDrag on " + describe() + " without a stage");
    return;
  }
  s->beginDrag(*this, lockCenter, bounds);
}

void DisplayObject::stopDrag() {
  Stage* s = stage() ? stage() : Stage::current();
  if (s) s->endDrag();
}

Object& DisplayObject::members() {
  if (!members_) members_ = makeObject();
  return *members_;
}

const Object& DisplayObject::members() const {
  // members_ is mutable so that even a const read can create the object on first use.
  if (!members_) members_ = makeObject();
  return *members_;
}

ObjectRef DisplayObject::membersRef() {
  members();
  return members_;
}

std::shared_ptr<DisplayObject> DisplayObject::self() {
  if (auto sp = weak_from_this().lock()) return sp;
  // Without an owning shared pointer, which is also the case during destruction, this aliases an
  // empty one: the result is non-null but keeps nothing alive, so it must not outlast the object.
  return std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>(), this);
}

std::shared_ptr<const DisplayObject> DisplayObject::self() const {
  if (auto sp = weak_from_this().lock()) return sp;
  return std::shared_ptr<const DisplayObject>(std::shared_ptr<const DisplayObject>(), this);
}

// ---- events ----

void DisplayObject::addEventListener(const std::string& type, const Listener& listener) {
  auto& list = listeners_[type];
  for (const auto& e : list)
    if (e->alive && e->callback.sameAs(listener)) return;
  auto entry = std::make_shared<ListenerEntry>();
  entry->callback = listener;
  // callListeners() skips stamps not below its serial. A listener added during dispatch 7 gets
  // stamp 7, is skipped by 7 and first called by 8. One added in a nested dispatch 8 is skipped by
  // the outer 7 as well.
  entry->stamp = g_eventSerial;
  list.push_back(std::move(entry));
  // An object is registered once per type however many listeners it has; its place in the
  // broadcast order is that of the first.
  if (isBroadcastType(type) && !broadcastSeq_.count(type)) {
    auto& reg = broadcastRegistry();
    std::uint64_t seq = ++reg.nextSeq;
    reg.byType[type][seq] = this;
    broadcastSeq_[type] = seq;
  }
}

void DisplayObject::removeEventListener(const std::string& type, const Listener& listener) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  for (auto e = list.begin(); e != list.end(); ++e) {
    if ((*e)->alive && (*e)->callback.sameAs(listener)) {
      (*e)->alive = false;
      // Running dispatches iterate over a copy, so erasing here does not disturb them. At most one
      // live entry can match, because adding refuses duplicates.
      list.erase(e);
      break;
    }
  }
  if (list.empty()) {
    listeners_.erase(it);
    unregisterBroadcast(type);
  }
}

void DisplayObject::unregisterBroadcast(const std::string& type) {
  auto seq = broadcastSeq_.find(type);
  if (seq == broadcastSeq_.end()) return;
  auto& reg = broadcastRegistry();
  auto it = reg.byType.find(type);
  if (it != reg.byType.end()) it->second.erase(seq->second);
  broadcastSeq_.erase(seq);
}

// Moves the removed entries into dropped instead of destroying them, so that no handler's
// destructor runs while the lists are being walked. The caller decides when they die.
std::size_t DisplayObject::dropListeners(const ListenerPick& pick, bool broadcastOnly,
                                         std::vector<std::shared_ptr<ListenerEntry>>& dropped) {
  std::size_t count = 0;
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    if (broadcastOnly && !isBroadcastType(it->first)) {
      ++it;
      continue;
    }
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end();) {
      if ((*e)->alive && pick((*e)->callback)) {
        (*e)->alive = false;
        dropped.push_back(std::move(*e));
        e = list.erase(e);
        ++count;
      } else {
        ++e;
      }
    }
    if (list.empty()) {
      // Copied because erasing the map node destroys the key that unregisterBroadcast() still
      // needs.
      const std::string type = it->first;
      it = listeners_.erase(it);
      unregisterBroadcast(type);
    } else {
      ++it;
    }
  }
  return count;
}

std::size_t DisplayObject::removeListenersWhere(const ListenerPick& pick) {
  // The handlers die after the lists are consistent again: what they hold
  // may be the last reference to some display object, this one included.
  std::vector<std::shared_ptr<ListenerEntry>> dropped;
  return dropListeners(pick, false, dropped);
}

std::size_t DisplayObject::removeListenersOf(const std::unordered_set<const void*>& selves) {
  if (selves.empty()) return 0;
  // Handlers whose self() is null belong to no object and are never matched.
  return removeListenersWhere([&selves](const Listener& l) { return l.self() && selves.count(l.self()) != 0; });
}

std::size_t DisplayObject::removeBroadcastListenersWhere(const ListenerPick& pick) {
  auto& reg = broadcastRegistry();
  // The objects are collected first, since dropListeners() erases from the registry being walked
  // here. An object listening for two broadcast types appears twice there, and seen keeps it to
  // one entry.
  std::vector<std::shared_ptr<DisplayObject>> objects;
  std::unordered_set<const DisplayObject*> seen;
  for (const auto& [type, bySeq] : reg.byType)
    for (const auto& [seq, object] : bySeq)
      if (seen.insert(object).second) objects.push_back(object->self());
  std::vector<std::shared_ptr<ListenerEntry>> dropped;
  std::size_t count = 0;
  for (const auto& object : objects) count += object->dropListeners(pick, true, dropped);
  dropped.clear();  // before the objects are let go: see removeListenersWhere
  return count;
}

std::size_t DisplayObject::removeBroadcastListenersOf(const std::unordered_set<const void*>& selves) {
  if (selves.empty()) return 0;
  return removeBroadcastListenersWhere(
      [&selves](const Listener& l) { return l.self() && selves.count(l.self()) != 0; });
}

bool DisplayObject::hasEventListener(const std::string& type) const {
  auto it = listeners_.find(type);
  return it != listeners_.end() && !it->second.empty();
}

bool DisplayObject::hasEventListener(const std::string& type, const Listener& listener) const {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return false;
  for (const auto& e : it->second)
    if (e->alive && e->callback.sameAs(listener)) return true;
  return false;
}

void DisplayObject::callListeners(Event& event, std::uint64_t serial) {
  auto it = listeners_.find(event.type());
  if (it == listeners_.end()) return;
  // A copy, so handlers may add or remove listeners freely; the shared entries also keep a handler
  // alive while it runs, even if it removes itself.
  std::vector<std::shared_ptr<ListenerEntry>> snapshot = it->second;
  for (const auto& entry : snapshot) {
    if (!entry->alive || entry->stamp >= serial) continue;
    try {
      entry->callback(event);
    } catch (const std::exception& ex) {
      report("error in a " + event.type() + " listener of " + describe() + ": " + ex.what());
    } catch (...) {
      report("error in a " + event.type() + " listener of " + describe());
    }
    if (event.stoppedNow_) break;
  }
}

bool DisplayObject::dispatchEvent(Event& event) {
  std::uint64_t serial = ++g_eventSerial;
  event.target_ = self();
  event.stopped_ = event.stoppedNow_ = false;
  // The path is fixed before any handler runs, and its shared pointers hold the nodes. Moving an
  // object to another parent during the dispatch does not change who receives the event.
  std::vector<std::shared_ptr<DisplayObject>> path;
  path.push_back(event.target_);
  if (event.bubbles())
    for (Container* p = parent_; p; p = p->parent_) path.push_back(p->self());
  for (auto& node : path) {
    event.currentTarget_ = node;
    if (event.pointer_) {
      // Recomputed for each node, because local coordinates follow the current target.
      Point local = node->globalToLocal(Point{event.stageX, event.stageY});
      event.localX = local.x;
      event.localY = local.y;
    }
    node->callListeners(event, serial);
    // Tested only after all of the node's listeners had their turn; stopImmediatePropagation()
    // sets this flag too, so it ends the path as well.
    if (event.stopped_) break;
  }
  event.currentTarget_.reset();
  return !event.prevented_;
}

std::size_t DisplayObject::broadcastListenerCount(std::string_view type) {
  auto& reg = broadcastRegistry();
  auto it = reg.byType.find(type);
  return it == reg.byType.end() ? 0 : it->second.size();
}

void DisplayObject::broadcast(const std::string& type) {
  auto& reg = broadcastRegistry();
  auto it = reg.byType.find(type);
  if (it == reg.byType.end() || it->second.empty()) return;
  std::vector<std::pair<std::uint64_t, DisplayObject*>> snapshot(it->second.begin(), it->second.end());
  std::uint64_t serial = ++g_eventSerial;
  for (const auto& [seq, object] : snapshot) {
    auto now = reg.byType.find(type);
    // The snapshot holds raw pointers, so object may be used only once its number is found again;
    // the destructor removes it. An object that left and registered anew has a new number and
    // waits for the next broadcast.
    if (now == reg.byType.end() || !now->second.count(seq)) continue;  // removed or destroyed meanwhile
    std::shared_ptr<DisplayObject> keep = object->self();
    // Each object gets a fresh event, so stopping it ends only that object's listeners.
    Event event(type, false);
    event.target_ = keep;
    event.currentTarget_ = keep;
    keep->callListeners(event, serial);
  }
}

// ---- owners ----

OwnerId DisplayObject::owner(EventLoop& loop, OwnerId parent) {
  // A living owner in the same loop is returned as it is, and parent is then ignored. A dead one
  // is replaced below, and changing loops first releases the owner in the old loop.
  if (ownerLoop_ == &loop && owner_ && loop.ownerAlive(owner_)) return owner_;
  if (ownerLoop_ && ownerLoop_ != &loop) releaseOwner();
  ownerLoop_ = &loop;
  owner_ = loop.createOwner(parent ? parent : loop.rootOwner());
  return owner_;
}

// Calls into the loop without asking loopBound(), so the loop must still exist. Clearing both
// fields lets owner() start anew and leaves the destructor nothing to release.
void DisplayObject::releaseOwner() {
  if (ownerLoop_ && owner_) ownerLoop_->releaseOwner(owner_);
  ownerLoop_ = nullptr;
  owner_ = 0;
}

}  // namespace rt

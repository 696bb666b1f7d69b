/*
 * Turns presses and drags on a clip's parts into a position from 0 to 1. The thumb's own
 * coordinate is the only record of that position: reading and setting it both go through travel(),
 * which measures track and thumb anew on each call. Arrow presses and stage moves read the
 * position, move the thumb, then let report() compare the two. bind() attaches the press listeners
 * and unbind() takes them off; a grab adds two more on the stage, which endDrag() removes.
 */
#include "runtime/tween/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/stage.h"

namespace rt {

namespace {

constexpr const char* kUpLeft = "mcUpLeft";
constexpr const char* kDownRight = "mcDownRight";
constexpr const char* kTrack = "mcTrack";
constexpr const char* kThumb = "mcDrag";

// Union that keeps rectangles of zero width or height (a track drawn as a
// line still has a length).
void grow(Rect& acc, bool& any, const Rect& r) {
  // The first rectangle replaces acc outright, so the value acc started with never enters the
  // union.
  if (!any) {
    acc = r;
    any = true;
    return;
  }
  const double l = std::min(acc.left(), r.left()), t = std::min(acc.top(), r.top());
  const double rr = std::max(acc.right(), r.right()), b = std::max(acc.bottom(), r.bottom());
  acc = Rect{l, t, rr - l, b - t};
}

// The track's drawn extent without the thumb, in the space of `space`.
std::optional<Rect> trackExtent(const DisplayObject& track, const DisplayObject* thumb, const DisplayObject* space) {
  Rect own;
  bool any = false;
  if (auto r = track.contentRect()) grow(own, any, *r);
  // The thumb may be a child of the track; counting it would let the extent change as the thumb
  // moves.
  if (const auto* kids = track.childList())
    for (const auto& c : *kids)
      if (c.get() != thumb) grow(own, any, c->boundsThrough(c->matrix()));
  if (!any) return std::nullopt;
  // Track space to global, then global to the target space.
  Matrix m = track.concatenatedMatrix();
  // With no space given the result stays in global coordinates.
  if (space) {
    auto inv = space->concatenatedMatrix().inverted();
    if (!inv) return std::nullopt;
    m = *inv * m;
  }
  return m.mapRect(own);
}

}  // namespace

ScrollBar::ScrollBar(ScrollBarOptions options) : options_(options) {
  setClassName("Scrollbar");
  // options_ was copied as given; this puts its step through the limits of setArrowStep().
  setArrowStep(options.arrowStep);
  if (options_.axis) axis_ = *options_.axis;
}

ScrollBar::~ScrollBar() { unbind(); }

void ScrollBar::setArrowStep(double step) {
  // NaN, infinite, zero and negative steps become 0; a step of 2.5 becomes 1, the whole travel.
  options_.arrowStep = (step > 0 && std::isfinite(step)) ? std::min(step, 1.0) : 0.0;
}

bool ScrollBar::bind(const std::shared_ptr<DisplayObject>& clip) {
  // The earlier binding ends even when the new clip is then refused.
  unbind();
  auto holder = std::dynamic_pointer_cast<Container>(clip);
  if (!holder) return false;
  auto up = holder->getChildByName(kUpLeft);
  auto down = holder->getChildByName(kDownRight);
  auto track = holder->getChildByName(kTrack);
  if (!up || !down || !track) return false;
  std::shared_ptr<DisplayObject> thumb;
  if (auto t = std::dynamic_pointer_cast<Container>(track)) thumb = t->getChildByName(kThumb);
  if (!thumb) thumb = holder->getChildByName(kThumb);
  if (!thumb) return false;

  // Members and listeners are touched only once all the parts are found, so a failed bind leaves
  // the bar unbound.
  clip_ = holder;
  upLeft_ = up;
  downRight_ = down;
  track_ = track;
  thumb_ = thumb;
  if (options_.axis) {
    axis_ = *options_.axis;
  } else {
    auto r = trackExtent(*track, thumb.get(), thumb->parent());
    // A track that cannot be measured counts as vertical.
    axis_ = (!r || r->height >= r->width) ? ScrollAxis::Vertical : ScrollAxis::Horizontal;
  }
  // unbind() builds the same object and method pairs again to remove these listeners, so the two
  // places must match.
  thumb->addEventListener(events::press, Listener::method(this, &ScrollBar::onThumbPress));
  up->addEventListener(events::press, Listener::method(this, &ScrollBar::onArrowPress));
  down->addEventListener(events::press, Listener::method(this, &ScrollBar::onArrowPress));
  return true;
}

void ScrollBar::unbind() {
  endDrag();
  if (auto t = thumb_.lock()) t->removeEventListener(events::press, Listener::method(this, &ScrollBar::onThumbPress));
  for (auto* w : {&upLeft_, &downRight_})
    if (auto a = w->lock()) a->removeEventListener(events::press, Listener::method(this, &ScrollBar::onArrowPress));
  clip_.reset();
  upLeft_.reset();
  downRight_.reset();
  track_.reset();
  thumb_.reset();
}

std::optional<std::pair<double, double>> ScrollBar::travel() const {
  auto thumb = thumb_.lock();
  auto track = track_.lock();
  if (!thumb || !track) return std::nullopt;
  auto area = trackExtent(*track, thumb.get(), thumb->parent());
  if (!area) return std::nullopt;
  const Rect t = thumb->boundsThrough(thumb->matrix());
  const bool vertical = axis_ == ScrollAxis::Vertical;
  // lead is how far the thumb's leading edge lies from its own coordinate. With the thumb at y 50,
  // its bounds from 45 to 65 and a track from 0 to 200, lead is -5 and length 20, so y may run
  // from 5 to 185.
  const double lead = (vertical ? t.y : t.x) - thumbPos();
  const double length = vertical ? t.height : t.width;
  const double lo = (vertical ? area->top() : area->left()) - lead;
  double hi = (vertical ? area->bottom() : area->right()) - lead - length;
  if (!std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
  // A thumb longer than the track gets an empty range at lo, which also keeps the bounds in order
  // for the clamp in onStageMove().
  if (hi < lo) hi = lo;
  return std::make_pair(lo, hi);
}

double ScrollBar::thumbPos() const {
  auto thumb = thumb_.lock();
  if (!thumb) return 0;
  return axis_ == ScrollAxis::Vertical ? thumb->y() : thumb->x();
}

void ScrollBar::setThumbPos(double v) {
  auto thumb = thumb_.lock();
  if (!thumb) return;
  if (axis_ == ScrollAxis::Vertical)
    thumb->setY(v);
  else
    thumb->setX(v);
}

double ScrollBar::position() const {
  auto range = travel();
  if (!range || !(range->second > range->first)) return 0;
  // In a range from 5 to 185, a thumb at 50 reads 45 / 180 = 0.25. The clamp covers a thumb that
  // stands outside its range.
  return std::clamp((thumbPos() - range->first) / (range->second - range->first), 0.0, 1.0);
}

void ScrollBar::setPosition(double position) {
  auto range = travel();
  // NaN must be stopped here, as std::clamp would not bring it into range.
  if (!range || std::isnan(position)) return;
  const double p = std::clamp(position, 0.0, 1.0);
  setThumbPos(range->first + (range->second - range->first) * p);
}

void ScrollBar::report(double before) {
  const double now = position();
  // The positions compared are already clamped, so an arrow press towards 0 from 0 reports
  // nothing.
  if (now == before || !callback_) return;
  auto keep = callback_;  // the callback may replace itself
  keep(now);
}

void ScrollBar::moveBy(double delta) {
  if (!bound()) return;
  const double before = position();
  setPosition(before + delta);
  report(before);
}

void ScrollBar::onArrowPress(Event& e) {
  auto* hit = e.currentTarget();
  if (!hit) return;
  if (hit == upLeft_.lock().get())
    moveBy(-options_.arrowStep);
  else if (hit == downRight_.lock().get())
    moveBy(options_.arrowStep);
}

void ScrollBar::onThumbPress(Event& e) {
  auto thumb = thumb_.lock();
  if (!thumb) return;
  std::shared_ptr<DisplayObject> stage;
  if (Stage* s = thumb->stage()) stage = s->self();
  if (!stage) return;
  Point finger{e.stageX, e.stageY};
  // Stage coordinates are brought into the thumb's parent's space, where its x, y and travel() are
  // measured.
  if (auto* parent = thumb->parent()) finger = parent->globalToLocal(finger);
  // A non-finite finger would spoil grabOffset_ and with it each later move of this grab.
  if (!std::isfinite(finger.x) || !std::isfinite(finger.y)) return;
  // A grab may still be open if its release never arrived; its stage listeners go before
  // dragStage_ is overwritten.
  endDrag();
  // A thumb at 50 grabbed at 58 gives -8, so a finger moved to 70 puts the thumb at 62 without a
  // jump.
  grabOffset_ = thumbPos() - along(finger);
  dragging_ = true;
  dragStage_ = stage;
  stage->addEventListener(events::move, Listener::method(this, &ScrollBar::onStageMove));
  stage->addEventListener(events::release, Listener::method(this, &ScrollBar::onStageRelease));
}

void ScrollBar::onStageMove(Event& e) {
  if (!dragging_) return;
  auto thumb = thumb_.lock();
  auto range = travel();
  // The thumb or track can vanish during a grab, since both are held weakly; the grab then ends.
  if (!thumb || !range) {
    endDrag();
    return;
  }
  Point finger{e.stageX, e.stageY};
  if (auto* parent = thumb->parent()) finger = parent->globalToLocal(finger);
  if (!std::isfinite(finger.x) || !std::isfinite(finger.y)) return;
  const double before = position();
  setThumbPos(std::clamp(along(finger) + grabOffset_, range->first, range->second));
  report(before);
}

void ScrollBar::onStageRelease(Event&) { endDrag(); }

void ScrollBar::endDrag() {
  // Also called when nothing is grabbed: dragStage_ is then empty and no listener is touched.
  dragging_ = false;
  if (auto s = dragStage_.lock()) {
    s->removeEventListener(events::move, Listener::method(this, &ScrollBar::onStageMove));
    s->removeEventListener(events::release, Listener::method(this, &ScrollBar::onStageRelease));
  }
  dragStage_.reset();
}

}  // namespace rt

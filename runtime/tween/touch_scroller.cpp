/*
 * Turns press, move and release points into positions of one weakly held object along a single
 * axis. startDrag records where finger and content stood, drag adds the finger's travel to that
 * content position, and throwContent turns the recent samples into a target for a tween to glide
 * to. Positions set here first pass through clampToLimits, which works the limits out afresh, so a
 * changed size or area counts from the next call. One glide id is held, and stopGlide gives it up
 * before a new drag or content.
 */
#include "runtime/tween/touch_scroller.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/container.h"
#include "runtime/loop/event_loop.h"

namespace rt {

TouchScroller::TouchScroller(EventLoop& loop, TweenManager& tweens, TouchScrollerOptions options)
    : loop_(loop), tweens_(tweens), options_(options) {}

TouchScroller::~TouchScroller() { stopGlide(); }

void TouchScroller::setContent(const std::shared_ptr<DisplayObject>& content) {
  stopGlide();
  dragging_ = false;
  samples_.clear();
  content_ = content;
}

void TouchScroller::setBounds(const Rect& visibleArea) {
  if (!std::isfinite(visibleArea.x) || !std::isfinite(visibleArea.y) || !std::isfinite(visibleArea.width) ||
      !std::isfinite(visibleArea.height))
    return;
  bounds_ = visibleArea;
  // A running drag picks the new area up at its next move. Otherwise stop also ends a glide, whose
  // target came from the old bounds.
  if (!dragging_) stop();
}

void TouchScroller::clearBounds() { bounds_.reset(); }

double TouchScroller::position(const DisplayObject& c) const {
  return options_.axis == ScrollAxis::Vertical ? c.y() : c.x();
}

void TouchScroller::setPosition(DisplayObject& c, double v) {
  if (options_.axis == ScrollAxis::Vertical)
    c.setY(v);
  else
    c.setX(v);
}

std::optional<std::pair<double, double>> TouchScroller::limits() const {
  auto c = content_.lock();
  if (!c || !bounds_) return std::nullopt;
  // The content's extent in its parent's space, and where its leading edge
  // lies relative to its position.
  const Rect b = c->boundsThrough(c->matrix());
  const bool vertical = options_.axis == ScrollAxis::Vertical;
  const double lead = (vertical ? b.y : b.x) - position(*c);
  const double extent = vertical ? b.height : b.width;
  const double areaStart = vertical ? bounds_->y : bounds_->x;
  const double areaLength = vertical ? bounds_->height : bounds_->width;
  // Vertical example with lead 0 and an area from 0 to 300: content 1000 tall gives hi = 0 and lo
  // = 300 - 1000 = -700. Content 200 tall gives lo = 100, above hi, so both become 0; std::clamp
  // needs lo <= hi.
  const double hi = areaStart - lead;
  double lo = areaStart + areaLength - lead - extent;
  if (lo > hi) lo = hi;
  return std::make_pair(lo, hi);
}

double TouchScroller::clampToLimits(double v) const {
  auto l = limits();
  if (!l) return v;
  return std::clamp(v, l->first, l->second);
}

std::optional<Point> TouchScroller::toParent(const DisplayObject& c, Point stagePoint) const {
  Point p = c.parent() ? c.parent()->globalToLocal(stagePoint) : stagePoint;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  return p;
}

void TouchScroller::stopGlide() {
  if (glide_) tweens_.kill(glide_);
  glide_ = 0;
}

// The id stays set after a glide ends by itself, so the manager is asked too.
bool TouchScroller::gliding() const { return glide_ != 0 && tweens_.active(glide_); }

void TouchScroller::startDrag(Point stagePoint) {
  auto c = content_.lock();
  if (!c) return;
  auto p = toParent(*c, stagePoint);
  if (!p) return;
  // Comes after the checks, so a refused press leaves a running glide or drag as it was.
  stopGlide();
  dragging_ = true;
  holding_ = options_.holdArea > 0;
  pressStage_ = stagePoint;
  pressFinger_ = axisOf(*p);
  pressContent_ = position(*c);
  samples_.clear();
  samples_.push_back(Sample{loop_.nowMs(), pressFinger_});
}

void TouchScroller::drag(Point stagePoint) {
  if (!dragging_) return;
  auto c = content_.lock();
  if (!c) {
    dragging_ = false;
    return;
  }
  auto p = toParent(*c, stagePoint);
  if (!p) return;
  const double finger = axisOf(*p);

  const double now = loop_.nowMs();
  samples_.push_back(Sample{now, finger});
  // The moves of the last window, or the last two when they are further apart.
  while (samples_.size() > 2 && samples_.front().timeMs < now - kVelocityWindowMs) samples_.pop_front();

  if (holding_) {
    // Once left, the hold area is not subtracted: with 10 held and an unscaled parent, a finger 12
    // away moves the content by 12 at once.
    if (std::abs(axisOf(stagePoint) - axisOf(pressStage_)) <= options_.holdArea) return;
    holding_ = false;
  }
  setPosition(*c, clampToLimits(pressContent_ + (finger - pressFinger_)));
}

double TouchScroller::velocity() const {
  if (samples_.size() < 2) return 0;
  const Sample& last = samples_.back();
  if (loop_.nowMs() - last.timeMs > kVelocityWindowMs) return 0;
  const Sample& first = samples_.front();
  const double dt = last.timeMs - first.timeMs;
  if (!(dt > 0)) return 0;
  return (last.position - first.position) / dt;
}

void TouchScroller::throwContent() {
  if (!dragging_) return;
  dragging_ = false;
  auto c = content_.lock();
  if (!c) return;
  const double v = holding_ ? 0.0 : velocity();
  samples_.clear();

  const double durationMs = options_.duration > 0 ? options_.duration * 1000.0 : 0.0;
  const double here = position(*c);
  double target = here;
  const double slope = easeStartSlope(options_.ease);
  // A glide over distance D starts at speed D * slope / duration, solved here for D: 1 pixel per
  // ms over 500 ms with slope 5 gives 100 pixels. Without speed the target stays here, and the
  // clamp below may still move it.
  if (v != 0 && std::isfinite(durationMs) && slope > 0) target = here + v * durationMs / slope;
  target = clampToLimits(target);
  if (target == here) return;
  if (!(durationMs > 0) || !std::isfinite(durationMs)) {
    setPosition(*c, target);
    return;
  }
  TweenVars vars;
  (options_.axis == ScrollAxis::Vertical ? vars.y : vars.x) = target;
  vars.ease = options_.ease;
  glide_ = tweens_.to(c, options_.duration, std::move(vars));
}

void TouchScroller::stop() {
  dragging_ = false;
  samples_.clear();
  stopGlide();
  auto c = content_.lock();
  if (!c) return;
  const double here = position(*c);
  const double inside = clampToLimits(here);
  if (inside != here) setPosition(*c, inside);
}

}  // namespace rt

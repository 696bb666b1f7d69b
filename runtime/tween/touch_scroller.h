// A touch scroller: moves one content object along one axis as a finger
// drags it and lets it glide on when the finger lets go.
//
// The scroller is passive: it listens to nothing. The game's own press, move
// and release handlers call startDrag, drag and throwContent with stage
// points.
//
// Drag. After startDrag the content sticks to the finger: once the finger
// has travelled more than the hold area (stage pixels along the axis) from
// the press, the content's position along the axis is its position at the
// press plus the finger's travel since the press, measured in the content's
// parent's space. Before that the content stays put.
//
// Bounds. Bounds are the visible area, a rectangle in the content's parent's
// space, and may be given at any time. With bounds the content's extent along
// the axis (its bounds in the parent's space) is kept covering the visible
// area: its leading edge never comes inside the area's leading edge and its
// trailing edge never inside the trailing edge; content shorter than the
// area rests with its leading edge on the area's. During a drag the content
// is clamped to these limits (no rubber band), so it never shows past its
// bounds, at rest or moving. Giving bounds while no drag runs brings the
// content inside them at once. Without bounds the content moves freely.
//
// Throw. The finger's velocity is taken on the loop's clock from the drag
// moves of the last 100 ms (from the last two when they lie further apart;
// none when the finger has rested longer than that before letting go). The
// content glides on along the easing curve over the duration, covering the
// distance at which the glide starts at the finger's speed, stopped at the
// bounds. A content out of bounds (its size or the bounds changed during the
// drag) glides back inside. A new startDrag stops a glide where it is.
//
// The content is held weakly: when it is gone, every call does nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "runtime/display/geometry.h"
#include "runtime/tween/easing.h"
#include "runtime/tween/tween_manager.h"

namespace rt {

class DisplayObject;
class EventLoop;

enum class ScrollAxis { Horizontal, Vertical };

struct TouchScrollerOptions {
  ScrollAxis axis = ScrollAxis::Vertical;
  Ease ease = Ease::ExpoOut;
  double duration = 0.5;  // seconds of a throw's glide
  double holdArea = 0;    // finger travel (stage pixels) before the content follows
};

class TouchScroller {
 public:
  static constexpr double kVelocityWindowMs = 100;

  TouchScroller(EventLoop& loop, TweenManager& tweens, TouchScrollerOptions options = {});
  ~TouchScroller();
  TouchScroller(const TouchScroller&) = delete;
  TouchScroller& operator=(const TouchScroller&) = delete;

  // A new content ends any drag or glide of the old one.
  void setContent(const std::shared_ptr<DisplayObject>& content);
  std::shared_ptr<DisplayObject> content() const { return content_.lock(); }
  void setOptions(const TouchScrollerOptions& options) { options_ = options; }
  const TouchScrollerOptions& options() const { return options_; }

  void setBounds(const Rect& visibleArea);
  void clearBounds();
  const std::optional<Rect>& bounds() const { return bounds_; }
  // The content's allowed positions (x or y) along the axis as [min, max];
  // nothing without content or bounds.
  std::optional<std::pair<double, double>> limits() const;

  // Begins a drag at a stage point, stopping a glide. A second startDrag
  // during a drag begins a new one from the new point.
  void startDrag(Point stagePoint);
  // Follows the finger; ignored when no drag runs.
  void drag(Point stagePoint);
  // Ends the drag and lets the content glide; ignored when no drag runs.
  void throwContent();
  // Ends a drag or a glide where the content is (brought inside the bounds).
  void stop();

  bool dragging() const { return dragging_; }
  bool gliding() const;
  // The finger's velocity along the axis now, in parent-space pixels per ms.
  double velocity() const;

 private:
  struct Sample {
    double timeMs;
    double position;
  };

  double axisOf(Point p) const { return options_.axis == ScrollAxis::Vertical ? p.y : p.x; }
  double position(const DisplayObject& c) const;
  void setPosition(DisplayObject& c, double v);
  std::optional<Point> toParent(const DisplayObject& c, Point stagePoint) const;
  double clampToLimits(double v) const;
  void stopGlide();

  EventLoop& loop_;
  TweenManager& tweens_;
  TouchScrollerOptions options_;
  std::weak_ptr<DisplayObject> content_;
  std::optional<Rect> bounds_;

  bool dragging_ = false;
  bool holding_ = false;  // inside the hold area since the press
  Point pressStage_;
  double pressFinger_ = 0;   // finger along the axis at the press, parent space
  double pressContent_ = 0;  // content position at the press
  std::deque<Sample> samples_;
  TweenId glide_ = 0;
};

}  // namespace rt

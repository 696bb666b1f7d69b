// A scroll bar bound to a clip placed by content, reporting the thumb's
// position as a fraction from 0 to 1.
//
// The clip carries the children, found by instance name: the arrows
// "mcUpLeft" and "mcDownRight", the track "mcTrack" and the thumb "mcDrag",
// which is a child of the track or, failing that, of the clip. The bar lies
// along the track's longer side (vertical when the track is at least as tall
// as it is wide) unless an axis is given.
//
// The thumb runs along the track, in the thumb's parent's space, from the
// track's leading edge (position 0) to where its trailing edge meets the
// track's trailing edge (position 1). The track's extent is that of its
// drawn content without the thumb. A thumb as long as the track or longer
// has no travel and always reads 0.
//
// Input. A press on the thumb grabs it; while the finger is down the thumb
// follows the finger's stage moves along the axis, keeping the grab offset,
// clamped to the track, and the finger's release anywhere ends the grab. A
// press on "mcUpLeft" moves the thumb one arrow step towards 0, on
// "mcDownRight" one step towards 1. Each change of the position made by
// input is reported to the callback; setPosition is not reported.
//
// The bar is a display object without content, so that it can be added to
// the container that uses it; its class name is "Scrollbar". It holds the
// clip's parts weakly and removes its listeners when unbound or destroyed.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "runtime/display/display_object.h"
#include "runtime/display/geometry.h"
#include "runtime/tween/touch_scroller.h"

namespace rt {

class Stage;

struct ScrollBarOptions {
  double arrowStep = 0.1;          // fraction moved by one arrow press
  std::optional<ScrollAxis> axis;  // unset: from the track's shape
};

class ScrollBar : public DisplayObject {
 public:
  using PositionCallback = std::function<void(double position)>;

  explicit ScrollBar(ScrollBarOptions options = {});
  ~ScrollBar() override;

  // Binds to a clip (ending any earlier binding). False, with nothing wired,
  // when the clip is null or not a container or lacks one of the four parts.
  bool bind(const std::shared_ptr<DisplayObject>& clip);
  void unbind();
  bool bound() const { return !thumb_.expired(); }
  ScrollAxis axis() const { return axis_; }

  void setCallback(PositionCallback callback) { callback_ = std::move(callback); }
  void setArrowStep(double step);
  double arrowStep() const { return options_.arrowStep; }

  // The thumb's position from 0 to 1 (0 when unbound or without travel).
  double position() const;
  // Moves the thumb (clamped to 0..1) without a report.
  void setPosition(double position);
  bool dragging() const { return dragging_; }

  // The thumb's range of positions along the axis, in its parent's space.
  std::optional<std::pair<double, double>> travel() const;

 private:
  void onThumbPress(Event& e);
  void onArrowPress(Event& e);
  void onStageMove(Event& e);
  void onStageRelease(Event& e);
  void endDrag();
  void moveBy(double delta);
  void report(double before);
  double along(Point p) const { return axis_ == ScrollAxis::Vertical ? p.y : p.x; }
  double thumbPos() const;
  void setThumbPos(double v);

  ScrollBarOptions options_;
  ScrollAxis axis_ = ScrollAxis::Vertical;
  PositionCallback callback_;
  std::weak_ptr<DisplayObject> clip_;
  std::weak_ptr<DisplayObject> upLeft_;
  std::weak_ptr<DisplayObject> downRight_;
  std::weak_ptr<DisplayObject> track_;
  std::weak_ptr<DisplayObject> thumb_;
  std::weak_ptr<DisplayObject> dragStage_;
  bool dragging_ = false;
  double grabOffset_ = 0;  // thumb position minus finger, along the axis
};

}  // namespace rt

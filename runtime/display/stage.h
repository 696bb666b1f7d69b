// The root of the display list: a 1920 x 1100 stage bound to an event loop.
//
// The stage drives the frames (it is the loop's frame handler): at each tick
// it broadcasts enterFrame to every listener, then advances the playing clips
// of its display list in display order, a parent before its children and
// children bottom to top. It routes pointer input to the deepest visible
// object under the pointer that takes input, delivers the back key and the
// application's activate and deactivate, keeps the focus and the drag, and
// closes the open arrivals of timeline go-tos at the end of every dispatch.
// Every input call is delivered inside one EventLoop::dispatch.
//
// Input routing. Invisible objects and their children take no presses;
// transparent (alpha 0) ones do. An object whose mouseEnabled is false takes
// none itself, so a press on its drawn content goes to what lies below it;
// its children still take input unless its mouseChildren is false. A
// container whose mouseChildren is false takes the presses on its whole
// content itself (when its mouseEnabled allows). With nothing under the
// pointer, the stage is the target. The path of a pointer event is fixed when
// it starts: a flag changed by a listener does not change where it goes.
//
// One stage exists at a time (the most recently made is current); the loop
// must outlive it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/damage.h"

namespace rt {

class EventLoop;
class MovieClip;

class Stage : public Container {
 public:
  static constexpr double kWidth = 1920;
  static constexpr double kHeight = 1100;

  explicit Stage(EventLoop& loop);
  ~Stage() override;

  // The stage of the running application (the latest made), or null.
  static Stage* current();
  EventLoop& loop() const { return loop_; }
  double stageWidth() const { return kWidth; }
  double stageHeight() const { return kHeight; }

  // Adds the main timeline as the bottom child; root() of every object on
  // the display list is this object.
  void setMainTimeline(std::shared_ptr<DisplayObject> timeline);
  DisplayObject* mainTimeline() const { return main_.lock().get(); }

  // One frame: the loop calls it at each frame tick; it may also be called
  // directly (it then makes its own dispatch).
  void tick();
  std::uint64_t tickCount() const;
  // The ticks that advanced the display list: those in which some clip on
  // the stage played (a tick without one leaves every clip as it is and
  // does not walk the list).
  std::uint64_t walkCount() const;
  // Whether some clip on the stage plays (has frames to advance to).
  bool clipsMove() const;

  // ---- input, each delivered in one dispatch ----
  void pointerDown(double x, double y);
  void pointerUp(double x, double y);
  void pointerMove(double x, double y);
  // The pointer left the stage: stageLeave to the stage only.
  void pointerLeave();
  // Key press to the focus (or the stage), bubbling. Returns true when the
  // key's default action should happen (no listener prevented it).
  bool keyDown(int key);
  // Broadcast to every listener for activate / deactivate.
  void activate();
  void deactivate();

  // The stage-wide input switch: while off, pointer presses, releases, clicks
  // and moves reach no object (a drag still follows the pointer).
  bool inputEnabled() const { return inputEnabled_; }
  void setInputEnabled(bool v) { inputEnabled_ = v; }

  Point pointer() const { return pointer_; }
  DisplayObject* focus() const { return focus_.lock().get(); }
  void setFocus(DisplayObject* object);
  DisplayObject* dragTarget() const { return drag_.lock().get(); }

  // The object a press at the global point would go to (the stage when none).
  std::shared_ptr<DisplayObject> targetAt(double x, double y);

  // ---- damage ----
  // The areas of the stage whose picture may have changed since the last
  // call, cut to the stage: the old and new bounds of every object changed
  // since (see DisplayObject), glows included, and where removed objects
  // were. The first call damages the whole stage. Changes under an
  // invisible or transparent ancestor damage nothing.
  Damage takeDamage();

 private:
  friend class DisplayObject;
  friend class MovieClip;
  friend class Container;

  void doTick();
  void deliverPointer(const std::shared_ptr<DisplayObject>& target, const char* type);
  void beginDrag(DisplayObject& object, bool lockCenter, std::optional<Rect> bounds);
  void endDrag() { drag_.reset(); }
  void updateDrag();
  void listOpenArrival(MovieClip& clip);
  void closeOpenArrivals();
  void damageRemoved(const Rect& r) { removed_.add(r); }
  // The object's drawn bounds now (descendants and glows included), kept as
  // its and its descendants' presented bounds; clears their change marks.
  static Rect present(DisplayObject& o, const Matrix& parent, bool parentShown);
  // Damages what changed below o; returns o's presented bounds.
  static Rect collect(DisplayObject& o, const Matrix& parent, bool parentShown, Damage& out);

  EventLoop& loop_;
  std::uint64_t hookId_ = 0;
  std::uint64_t ticks_ = 0;
  std::uint64_t walks_ = 0;
  std::weak_ptr<DisplayObject> main_;
  bool inputEnabled_ = true;
  Point pointer_;
  std::weak_ptr<DisplayObject> pressTarget_;
  std::weak_ptr<DisplayObject> focus_;

  std::weak_ptr<DisplayObject> drag_;
  Point dragOffset_;
  std::optional<Rect> dragBounds_;

  std::vector<std::weak_ptr<MovieClip>> openArrivals_;

  Damage removed_;
  bool damageTaken_ = false;
};

}  // namespace rt

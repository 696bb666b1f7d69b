// Property tweens of display objects, driven by the frames of the event loop.
//
// A tween moves some of x, y, width, height, scaleX, scaleY, alpha and
// rotation of one target from the values they have when it starts to given
// end values over a duration in seconds, after an optional delay, along an
// easing curve. It may call an update callback after each step and a
// completion callback at its end.
//
// Timing. The manager steps its tweens once per frame, on the stage's
// enterFrame broadcast, that is at the start of each display tick and before
// the timeline clips advance, at most once per frame of its own loop (without
// a stage nothing steps unless tick() is called). It listens for the
// frames only while it has tweens, so that a frame without any is a quiet
// one (see EventLoop::setQuietFrames). Each step sets the values
// from the loop's clock (nowMs()), so they follow elapsed time whatever the
// frame rate. A tween is never
// stepped in the frame in which it was made: its values change from the next
// frame on. It completes at the first step at or after its end: the exact end
// values are set, the update callback runs, then the completion. A zero
// duration completes at the first step after it was made.
//
// Start. A tween without delay starts when it is made; one with a delay at
// its first step at or after the delay's end, before any tween of that step
// moves. At its start it reads its start values from the target and takes its
// properties away from every tween of the same target that was made before
// it, started or waiting. Width and scaleX count as one property, height and
// scaleY as another (one tween given both writes the scale first, so the
// size wins). A tween that loses its last property this way is dropped and
// its completion never runs; a tween made without any property is a plain
// delay that runs to its completion.
//
// Rotation moves numerically from the value the target reads back (within
// (-180, 180]) to the end value given, without taking the shorter way round:
// from 170 to -170 passes 0, and 30 to 756 turns two turns and more.
//
// Owners. Each tween has an owner in the loop; by default the target's own
// owner (DisplayObject::owner, made below the loop's root when the target has
// none yet), which is released when the target is destroyed or the movie that
// made it unloads. A tween whose owner has been released, or whose target no
// longer exists, is dropped at the next step without calling anything. Killing a tween never calls its callbacks.
//
// Callbacks run inside the loop's dispatch of the frame, each as its own
// nested dispatch, so an exception from one is reported by the loop and the
// other tweens of the step carry on. Callbacks may start and kill tweens;
// tweens they start are first stepped in the next frame.
//
// The loop must outlive the manager. The most recently made manager is the
// current one until it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/display_object.h"
#include "runtime/tween/easing.h"

namespace rt {

class EventLoop;

using TweenId = std::uint64_t;  // 0 is never a tween

enum class TweenProperty : std::uint8_t { X, Y, Width, Height, ScaleX, ScaleY, Alpha, Rotation };

// What a tween does: unset properties are not touched.
struct TweenVars {
  std::optional<double> x{}, y{}, width{}, height{}, scaleX{}, scaleY{}, alpha{}, rotation{};
  double delay = 0;  // seconds
  Ease ease = Ease::Decelerate;
  std::function<void()> onComplete{};
  std::function<void()> onUpdate{};
  OwnerId owner = 0;  // 0: the target's own owner
};

class TweenManager {
 public:
  explicit TweenManager(EventLoop& loop);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The most recently made manager, or null once it is destroyed.
  static TweenManager* current();
  EventLoop& loop() const { return loop_; }

  // Starts a tween of target lasting seconds (negative or NaN: 0). End values
  // that are not finite are left out; a negative or NaN delay counts as 0.
  // Returns 0 and starts nothing when the target is null (or, for the
  // reference form, not held by a shared pointer) or the owner is released.
  TweenId to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars);
  TweenId to(DisplayObject& target, double seconds, TweenVars vars);

  // Each returns whether (how many) tweens were removed. Nothing is called.
  bool kill(TweenId id);
  std::size_t killTweensOf(const DisplayObject* target);
  std::size_t killAll();

  bool active(TweenId id) const;
  bool isTweening(const DisplayObject* target) const;
  // Tweens of target still animating property (waiting ones included).
  bool animates(const DisplayObject* target, TweenProperty property) const;
  // Tweens not yet completed or dropped (some may be found dropped only at
  // the next step).
  std::size_t count() const;

  // One step. The enterFrame broadcast calls it; drivers without a stage may
  // call it themselves once per frame. Outside a dispatch it makes its own.
  void tick();

 private:
  struct Tween;

  void step();
  void start(Tween& t);
  bool usable(Tween& t) const;
  void apply(Tween& t, double progress, bool end);
  bool runCallback(const std::function<void()>& fn);
  void prune();
  // Listens for the stage's frames (while there are tweens) or not.
  void listen(bool on);
  Tween* find(TweenId id) const;

  EventLoop& loop_;
  std::shared_ptr<DisplayObject> ticker_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::uint64_t nextId_ = 1;
  bool stepping_ = false;
  bool listening_ = false;
  std::uint64_t lastFrame_ = 0;  // the loop's frame of the last broadcast step
  std::shared_ptr<bool> alive_;
};

}  // namespace rt

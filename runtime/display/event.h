// Events of the display list: pointer input, stage membership, frames, keys,
// application activation and events that code dispatches itself.
//
// Pointer events (press, release, click, move) and key events bubble: they are
// delivered to their target and then to each of its ancestors up to the stage,
// with target() staying the object that was hit and currentTarget() naming the
// object whose listeners run. The other built-in events go to one object only.
// enterFrame, activate and deactivate are broadcast: every display object that
// listens for them receives them, on the display list or not.
#pragma once

#include <memory>
#include <string>

#include "runtime/value/value.h"

namespace rt {

class DisplayObject;

namespace events {
inline constexpr const char* press = "press";          // pointer down (the default for controls)
inline constexpr const char* release = "release";      // pointer up
inline constexpr const char* click = "click";          // down and up on the same object
inline constexpr const char* move = "move";            // pointer moved
inline constexpr const char* stageLeave = "stageLeave";  // pointer left the stage (to the stage only)
inline constexpr const char* addedToStage = "addedToStage";
inline constexpr const char* removedFromStage = "removedFromStage";
inline constexpr const char* enterFrame = "enterFrame";  // broadcast once per tick
inline constexpr const char* keyDown = "keyDown";
inline constexpr const char* activate = "activate";      // broadcast: the application came to the front
inline constexpr const char* deactivate = "deactivate";  // broadcast: the application went to the back
inline constexpr const char* complete = "complete";
inline constexpr const char* change = "change";
}  // namespace events

namespace keys {
inline constexpr int back = 0x01000016;  // the device's back key
inline constexpr int menu = 0x01000012;
inline constexpr int escape = 27;
inline constexpr int enter = 13;
inline constexpr int space = 32;
}  // namespace keys

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }

  // The object the event was dispatched to (the object hit, for pointer events).
  DisplayObject* target() const { return target_.get(); }
  const std::shared_ptr<DisplayObject>& targetRef() const { return target_; }
  // The object whose listeners are running now.
  DisplayObject* currentTarget() const { return currentTarget_.get(); }
  const std::shared_ptr<DisplayObject>& currentTargetRef() const { return currentTarget_; }

  // Pointer position on the stage, and in the space of the current target.
  double stageX = 0, stageY = 0;
  double localX = 0, localY = 0;
  // Key events: the key code (keys::back for the back key).
  int key = 0;
  // Free payload for events that code dispatches.
  Value data;

  // The listeners of the current object still run; no further object gets the event.
  void stopPropagation() { stopped_ = true; }
  // No further listener runs, on this object or any other.
  void stopImmediatePropagation() {
    stopped_ = true;
    stoppedNow_ = true;
  }
  bool propagationStopped() const { return stopped_; }
  // Suppresses the default action of the event (the back key's exit).
  void preventDefault() { prevented_ = true; }
  bool defaultPrevented() const { return prevented_; }

 private:
  friend class DisplayObject;
  friend class Stage;
  std::string type_;
  bool bubbles_ = false;
  std::shared_ptr<DisplayObject> target_;
  std::shared_ptr<DisplayObject> currentTarget_;
  bool stopped_ = false;
  bool stoppedNow_ = false;
  bool prevented_ = false;
  bool pointer_ = false;  // carries a stage position: local coordinates are kept up to date
};

}  // namespace rt

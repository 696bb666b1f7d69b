// What every level container offers the shell and the UI library: the
// operations and fields they use on the running level (`gamecontainer` of the
// level movie's root). A level container class derives from rt::MovieClip and
// from this.
//
// The shell and CommonCode reach the running container only through
// runningLevel(), which finds it under the level layer `MC1`; with no level
// loaded it gives null, and callers then do nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/value.h"

namespace rt {
class Event;
}
namespace shell {
class GameShell;
}
namespace cl_ui {
class CommonCode;
}

namespace level {

class LevelContainer;

// The container's wrapper of the level's progress object: `data` is the
// shell's Game<n> (not a copy); `clear()` is the wipe: a new empty object
// replaces it and is stored.
struct SharedObject {
  rt::ObjectRef data;
  LevelContainer* owner = nullptr;
  void clear();
};

// Whether a level standing on this label of its timeline is out of play:
// "add", "start", "inst", "cong", "empty" (every level timeline uses these
// names for these roles).
bool isOutOfPlayLabel(std::string_view label);

class LevelContainer {
 public:
  virtual ~LevelContainer();

  // ---- what the shell and the economy ask of a running level ----
  // The label the level timeline stands on ("empty" without one).
  std::string currentLabel() const;
  // Whether the level is in play (not on an out-of-play label).
  bool inPlay() const;
  // Freezes the level for a pause or the background: marks it paused and,
  // in play, stops its play timer and its in-play input (the pause widget
  // back at rest where `pauseWidgetToRest`). Saves nothing.
  void freeze(bool pauseWidgetToRest);
  // Ends the pause mark of a level in play (outside play the level clears it
  // when play begins).
  void endPause();
  // Play goes on after a pause: in play, the input handlers the freeze took
  // off are wired again (a handler already there is not added twice) and one
  // play timer runs again.
  void resumePlay();

  // ---- fields the shell and the UI library read or set ----
  // The level timeline (frame labels are the level's screens and scenes).
  std::shared_ptr<rt::MovieClip> gameMc;
  // Widgets the container made from the UI library: the instruction screen
  // ("instUI"), the in-level settings menu and the play HUD; null until made.
  std::shared_ptr<rt::MovieClip> instmc;
  std::shared_ptr<rt::MovieClip> settingMc;
  std::shared_ptr<rt::MovieClip> mcGamePlayUI;
  std::shared_ptr<rt::MovieClip> pauseMc;
  // The level-complete panel, made at the completion; null until then.
  std::shared_ptr<rt::MovieClip> mcGameCong;
  // A level's title page with btnplay and btncontinue; level 1 has none.
  std::shared_ptr<rt::MovieClip> titilepage;
  // The UI library's bridge, set by the shell at the hand-over; only held.
  std::shared_ptr<cl_ui::CommonCode> objCommon;
  // Always false: the container runs hosted by the shell.
  bool isMobilePlatform = false;
  // Copies of the shell's switches.
  bool effctsound = false;
  bool bgsoundon = false;
  // True while play is paused (set by the shell).
  bool pausevar = false;
  // Set by the shell when it takes the level down.
  bool removegame = false;
  // The one-second play timer (0 when none runs).
  rt::TimerHandle id = 0;
  // The score of the finished level, set at its completion; the shell shows it.
  double scoreValue = 0;
  // Inventory slots i1 ... i<n> of mcContent.mcContainer: 34 once play starts.
  std::int32_t inventaryitemcount = 0;
  // The progress object as handed over, and its wrapper (built at "start").
  rt::ObjectRef bbj;
  std::shared_ptr<SharedObject> sharedobj;

  // ---- the hand-over ----
  // Takes the shell and its Game<level> and sends the level through "empty"
  // to "start"; false (logged, nothing done) when the movie cannot be handed
  // over.
  virtual bool getAccess(shell::GameShell& shell, rt::ObjectRef settings, const std::string& language,
                         std::int32_t level) = 0;
  // Why this movie cannot be handed over, or nothing.
  virtual std::optional<std::string> handOverProblem() const = 0;
  // Every progress field to its start value (no key changes).
  virtual void resets() = 0;
  // The wipe behind sharedobj.clear().
  virtual void clean() = 0;
  // The start screen's (and a title page's) Play and Continue.
  virtual void btnPlayclickfun(rt::Event& event) = 0;
  virtual void btnContinueclickfun(rt::Event& event) = 0;

  // Stops every sound, the play timer and the in-play input listeners; keeps
  // the level on its label and saves nothing.
  virtual void removel() = 0;
  // The level's owner in the loop. Every timeout, interval, timer and tween
  // that the level starts, or the shell starts for the level, is scheduled
  // for it; it is released at the level's teardown (endLevel), when the
  // container is destroyed and when its movie unloads, and nothing scheduled
  // for it runs afterwards. Once released it stays released.
  virtual rt::OwnerId levelOwner() = 0;
  // The level's teardown, when the shell takes it down (and from the
  // destructor): its owner released, its handlers taken off the widgets it
  // shares with later levels (the cached themed widgets) and off its sound
  // channels. The level stays on its label; nothing is saved.
  virtual void endLevel() = 0;
  // The music of the scene now shown.
  virtual void gamesound() = 0;
  // The end of a voice line, and the app's return to the front.
  virtual void soundComplete() = 0;
  // The play timer's tick, and the in-play input handlers the shell adds
  // again on resume: scene navigation, an inventory slot's press, the
  // release and the pointer leaving the stage.
  virtual void timerfun() = 0;
  virtual void zoomFun(rt::Event& event) = 0;
  virtual void downFun(rt::Event& event) = 0;
  virtual void upFun(rt::Event& event) = 0;
  virtual void upFun1(rt::Event& event) = 0;
  // The answer to each of the shell's TaskcompletedFun calls.
  virtual void funActionTaskCompleted() = 0;

  // An input handler of the interface as a listener. The container and the
  // shell both add and remove its handlers through this, so that a handler
  // added twice is the same handler (added once) whoever adds it.
  rt::DisplayObject::Listener listener(void (LevelContainer::*handler)(rt::Event&)) {
    return rt::DisplayObject::Listener::method(this, handler);
  }
  // The level's voice toggle clip and its check, for levels that have one;
  // level 1 has neither (null, and vccheck does nothing).
  virtual rt::MovieClip* voicemc() { return nullptr; }
  virtual void vccheck() {}

  // A progress field of the level by its key name (timeCount, procount, ...),
  // or nothing for a name that is none of the level's.
  virtual std::optional<rt::Value> progressField(std::string_view name) const {
    (void)name;
    return std::nullopt;
  }

  // The level's refresh after a balance change.
  virtual void SupFun() = 0;
  // The level's own counter refresh (the store button and the puzzle frame).
  virtual void updateCoins() = 0;

  // ---- what the help panels ask of a running level ----
  // A sound of the level, once, while effects are on.
  virtual void playsound(const std::string& name) = 0;
  // The level's input on again once a help panel has given its help.
  virtual void enabletrue() = 0;
  // The play HUD's hint button wired to the level's hint script again.
  virtual void rearmHintButton() = 0;
  // The special object has been paid for or granted free (the special-object
  // panel's answer).
  virtual void specialobjectsucees() = 0;

  // The skippable puzzle on screen (its number within the level), 0 until a
  // puzzle frame or scene sets it; the video solution and the skip read it.
  std::int32_t videoID1 = 0;
};

// The container of the level loaded in the shell's level layer `MC1` (the
// child `gamecontainer` of `MainRefMc`, else of the layer's first child), or
// null when no level is loaded.
LevelContainer* runningLevel(shell::GameShell& shell);

}  // namespace level

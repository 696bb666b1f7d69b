// The play HUD and the hint box of the themed sets (CL_UI/themed_sets.def).
// The item-name box is a ScriptFamilyClip of six frames (CL_UI/language_frames.h):
// its first frame picks the frame of the language's writing system, and
// frame 6 is where a reused box is sent so that its first frame runs again.
#pragma once

#include <string>

#include "runtime/display/movie_clip.h"

namespace rt {
struct ClassContext;
class Event;
}  // namespace rt

namespace cl_ui {

struct ThemeRow;

// The play HUD, `<prefix>MfGamePlayUI`: an overlay on the level's play screen
// whose frame 1 is its set-up. The level container reuses one instance from
// level to level; it sends it to frame 2 and back so that the set-up runs
// again, which must then give the same result (every press wired once).
class ThemedPlayHud : public rt::MovieClip {
 public:
  explicit ThemedPlayHud(const rt::ClassContext& context);

  // Frame 1, in this order: stop; the counters (store1 and vcount the video
  // credits, hcount the gold coins, scount the skip tickets, slivercount the
  // silver coins, sliverkcount the silver keys); the presses of store/hcount,
  // store1/vcount, scount, slivercount, sliverkcount, walk_btn and pause_btn
  // to their CommonCode handlers; the on-stage handler; s_hint shown and
  // video_hint hidden for every level above 0 (the reverse otherwise); mcvv
  // at frame 1; the walkthrough price "-20" from 10 completed levels, else
  // "-10"; the booster box shown while a booster runs, its weekly badge while
  // a weekly one runs.
  void prepareHud();
  // Each time the HUD is added to the stage: sliverkcount shown from 10
  // silver keys on, hidden below.
  void funInStage(rt::Event& event);
  // The set's name of the on-stage handler (funInStagekey1 ...), as an
  // operation of this clip.
  void nameStageHandler(const ThemeRow& theme);
  const std::string& stageHandlerName() const { return stageHandler_; }

  static constexpr rt::Handler<ThemedPlayHud> handlers[] = {{"prepareHud", &ThemedPlayHud::prepareHud}};

 private:
  void onStageOperation();
  std::string stageHandler_;
};

// The hint box, `<prefix>hint`: frame 1 stops, with its child txt at frame 1.
class ThemedHintBox : public rt::MovieClip {
 public:
  ThemedHintBox();
  void prepareHint();
  static constexpr rt::Handler<ThemedHintBox> handlers[] = {{"prepareHint", &ThemedHintBox::prepareHint}};
};

}  // namespace cl_ui

// The play timer (the level's play time in whole seconds, on the HUD as
// hh:mm:ss), scene navigation by the name of what was pressed, the level's
// progress in percent and the removal of spent container items.
#include <cmath>
#include <string>

#include "level/game_container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"

namespace level {

namespace {

// Pads but never cuts: 7 gives "07", 42 stays "42" and 125 stays "125", so a long hour count keeps
// its digits.
std::string twoDigits(std::int32_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// Hours, minutes and seconds of play, each of at least two digits.
std::string playTimeText(std::int32_t seconds) {
  // 3725 seconds gives s = 5, m = 62 % 60 = 2 and h = 1, so "01:02:05". The hours are not wrapped
  // at 24.
  const std::int32_t s = seconds % 60;
  const std::int32_t m = (seconds / 60) % 60;
  const std::int32_t h = seconds / 3600;
  return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

}  // namespace

// Can be called again: the running interval is cleared before a new one is started. Otherwise two
// intervals would call timerfun and the clock would gain two seconds each second.
void GameContainer::interaction() {
  // 1.
  if (id != 0 && loop_) loop_->clearInterval(id);
  id = 0;
  id = every(1000, [this] { timerfun(); });
  // 2. A level no scene of which was entered yet shows "0:0" until its first tick.
  if (!sharedobj || !sharedobj->data || !sharedobj->data->has("saved"))
    if (auto time = std::dynamic_pointer_cast<rt::TextField>(rt::partOf(mcGamePlayUI, "timeText")))
      time->setText("0:0");
  // 3.
  updateCoins();
}

void GameContainer::timerfun() {
  // These returns stand before everything else, so a pause, the "cong" screen or an open settings
  // panel stops the count and the soundcontrolfun call alike.
  if (pausevar || !gameMc || gameMc->currentLabel() == "cong") return;
  if (settingMc && settingMc->visible()) return;
  // 1. and 2.
  soundcontrolfun();
  // The clock stops at the most it counts.
  if (timeCount < kMostPlayTime) timeCount += 1;
  // Written on each tick that counts, so sharedobj.data holds the current time whenever the shell
  // saves.
  keepProgress(key::timeCount);
  // 3. to 5.
  sec = twoDigits(timeCount % 60);
  // Wraps at 60 as the text does: at 3725 seconds min is "02", and the hour appears only in the
  // HUD text.
  min = twoDigits((timeCount / 60) % 60);
  // Without the HUD's text field only the display is skipped; the time has already been counted
  // and kept.
  if (auto time = std::dynamic_pointer_cast<rt::TextField>(rt::partOf(mcGamePlayUI, "timeText")))
    time->setText(playTimeText(timeCount));
}

void GameContainer::zoomFun(rt::Event& event) {
  const rt::DisplayObject* pressed = event.target();
  if (!pressed || !gameMc) return;
  const std::string name = pressed->name();
  // The two tests that come first.
  if (name == "mcDownRight" || name == "mcUpLeft") {
    playsound("Marrowsnd");
    hintnewvar = true;
    auto path = gameMc->child<rt::MovieClip>("InvenHintpath_mc");
    // The inventory hint moves on only once the path clip has reached frame 10 and an item is
    // pointed at (GetFinNo is not 0). An arrow pressed earlier leaves the hint where it is.
    if (path && path->currentFrame() >= 10 && GetFinNo != 0) TYROncompleteFunction();
    if (toturial2) GlowVisFalseFun();
    if (toturial1 && !toturial2 && gameMc->currentLabel() == "main1") HintCountFun1();
  }
  if (name == "cong") gameMc->gotoAndStop(std::string("cong"));
  // Then the first case that matches.
  if (name == "downbtn") {
    fadeFun();
    show(mcGamePlayUI, true);
    show(gameMc->child<rt::DisplayObject>("mcContent"), true);
    show(gameMc->child<rt::DisplayObject>("_mcScrollbar"), true);
    show(puzzle_design, false);
    reomvFin = false;
    GlowVisFalseFun();
    show(gameMc->child<rt::DisplayObject>("Mtxt"), false);
    // With no backFrame the timeline stays where it is. The go-to comes before NewClickFun,
    // Groupinerfun and hintfuncom, so they work on the room returned to and not on the puzzle's
    // frame.
    if (!backFrame.empty()) gameMc->gotoAndStop(backFrame);
    hintnewvar = true;
    NewClickFun();
    Groupinerfun();
    hintfuncom();
    playsound("Mclosebtn");
    // Slots count from 1. One without an "oc" clip is passed over, so gaps in the strip do no
    // harm.
    for (std::int32_t k = 1; k <= inventaryitemcount; ++k)
      if (auto mark = rt::pathAs<rt::MovieClip>(gameMc, "mcContent.mcContainer.i" + std::to_string(k) + ".oc")) {
        mark->setFilters({});
        mark->gotoAndStop(1);
      }
    show(gameMc->child<rt::DisplayObject>("mcHintContainer"), false);
  } else if (name == "closeBtn") {
    fadeFun();
    reomvFin = false;
    GlowVisFalseFun();
    GetLastBox();
    playsound("Mclosebtn");
    // The slot is shown again only for scenes slotReturnsAfter accepts, and only when a slot name
    // was kept; an empty lastobj would make a path that names no slot.
    if (slotReturnsAfter(lastFrame) && !lastobj.empty())
      show(rt::pathOf(gameMc, "mcContent.mcContainer." + lastobj), true);
    hintnewvar = true;
    for (int k = 1; k <= 34; ++k)
      if (auto cell = rt::pathAs<rt::MovieClip>(gameMc, "invUI_mc.cell" + std::to_string(k))) cell->gotoAndStop(1);
    Groupinerfun();
    NewClickFun();
    hintfuncom();
    updatecheckFun();
    for (std::int32_t k = 1; k <= inventaryitemcount; ++k)
      if (auto mark = rt::pathAs<rt::MovieClip>(gameMc, "mcContent.mcContainer.i" + std::to_string(k) + ".oc")) {
        mark->setFilters({});
        mark->gotoAndStop(1);
      }
    show(gameMc->child<rt::DisplayObject>("mcHintContainer"), false);
    if (auto hint = rt::partOf(mcGamePlayUI, "s_hint")) hint->setAlpha(1);
  } else if (name == "main1" || name == "main2") {
    // Only main1 and main2 clear the item highlights, and they do so before the go-to, while the
    // old scene is still shown. The next case goes to its scene without that step.
    NewClickFun();
    GlowVisFalseFun();
    gameMc->gotoAndStop(name);
    hintnewvar = true;
  } else if (name == "main3" || name == "main4" || name == "main5") {
    GlowVisFalseFun();
    gameMc->gotoAndStop(name);
    hintnewvar = true;
  } else if (name.find("zoom") != std::string::npos && name[0] != 'f') {
    GlowVisFalseFun();
    fadeFun();
    // A result of 0 means the name has no hint number; HID then keeps the one of the close-up
    // entered before.
    if (std::int32_t hint = closeUpHint(name)) HID = hint;
    reomvFin = false;
    playsound("Marrowsnd");
    hintnewvar = true;
    // Hidden and rewound before the scene changes. While the panel is hidden openCloseUp returns
    // an empty string, so solve bar and skip rows of the old close-up no longer match.
    if (auto panel = gameMc->child<rt::MovieClip>("panell")) {
      panel->setVisible(false);
      panel->gotoAndStop(1);
    }
    gameMc->gotoAndStop(name);
  }
}

void GameContainer::NProgresscheck() {
  // Up to 74 each call adds 2, so 37 calls lead from 0 to 74. From there progressSlowsEarly
  // decides: if true the step is 1 at once, if false it stays 2 until 84 and is 1 afterwards.
  if (procount < 74) procount += 2;
  else if (progressSlowsEarly()) procount += 1;
  else if (procount < 84) procount += 2;
  else procount += 1;
  keepProgress(key::procount);
  NProgresscheck1();
}

void GameContainer::NProgresscheck1() {
  auto bar = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(mcGamePlayUI, "progressbar"));
  if (!bar) return;
  auto text = std::dynamic_pointer_cast<rt::TextField>(rt::partOf(bar, "Txt"));
  bar->stop();
  if (text) text->setText("0");
  // Below 1 the bar is only stopped and the text stays at the "0" set above; the bar's frame is
  // not moved.
  if (procount < 1) return;
  const double frames = bar->totalFrames();
  if (tasvar3 >= 1) bar->gotoAndStop(bar->totalFrames());
  else bar->gotoAndStop(static_cast<int>(std::lround(procount / frames * 100)));
  // Read back from the frame the bar really stands on, so text and bar agree even when tasvar3 has
  // forced the last frame, which gives "100".
  if (text) text->setText(std::to_string(std::lround(bar->currentFrame() / frames * 100)));
}

void GameContainer::repausefun(rt::Event&) {
  pausevar = false;
  gamesound();
  hintnewvar = true;
}

// Lifts the pause as repausefun does, but does not call gamesound.
void GameContainer::soundreset() {
  pausevar = false;
  hintnewvar = true;
}

}  // namespace level

// The achievements panel achievepopuppss: frame 1 closed, frame 2 open with
// one row l<n> per achievement in the scrolled list AchieveList. A row stands
// at frame 2 when its flag is earned. The list is dragged by a touch scroller
// that the panel's own press, move and release handlers drive.
#include <memory>
#include <string>

#include "level/level_container.h"
#include "level_road/level_road_part.h"
#include "menus/menus_part.h"
#include "rewards/rewards_part.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/tween/touch_scroller.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

using Key = shell::saved::Key;

constexpr double kScrollSeconds = 0.1;
constexpr double kHoldArea = 1;

std::shared_ptr<rt::MovieClip> panelOf(shell::GameShell& g) {
  return rt::pathAs<rt::MovieClip>(&g, "achievepopuppss");
}

std::shared_ptr<rt::DisplayObject> listOf(shell::GameShell& g) { return rt::pathOf(&g, "achievepopuppss.AchieveList"); }

}  // namespace

void MenusPart::acpopup(rt::Event&) { AchievementFun(); }

void MenusPart::AchievementFun() {
  shell::GameShell& g = shell();
  // 1.
  g.AchievementCheck();
  // 2.
  const std::shared_ptr<rt::MovieClip> panel = panelOf(g);
  // Without the panel the opening ends here: the check has run, but Achievementexm is neither
  // cleared nor saved.
  if (!panel) return;
  panel->setVisible(true);
  panel->gotoAndStop(2);
  rt::stopAt(rt::partOf(panel, "btxt"), g.Language);
  rt::stopAt(rt::partOf(panel, "atxt"), g.Language);
  // 3.
  const std::shared_ptr<rt::DisplayObject> list = listOf(g);
  // Every row goes back to frame 1 before its flag is looked at, so a row shows the present flags
  // and not those of an earlier opening.
  for (int n = 1; n <= TotalList; ++n) {
    const std::string row = "l" + std::to_string(n);
    rt::stopAt(rt::partOf(list, row), 1);
    rt::stopAt(rt::partOf(list, "txt" + std::to_string(n)), g.Language);
    // Row n reads slot n, so slot 0 is never used. The size test must come before the index: with
    // 5 slots only rows 1 to 4 can reach frame 2, and later rows stay at frame 1.
    if (n < static_cast<int>(g.AchievementSuccess.size()) && g.AchievementSuccess[n]) rt::stopAt(rt::partOf(list, row), 2);
  }
  // 4. The badges stay until the panel closes.
  g.Achievementexm = false;
  g.keep<Key::Achievementexm>();
  // 5.
  if (const auto close = rt::partOf(panel, "btnClose"))
    close->addEventListener(rt::events::click, g.handler(&MenusPart::achcloseFun));
  // 6.
  if (list) {
    // A list left scrolled at the last visit starts at its origin again, before the scroller is
    // given it as content.
    list->setX(0);
    list->setY(0);
  }
  // 7.
  psetScroller();
  // Has to follow psetScroller, which makes the scroller on the first opening; before that
  // ponResize finds none and sets no bounds.
  ponResize();
}

void MenusPart::achcloseFun(rt::Event&) {
  shell::GameShell& g = shell();
  // 1., 2.
  g.Achievementexm = false;
  g.keep<Key::Achievementexm>();
  g.btnSoundFun();
  // 3.
  if (const std::shared_ptr<rt::MovieClip> panel = panelOf(g)) {
    panel->gotoAndStop(1);
    panel->setVisible(false);
  }
  // 4.
  const std::string label = g.currentLabel();
  // The badge is hidden by its path on these two labels only; a level at its "cong" label has a
  // badge of its own under congPanel, handled below.
  if (label == "Title" || label == "chapterselects") rt::hide(rt::pathOf(&g, "achievementbtn.exm"));
  // 5.
  if (g.levelLoaded()) {
    level::LevelContainer* container = g.loadedContainer();
    if (container && container->gameMc && container->gameMc->currentLabel() == "cong")
      rt::hide(rt::pathOf(g.congPanel(), "achievementbtn.exm"));
  }
}

// Runs at each opening. The scroller is made once and then reused, while its options and content
// are set again each time. Without a list nothing is registered or made.
void MenusPart::psetScroller() {
  shell::GameShell& g = shell();
  const shell::Environment& env = shell::Environment::current();
  const std::shared_ptr<rt::DisplayObject> list = listOf(g);
  if (!list) return;
  // Listeners already registered are kept as they are.
  list->addEventListener(rt::events::press, g.handler(&MenusPart::ponTouchDown));
  list->addEventListener(rt::events::move, g.handler(&MenusPart::ponTouchMove));
  // The release is listened for on the stage and not on the list, so a drag also ends when the
  // finger is lifted outside the list.
  if (env.stage) env.stage->addEventListener(rt::events::release, g.handler(&MenusPart::ponTouchUp));
  rt::TouchScrollerOptions options;
  options.axis = rt::ScrollAxis::Vertical;
  options.ease = rt::Ease::ExpoOut;
  options.duration = kScrollSeconds;
  options.holdArea = kHoldArea;
  if (!_pscroller) _pscroller = std::make_shared<rt::TouchScroller>(*env.loop, *env.tweens, options);
  _pscroller->setOptions(options);
  _pscroller->setContent(list);
}

// The event is not used, which lets AchievementFun call this directly. The bounds are the shell's
// fixed mask size, whatever the stage measures.
void MenusPart::ponResize(rt::Event*) {
  if (_pscroller) _pscroller->setBounds({0, 0, shell::GameShell::PMASK_WIDTH, shell::GameShell::PMASK_HEIGHT});
}

// _pmouseOver is true from the press that starts a drag until ponTouchUp clears it. A further
// press in between is ignored, so it cannot restart the drag from another point.
void MenusPart::ponTouchDown(rt::Event& event) {
  if (_pmouseOver || !_pscroller) return;
  _pscroller->startDrag({event.stageX, event.stageY});
  _pmouseOver = true;
}

void MenusPart::ponTouchMove(rt::Event& event) {
  // Moves also arrive with no drag begun; the flag keeps those from moving the list.
  if (_pmouseOver && _pscroller) _pscroller->drag({event.stageX, event.stageY});
}

void MenusPart::ponTouchUp(rt::Event&) {
  const std::shared_ptr<rt::MovieClip> panel = panelOf(shell());
  // The stage also reports releases that have nothing to do with this list, so they count only
  // while the panel is visible at its open frame.
  if (!panel || !panel->visible() || panel->currentFrame() != 2) return;
  if (_pscroller) _pscroller->throwContent();
  _pmouseOver = false;
}

}  // namespace menus

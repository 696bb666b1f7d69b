// Leaving a close-up: the close button of a close-up panel over a room (zoomed
// out into its start rectangle when the panel belongs to the room, else
// closed at once) and the close button of a full-screen puzzle scene, which
// leads back to the scene's room.
#include <string>

#include "level/game_container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace level {

namespace {

// Hides the card only if it is on the current frame and showing, so both close paths can call it
// whatever the state.
void hideHintCard(GameContainer& c) {
  auto card = c.gameMc ? c.gameMc->child<rt::DisplayObject>("mcHintContainer") : nullptr;
  if (card && card->visible()) card->setVisible(false);
}

}  // namespace

void GameContainer::closezoom(rt::Event&) { closezoom(); }

// Takes one of two ways out. If the panel's current frame is among the current room's panels, the
// content shrinks into its start rectangle and panelcomplete() ends the close. If there is no
// room, or the frame is not one of its panels, the panel is hidden and rewound to frame 1 at once.
void GameContainer::closezoom() {
  // 1.
  playsound("panel");
  if (mySoundChanelk) mySoundChanelk->stop();
  NewClickFun();
  if (auto hint = rt::partOf(mcGamePlayUI, "s_hint")) hint->setAlpha(1);
  // Read again at each close, so the tween below runs for as many seconds as the shell's present
  // setting.
  if (parentContainer) ZoomSpeed = parentContainer->ZoomSpeed;
  // 2.
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  const Room* room = currentRoom();
  if (panel && room && room->panels.holds(panel->currentFrame())) {
    const std::string roomLabel = gameMc->currentLabel();
    // 2.1.
    hide(panel->child<rt::DisplayObject>("but"));
    if (room->zoomOutHidesB1 && panel->currentLabel() == room->zoomOutHidesB1)
      hide(panel->child<rt::DisplayObject>("b1"));
    enablefalse();
    show(partOfLevel("ss"), true);
    // 2.2.
    auto content = panel->child<rt::DisplayObject>("n" + str);
    // setx is the start rectangle: the content moves to its position and takes its size.
    auto setx = panel->child<rt::DisplayObject>("setx");
    if (content && setx) {
      rt::TweenVars out;
      out.x = setx->x();
      out.y = setx->y();
      out.width = setx->width();
      out.height = setx->height();
      out.onComplete = [this] { panelcomplete(); };
      tween(content, ZoomSpeed, std::move(out));
    } else {
      // With nothing to shrink there is no tween to call panelcomplete(), so it is called
      // directly.
      panelcomplete();
    }
    // 2.3.
    reomvFin = false;
    // From here on nothing waits for the tween: these steps run while the content is still
    // shrinking.
    GlowVisFalseFun();
    CFrameL = 0;
    updatecheckFun();
    gameMc->gotoAndStop(roomLabel);
    hideHintCard(*this);
  } else {
    // 3.
    if (panel) {
      panel->setVisible(false);
      panel->gotoAndStop(1);
    }
    reomvFin = false;
    GlowVisFalseFun();
    CFrameL = 0;
    hideHintCard(*this);
  }
  // 4.
  playsound("Mclosebtn");
}

void GameContainer::closezoomfun51(rt::Event&) {
  if (!gameMc) return;
  hide(partOfLevel("Mtxt"));
  enabletrue();
  playsound("Mclosebtn");
  GlowVisFalseFun();
  // Copied before the jump, so the search compares against the scene being left. A label without
  // an entry leaves the timeline where it is.
  const std::string label = gameMc->currentLabel();
  for (const SceneReturn& r : puzzleReturns())
    if (r.scene == label) {
      gameMc->gotoAndStop(std::string(r.room));
      break;
    }
  // Looked up after the jump, so this is the panel on the frame arrived at.
  auto panel = gameMc->child<rt::MovieClip>("panell");
  if (panel && panel->visible()) {
    panel->setVisible(false);
    panel->gotoAndStop(1);
  }
  hideHintCard(*this);
  updatecheckFun();
}

}  // namespace level

#include "panels/news_panel.h"

#include "panels/clip_support.h"
#include "shell/game_shell.h"

namespace panels {

void NewsPanel::onContentReady() {
  addFrameScript(1, Script::method(this, &NewsPanel::firstLayout));
  if (totalFrames() >= 2) addFrameScript(2, Script::method(this, &NewsPanel::secondLayout));
  if (totalFrames() >= 3) addFrameScript(3, Script::method(this, &NewsPanel::backToFirst));
}

void NewsPanel::firstLayout() {
  stop();
  setVisible(false);
  onPress(*this, "close_btn", Listener::method(this, &NewsPanel::closeFunn));
}

void NewsPanel::secondLayout() {
  onPress(*this, "close_btn", Listener::method(this, &NewsPanel::closeFunn));
  // NewsFun moves the panel here and, nested, finds it here already: the
  // go-to to the frame shown runs nothing, so the refill nests once.
  if (shell::GameShell* hub = hubOf(*this)) hub->NewsFun();
}

void NewsPanel::backToFirst() { gotoAndStop(1); }

void NewsPanel::closeFunn(rt::Event&) {
  setVisible(false);
  clickCue(*this);
}

}  // namespace panels

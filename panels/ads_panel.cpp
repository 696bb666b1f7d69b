/*
 * Attaches the script that, on entering frame 1, wires the panel's close button and sets its three
 * text clips to the shell's language.
 */
#include "panels/ads_panel.h"

#include "panels/clip_support.h"
#include "shell/game_shell.h"

namespace panels {

void AdsPanel::onContentReady() { addFrameScript(1, Script::method(this, &AdsPanel::firstFrame)); }

void AdsPanel::firstFrame() {
  onClick(*this, "btnClose", Listener::method(this, &AdsPanel::closeFun));
  for (const char* text : {"txt77", "txt78", "txt79"}) showLanguage(*this, text);
}

void AdsPanel::closeFun(rt::Event&) {
  if (shell::GameShell* hub = hubOf(*this)) hub->btnSoundFun();
  setVisible(false);
}

}  // namespace panels

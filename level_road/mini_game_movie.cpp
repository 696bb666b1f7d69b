/*
 * Stores the shell the movie is given and hooks its optional quit button to it; without quitbtn
 * the pointer is still kept, and until getAccess has run quit does nothing.
 */
#include "level_road/mini_game_movie.h"

#include "runtime/content/class_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace level_road {

void MiniGameMovie::getAccess(shell::GameShell& shell) {
  shell_ = &shell;
  if (auto button = rt::partOf(self(), "quitbtn"))
    button->addEventListener(rt::events::press, rt::Callback<rt::Event&>::method(this, &MiniGameMovie::quit));
}

void MiniGameMovie::quit(rt::Event&) {
  if (shell_) shell_->QuitEarnGame();
}

void registerClasses(rt::ClassRegistry& registry) { registry.add<MiniGameMovie>(MiniGameMovie::kBehaviour); }

}  // namespace level_road

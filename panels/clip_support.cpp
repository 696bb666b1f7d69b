/*
 * Finds the shell above a clip and builds the sound cues and language texts on that lookup, next
 * to the wiring of named buttons. The shell is looked up anew at each call, so clips keep no
 * pointer to it.
 */
#include "panels/clip_support.h"

#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace panels {

// A root that is null or of another type fails the cast, which leaves the direct parent as the
// last candidate.
shell::GameShell* hubOf(const rt::DisplayObject& clip) {
  if (auto* top = dynamic_cast<shell::GameShell*>(clip.root())) return top;
  return dynamic_cast<shell::GameShell*>(clip.parent());
}

namespace {

void wire(const rt::DisplayObject& owner, std::string_view path, const char* type,
          const rt::DisplayObject::Listener& listener) {
  if (auto part = rt::pathOf(&owner, path)) {
    part->addEventListener(type, listener);
    return;
  }
  rt::log::debug(std::string("no part ") + std::string(path) + " to wire in " + owner.name());
}

}  // namespace

void onPress(const rt::DisplayObject& owner, std::string_view path, const rt::DisplayObject::Listener& listener) {
  wire(owner, path, rt::events::press, listener);
}

void onClick(const rt::DisplayObject& owner, std::string_view path, const rt::DisplayObject::Listener& listener) {
  wire(owner, path, rt::events::click, listener);
}

void playCue(const rt::DisplayObject& clip, const std::string& soundClass) {
  if (shell::GameShell* hub = hubOf(clip)) hub->Playsound(soundClass);
}

void clickCue(const rt::DisplayObject& clip) {
  if (shell::GameShell* hub = hubOf(clip)) hub->ClickSound();
}

void showLanguage(rt::MovieClip& clip) {
  shell::GameShell* hub = hubOf(clip);
  // Without a shell the text still lands on a definite frame, the one labelled english.
  clip.gotoAndStop(hub ? hub->Language : std::string("english"));
}

void showLanguage(const rt::DisplayObject& owner, std::string_view path) {
  // Nothing changes when the path leads to no part or to one that is not a MovieClip.
  if (auto text = rt::pathAs<rt::MovieClip>(&owner, path)) showLanguage(*text);
}

}  // namespace panels

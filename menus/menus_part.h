// The menus' part of the hub: settings, support, promotions. Its transient
// fields are in menus/menus_fields.def.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/content/load_context.h"
#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class ClassDomain;
class Event;
class MovieLoader;
class Timer;
struct MovieLoadError;
}  // namespace rt

namespace menus {

class MenusPart : public shell::ShellPart<MenusPart> {
 public:
  static constexpr const char* kPartName = "menus::MenusPart";

#define DH_PART_TABLE "menus/menus_fields.def"
#include "shell/part_members.inc"

  // Loads the next movie of arrSwfUrl with sndlc through a new sndloader.
  void loadSwf();
  // Completion of a start-up movie: loads the next one, or after the last
  // hands over to the start-up, which moves on once the UI library has
  // loaded too.
  void graphicsLoaded(rt::MovieLoader& completed);
  // A start-up movie that cannot be loaded: the start-up shows why and stops.
  void graphicsLoadFailed(rt::MovieLoader& failed, const rt::MovieLoadError& error);

  // ---- operations of the menus called by the start-up, not built yet ----
  void ExitpromotionHandler();
  void ContactDetails();
  void buttonPressed(rt::Event& event);
  void newGamePromotion1();
  void newgamepromotionHandler();
  void coinpopup(rt::Event* event = nullptr);
  void keypopup(rt::Event* event = nullptr);
};

}  // namespace menus

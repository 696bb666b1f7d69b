// The menus' part of the hub: settings, support, promotions.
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
struct MovieLoadError;
}  // namespace rt

namespace menus {

class MenusPart : public shell::ShellPart<MenusPart> {
 public:
  // ---- design-panel movie loading ----
  // Index in arrSwfUrl of the start-up movie being loaded; -1 before the
  // first.
  std::int32_t EFFNO = -1;
  // The loader, context and class domain of the new-game promotion's icon
  // movie (a domain of its own, apart from the shell's).
  std::shared_ptr<rt::MovieLoader> sndloader1;
  rt::LoadContext sndlc1;
  std::shared_ptr<rt::ClassDomain> sndAD1;

  // Loads the next movie of arrSwfUrl with sndlc through a new sndloader.
  void loadSwf();
  // Completion of a start-up movie: loads the next one, or after the last
  // hands over to the start-up, which moves on once the UI library has
  // loaded too.
  void graphicsLoaded(rt::MovieLoader& completed);
  // A start-up movie that cannot be loaded: the start-up shows why and stops.
  void graphicsLoadFailed(rt::MovieLoader& failed, const rt::MovieLoadError& error);

  // ---- fields that the start-up frames give ----
  // The store id and the link of the game's own store page (frame 3).
  std::string _appId;
  std::string _urlStr;
  // The two locations of the exit-promotion movie (frame 4).
  std::string exitPromoPath;
  std::string exitPromoPath1;
  bool Exitpromo_load_error = false;
  // The application's version and the support mail's texts (frame 7).
  std::string version;
  std::string MyOS;
  std::string MyManufacturer;
  std::string MyModel;
  std::string MyMess;
  std::string GameName;
  std::string subj;
  std::string MySpecs;
  // The promotions (frame 8).
  std::string FullPromotionVersion;
  bool promo_load_error = false;
  // "Maintitle".
  bool setlangvar = false;
  bool _pmouseOver = false;
  std::int32_t TotalList = 0;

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

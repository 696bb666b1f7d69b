// Outbound links: the confirmation pop-up askpanel and the exit promotion's
// game tiles.
//
// Before the game sends the player out to a web or store page it asks in
// askpanel; only its yes opens the link. Three entries show the pop-up, each
// binding yes to its own handler (the binding of an earlier entry goes, so
// one press runs exactly one handler):
//   askFun   -> onclickyes    opens the request in UrlGet
//   askFun1  -> onclickyes1   opens UrlSGet1; with idvalue 1 it is the
//                             new-game promotion's install link
//   askFun2  -> Ponclickyes1  opens UrlSGet1 (the videoB variant, silent)
// A pending link survives a no: it stays until the next yes of its kind or
// until a caller replaces it.
//
// The downloaded exit-promotion movie reaches the shell through the tile
// operations and promo_variable_save. Its links are outside input, so a tile
// opens only an https link on the host of the game's store page (the
// settings' store.appPage); anything else is refused and logged.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/content/movie_loader.h"
#include "shell/part.h"

namespace rt {
class Event;
}
namespace plat {
struct MailMessage;
}

namespace shell {

class OutboundLinksPart : public ShellPart<OutboundLinksPart> {
 public:
  static constexpr const char* kPartName = "shell::OutboundLinksPart";

#define DH_PART_TABLE "shell/outbound_links_fields.def"
#include "shell/part_members.inc"

  // The confirmation's entries.
  void askFun();
  void askFun1();
  void askFun2();
  // Their yes handlers.
  void onclickyes(rt::Event& event);
  void onclickyes1(rt::Event& event);
  void Ponclickyes1(rt::Event& event);

  // A pressed tile of the exit promotion (its new release, or its
  // recommended, trending or latest list: opens
  // the store link at once and logs the tile's game name by the promotion's
  // context (congrate_promo, pause_promo, deactivate_promo, Exit_promo, the
  // first set wins; none set, nothing is logged).
  void Gplay_btn_clicked_Newrelease(const std::string& link);
  void Gplay_btn_clicked_Recomanded(const std::string& link);
  void Gplay_btn_clicked_Trending(const std::string& link);
  void Gplay_btn_clicked_Latest(const std::string& link);
  // Sets the record keys of the promotion counters; the next MainStorage
  // writes them.
  void promo_variable_save();

  // Opens a web page in the browser without asking: only an http or https
  // link; anything else is refused and logged.
  void openWebLink(const std::string& url);
  // Composes the mail through its one encoded mailto link.
  void openMail(const plat::MailMessage& mail);

  // Whether a tile may open `link`: https on the host of `storePage`.
  static bool isStoreLink(const std::string& link, const std::string& storePage);

 private:
  void showAskPanel(void (OutboundLinksPart::*yes)(rt::Event&), bool keepMessage);
  void tileClicked(const std::string& link, const char* nameList, std::int32_t position);
  void tileOpened(const std::string& link, const std::string& name);
  void openLink(const std::string& url);
};

}  // namespace shell

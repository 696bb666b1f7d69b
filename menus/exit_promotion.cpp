// The exit promotion: its version file, the download and the load of the
// stored movie, the hand-over of the callback set to the movie's root, the
// offline alternative and the store-link names.
#include <string>

#include "menus/exit_promotion_root.h"
#include "menus/menus_part.h"
#include "menus/promotions.h"
#include "platform/http/loader.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/outbound_links.h"

namespace menus {

namespace {

using Key = shell::saved::Key;

constexpr const char* kVersionFile = "Exitpromotion.xml";
constexpr const char* kCatalogueSetting = "promotion.siblingGames";
constexpr const char* kOfflineLinkSetting = "promotion.chapterTile";
constexpr const char* kOfflineTitle = "Lantern Keep";

// A store link's short game id: the last dotted part of its id parameter
// ("...?id=com.example.game01" gives "game01").
std::string gameIdOf(const std::string& link) {
  // A link without "id=" gives an empty id, so callers must expect an empty string.
  const std::size_t at = link.find("id=");
  if (at == std::string::npos) return {};
  std::string id = link.substr(at + 3);
  // When no further parameter follows, find gives npos and substr keeps the whole text.
  // "com.example.game01&hl=en" is cut to "com.example.game01" before the last dot is looked for.
  id = id.substr(0, id.find('&'));
  const std::size_t dot = id.rfind('.');
  return dot == std::string::npos ? id : id.substr(dot + 1);
}

}  // namespace

std::string MenusPart::exitMovieName() { return "Exit_promo" + std::string(rt::kMovieExtension); }

// Starts the chain: the version file goes to exitXMLPRocessNew, which picks the download or the
// stored movie. promoLoaded stays false until exitPromoComplete reports a finished load.
void MenusPart::ExitpromotionHandler() {
  shell::GameShell& g = shell();
  shell::Environment& env = shell::Environment::current();
  promoLoaded = false;
  GameID.clear();
  // Without the version file the stored movie is still loaded.
  promo::fetchRemoteText(
      env.settings->exitPromotionServer() + kVersionFile, g.owner(*env.loop),
      [this](const std::string& text) { exitXMLPRocessNew(text); }, [this] { LoadexitPromo(); });
}

void MenusPart::exitXMLPRocessNew(const std::string& text) {
  shell::GameShell& g = shell();
  const std::optional<rt::Value> root = promo::remoteRoot(text);
  // A text without a usable root counts as version 0, so a saved version of 0 or more leads to the
  // stored movie and not to a download.
  const std::int32_t version = root ? promo::remoteCount(promo::attributeOf(*root, "Exitpromo_version", "id")) : 0;
  // The announced version is only noted here. ExitdownloadComplete_handler makes it the saved one
  // once the package is stored, so with 3 saved and 5 announced a failed download leaves 3 and the
  // next check downloads again.
  g.ExitPromotionVersion = std::to_string(version);
  if (g.ExitPromotion_version < version) downloadEXITPromotionString();
  else LoadexitPromo();
}

void MenusPart::downloadEXITPromotionString() {
  shell::GameShell& g = shell();
  shell::Environment& env = shell::Environment::current();
  // At most one exit download counts at a time: a nonzero exitDownload is a request still running,
  // and the new one replaces it.
  if (exitDownload != 0) env.loader->cancel(exitDownload);
  plat::LoadCallbacks callbacks;
  // Expires together with this part. Each callback tests it before it reads exitDownload, because
  // that read already goes through this.
  std::weak_ptr<const bool> alive = alive_;
  // The callbacks are built before load returns the request's number, so they share a cell that is
  // filled in afterwards. A callback whose number is no longer exitDownload belongs to a replaced
  // request and does nothing.
  auto handle = std::make_shared<std::uint64_t>(0);
  callbacks.onStatus = [this, alive, handle](int status) {
    if (!alive.expired() && *handle == exitDownload) ExitonHTTPStatus2(status);
  };
  callbacks.onComplete = [this, alive, handle](const plat::LoadedData& data) {
    if (alive.expired() || *handle != exitDownload) return;
    exitDownload = 0;
    ExitdownloadComplete_handler(data);
  };
  callbacks.onError = [this, alive, handle](const std::string&) {
    if (!alive.expired() && *handle == exitDownload) exitDownload = 0;
  };
  // The flag chooses the address: exitPromoPath at first, exitPromoPath1 after a 404.
  plat::LoadRequest request{Exitpromo_load_error ? exitPromoPath1 : exitPromoPath, plat::LoadKind::Bytes};
  request.maxBytes = promo::kMaxPackageBytes;
  *handle = env.loader->load(request, std::move(callbacks), g.owner(*env.loop));
  exitDownload = *handle;
}

// Looks only at the status; the bytes arrive through onComplete. A status other than 404 clears
// the flag, so the next download begins at exitPromoPath again.
void MenusPart::ExitonHTTPStatus2(int status) {
  if (status != 404) {
    Exitpromo_load_error = false;
    return;
  }
  // The first 404 tries the maker's server; the second ends the download.
  if (!Exitpromo_load_error) {
    // Set before the call, which picks its address by this flag. The call also cancels the request
    // that answered 404 and takes a new number, so late callbacks of the old request are ignored.
    Exitpromo_load_error = true;
    downloadEXITPromotionString();
  }
}

void MenusPart::ExitdownloadComplete_handler(const plat::LoadedData& data) {
  shell::GameShell& g = shell();
  // A package that is empty or cannot be stored ends here with the saved version unchanged.
  if (!data.bytes || !promo::storePromotion(*data.bytes, exitMovieName())) return;
  // Raised only after the movie is stored; the other order could record a version whose movie was
  // never written.
  g.ExitPromotion_version = promo::remoteCount(g.ExitPromotionVersion);
  g.keep<Key::ExitPromotion_version>();
  LoadexitPromo();
}

void MenusPart::LoadexitPromo() {
  // The loader is made once and kept, because TonewPromotion later takes the movie from its
  // content.
  if (!exitPromoLoader) exitPromoLoader = promo::newPromotionLoader();
  exitPromoLoader->addCompleteListener(rt::MovieLoader::CompleteListener::method(this, &MenusPart::exitPromoComplete));
  (void)promo::loadStoredPromotion(*exitPromoLoader, exitMovieName());
}

void MenusPart::exitPromoComplete(rt::MovieLoader&) { promoLoaded = true; }

void MenusPart::TonewPromotion() {
  shell::GameShell& g = shell();
  // A missing loader, a loader without content and a root of another class all give null here and
  // are handled alike.
  auto root = std::dynamic_pointer_cast<ExitPromotionRoot>(exitPromoLoader ? exitPromoLoader->content() : nullptr);
  if (!root) {
    rt::log::debug("exit promotion: no loaded movie with a promotion root to hand the callbacks to");
    return;
  }
  // The callbacks capture the shell and not this part, so they do not depend on alive_. They hold
  // a plain pointer, so the shell must outlive the root that keeps them.
  shell::GameShell* hub = &g;
  ExitPromotionAccess access;
  access.newRelease = [hub](const std::string& link) { hub->Gplay_btn_clicked_Newrelease(link); };
  access.recommended = [hub](const std::string& link) { hub->Gplay_btn_clicked_Recomanded(link); };
  access.trending = [hub](const std::string& link) { hub->Gplay_btn_clicked_Trending(link); };
  access.latest = [hub](const std::string& link) { hub->Gplay_btn_clicked_Latest(link); };
  // Only the names listed here can be read from the movie. A new counter needs a branch here and
  // another in setCounter.
  access.counter = [hub](const std::string& name) -> std::int32_t {
    if (name == "promocategory") return hub->promocategory;
    if (name == "Recomanded_promo_count") return hub->Recomanded_promo_count;
    if (name == "Trending_promo_count") return hub->Trending_promo_count;
    if (name == "Latest_promo_count") return hub->Latest_promo_count;
    if (name == "newrelease_promo_count") return hub->newrelease_promo_count;
    return 0;
  };
  access.setCounter = [hub](const std::string& name, std::int32_t value) {
    if (name == "promocategory") hub->promocategory = value;
    else if (name == "Recomanded_promo_count") hub->Recomanded_promo_count = value;
    else if (name == "Trending_promo_count") hub->Trending_promo_count = value;
    else if (name == "Latest_promo_count") hub->Latest_promo_count = value;
    else if (name == "newrelease_promo_count") hub->newrelease_promo_count = value;
  };
  access.promo_variable_save = [hub] { hub->promo_variable_save(); };
  root->getAccessToPromotion(std::move(access), g.MyAirID);
}

// Without the setting the link is empty and is still passed to openWebLink. The press is logged
// only while one of the four promotion flags is set.
void MenusPart::offlineGplay_btn_clicked(rt::Event&) {
  shell::GameShell& g = shell();
  const std::string link = shell::Environment::current().settings->text(kOfflineLinkSetting).value_or("");
  g.openWebLink(link);
  if (g.congrate_promo || g.pause_promo || g.deactivate_promo || g.Exit_promo) g.logGameoffline_promo(kOfflineTitle);
}

// Only a link equal to a catalogue entry sets GameID; for another link, or without a catalogue,
// the earlier value stays. An entry ending in "?id=com.example.game01" sets "game01".
void MenusPart::setGameName(const std::string& link) {
  const auto catalogue = shell::Environment::current().settings->textList(kCatalogueSetting);
  if (!catalogue) return;
  for (const std::string& entry : *catalogue)
    if (entry == link) {
      GameID = gameIdOf(entry);
      return;
    }
}

}  // namespace menus

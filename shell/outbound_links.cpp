/*
 * Asks the player before following a pending link, and opens promotion tiles, web pages and mail.
 * An askFun entry binds one yes handler to the panel; that handler reads UrlGet or UrlSGet1 only
 * when pressed, so the link must be in place by then. Tile presses skip the panel: the game's name
 * is looked up in the promotion movie, then tileOpened() checks the link, opens it and logs. Each
 * route ends in openLink(), which checks nothing, so checks belong before that call.
 */
#include "shell/outbound_links.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/services/links.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/transient_fields.h"

namespace shell {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 0x7f.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The host (with its port, if any) of an https link; nothing when the link
// is not https or its host cannot be told apart from the rest.
std::optional<std::string> httpsHost(std::string_view link) {
  constexpr std::string_view kScheme = "https://";
  // The <= also refuses a bare scheme with no host after it. The scheme is compared without regard
  // to case.
  if (link.size() <= kScheme.size() || lower(link.substr(0, kScheme.size())) != kScheme) return std::nullopt;
  // Some URL readers drop control characters or take a backslash as a slash, and would then see
  // another host than the one found here.
  for (unsigned char c : link)
    if (c <= 0x20 || c == 0x7f || c == '\\') return std::nullopt;
  std::string_view rest = link.substr(kScheme.size());
  // Without a delimiter find_first_of gives npos and substr keeps the whole rest. A rest of
  // "Shop:8443/a?b" yields "shop:8443".
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // Text before an @ is user information, not the host, so such links are refused rather than
  // parsed.
  if (host.empty() || host.find('@') != std::string_view::npos) return std::nullopt;
  return lower(host);
}

}  // namespace

#define DH_PART_CLASS OutboundLinksPart
#define DH_PART_TABLE "shell/outbound_links_fields.def"
#include "shell/part_fields.inc"

// ---- the confirmation ----

void OutboundLinksPart::showAskPanel(void (OutboundLinksPart::*yes)(rt::Event&), bool keepMessage) {
  GameShell& g = shell();
  auto panel = rt::partOf(&g, "askpanel");
  if (!panel) return;
  // 1. Shown.
  panel->setVisible(true);
  // 2. The general message unless the entry's flag keeps the current one.
  if (!keepMessage)
    rt::stopAt(rt::pathOf(panel, "txt1"), 1);
  // 3. The texts in the current language.
  rt::stopAt(rt::pathOf(panel, "txt1.txt1"), g.Language);
  rt::stopAt(rt::pathOf(panel, "yes1.txt"), g.Language);
  rt::stopAt(rt::pathOf(panel, "EbtnClose.txt"), g.Language);
  // 4. yes runs this entry's handler alone.
  if (auto button = rt::partOf(panel, "yes")) {
    // Whichever entry bound yes last, its handler goes first. A new yes handler must join this
    // list, or it would stay bound beside the next one.
    for (auto handler : {&OutboundLinksPart::onclickyes, &OutboundLinksPart::onclickyes1,
                         &OutboundLinksPart::Ponclickyes1})
      button->removeEventListener(rt::events::press, g.handler(handler));
    button->addEventListener(rt::events::press, g.handler(yes));
  }
}

void OutboundLinksPart::askFun() {
  // videoB is read before it is cleared, so it keeps the current message for one showing only. The
  // other two entries leave their flags set because their yes handlers still test them.
  showAskPanel(&OutboundLinksPart::onclickyes, shell().videoB);
  shell().videoB = false;
}

void OutboundLinksPart::askFun1() { showAskPanel(&OutboundLinksPart::onclickyes1, shell().videoB1); }

void OutboundLinksPart::askFun2() { showAskPanel(&OutboundLinksPart::Ponclickyes1, shell().videoB); }

void OutboundLinksPart::onclickyes(rt::Event&) {
  GameShell& g = shell();
  rt::hide(rt::partOf(&g, "askpanel"));
  if (UrlGet) openLink(*UrlGet);
  // Once used, the request is dropped, so another yes without a new one opens nothing.
  UrlGet.reset();
  g.ClickSound();
}

void OutboundLinksPart::onclickyes1(rt::Event&) {
  GameShell& g = shell();
  rt::hide(rt::partOf(&g, "askpanel"));
  // With videoB1 set, yes uses up the flag and discards the link unopened. With only videoB set
  // neither branch runs, and link and flag both stay as they are.
  if (g.videoB1) {
    g.videoB1 = false;
    g.UrlSGet1.clear();
  } else if (!g.videoB) {
    g.videoB1 = false;
    if (!g.UrlSGet1.empty()) openLink(g.UrlSGet1);
    g.UrlSGet1.clear();
    // This stands outside the test for an empty link, so the promotion is retired even when there
    // was nothing to open.
    if (g.idvalue == 1) {
      // The new-game promotion's install link: never offered again.
      g.dont_showN = true;
      g.get_now = true;
      // keep() puts the values in the record and MainStorage() writes it, so both keys must be set
      // first.
      g.keep<saved::Key::dont_showN>();
      g.keep<saved::Key::get_now>();
      g.MainStorage();
      auto holder = rt::pathAs<rt::Container>(&g, "NG");
      if (holder && g.NewGameLoader)
        if (auto movie = g.NewGameLoader->content()) holder->removeChild(movie.get());
      // Cleared so that a later yes for an ordinary link is not taken for the promotion.
      g.idvalue = 0;
    }
  }
  g.ClickSound();
}

void OutboundLinksPart::Ponclickyes1(rt::Event&) {
  GameShell& g = shell();
  rt::hide(rt::partOf(&g, "askpanel"));
  // The mirror of onclickyes1 with the two flags' roles swapped: videoB discards the link, and
  // videoB1 alone leaves everything untouched.
  if (g.videoB) {
    g.videoB = false;
    g.UrlSGet1.clear();
  } else if (!g.videoB1) {
    g.videoB = false;
    if (!g.UrlSGet1.empty()) openLink(g.UrlSGet1);
    g.UrlSGet1.clear();
  }
}

void OutboundLinksPart::openLink(const std::string& url) { Environment::current().services->links().open(url); }

void OutboundLinksPart::openWebLink(const std::string& url) {
  // Without a colon, find() gives npos and npos + 1 wraps to 0, so the scheme is empty and
  // refused. "HTTP:" is lowered to "http:" and passes.
  const std::string scheme = lower(std::string_view(url).substr(0, url.find(':') + 1));
  if (scheme != "http:" && scheme != "https:") {
    rt::log::warn("refused to open \"" + url + "\": only http and https pages are opened");
    return;
  }
  openLink(url);
}

void OutboundLinksPart::openMail(const plat::MailMessage& mail) { openLink(plat::mailtoUrl(mail)); }

// ---- the exit promotion's tiles ----

bool OutboundLinksPart::isStoreLink(const std::string& link, const std::string& storePage) {
  const std::optional<std::string> storeHost = httpsHost(storePage);
  const std::optional<std::string> host = httpsHost(link);
  // If the store page itself yields no https host, no tile link passes. Ports count: "shop" and
  // "shop:443" differ.
  return storeHost && host && *host == *storeHost;
}

namespace {

// Null when there is no loader, no content yet, or content that is not a MovieClip; callers then
// go on with an empty name.
std::shared_ptr<rt::MovieClip> exitRoot(GameShell& g) {
  return std::dynamic_pointer_cast<rt::MovieClip>(g.exitPromoLoader ? g.exitPromoLoader->content() : nullptr);
}

}  // namespace

void OutboundLinksPart::tileClicked(const std::string& link, const char* nameList, std::int32_t position) {
  GameShell& g = shell();
  std::string name;
  auto root = exitRoot(g);
  // A counter the movie set outside its list names no game.
  if (root && position >= 1)
    if (rt::ListRef names = root->members().get(nameList).list()) {
      // The movie counts from 1 and the list from 0, so position 3 reads entry 2. A missing entry
      // leaves the name empty, and the link is still handled.
      const rt::Value entry = names->at(static_cast<std::size_t>(position - 1));
      if (!entry.isMissing()) name = entry.toString();
    }
  tileOpened(link, name);
}

void OutboundLinksPart::tileOpened(const std::string& link, const std::string& name) {
  GameShell& g = shell();
  if (!isStoreLink(link, Environment::current().settings->storePage())) {
    rt::log::warn("exit promotion: refused to open \"" + link + "\": a tile opens only https links to the store");
    return;
  }
  openLink(link);
  if (g.congrate_promo) g.logGamecongrate_promo(name);
  else if (g.pause_promo) g.logGamepause_promo(name);
  else if (g.deactivate_promo) g.logGamedeactivate_promo(name);
  else if (g.Exit_promo) g.logGameExit_promo(name);
}

void OutboundLinksPart::Gplay_btn_clicked_Newrelease(const std::string& link) {
  std::string name;
  if (auto root = exitRoot(shell()))
    if (const auto text = root->members().get("newGameName").getText()) name = std::string(*text);
  tileOpened(link, name);
}

void OutboundLinksPart::Gplay_btn_clicked_Recomanded(const std::string& link) {
  tileClicked(link, "RecomondedGame_Name", shell().Recomanded_promo_count);
}

void OutboundLinksPart::Gplay_btn_clicked_Trending(const std::string& link) {
  tileClicked(link, "TrendingGameGame_Name", shell().Trending_promo_count);
}

void OutboundLinksPart::Gplay_btn_clicked_Latest(const std::string& link) {
  tileClicked(link, "LatestGameGame_Name", shell().Latest_promo_count);
}

void OutboundLinksPart::promo_variable_save() {
  GameShell& g = shell();
  g.keep<saved::Key::Trending_promo_count>();
  g.keep<saved::Key::Latest_promo_count>();
  g.keep<saved::Key::Recomanded_promo_count>();
  g.keep<saved::Key::newrelease_promo_count>();
  g.keep<saved::Key::promocategory>();
}

}  // namespace shell

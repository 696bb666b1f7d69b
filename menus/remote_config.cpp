// The remote configuration and the update notice: the file "Duskhollow.xml"
// read into the shell's fields, typed and bounded; the notice with its store
// button, and the update reward panel shown once after the update.
#include <string>

#include "menus/menus_part.h"
#include "menus/promotions.h"
#include "menus/versions.h"
#include "platform/http/loader.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

using Key = shell::saved::Key;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

// The path ends in "?" because load_newgamefun() appends the timer's value. A timer of 5120 gives
// "Duskhollow.xml?5120", so an HTTP cache does not answer with an older copy.
constexpr const char* kConfigurationFile = "android_assets/Duskhollow.xml?";
constexpr const char* kNotice = "updatenotice";

void languageAt(const ObjectPtr& from, const char* path, const std::string& language) {
  rt::stopAt(rt::pathOf(from, path), language);
}

}  // namespace

void MenusPart::load_newgamefun() {
  shell::GameShell& g = shell();
  shell::Environment& env = shell::Environment::current();
  // The notice's first frame: hidden, its version, the fetch, the close
  // button.
  const ObjectPtr notice = rt::partOf(&g, kNotice);
  // The notice is hidden before the fetch starts and stays so unless processXML() finds a reason
  // to show it.
  rt::hide(notice);
  if (notice) notice->members().set("version", rt::Value(g.CurrentVer));
  if (const ObjectPtr close = rt::partOf(notice, "closeBtn"))
    close->addEventListener(rt::events::press, g.handler(&MenusPart::closeBtnFun));
  // A failed fetch is not reported; nothing shows.
  promo::fetchRemoteText(env.settings->promotionBucket() + kConfigurationFile + std::to_string(env.loop->getTimer()),
                         g.owner(*env.loop), [this](const std::string& text) { processXML(text); });
}

// Reads the whole file into the fields first and decides on the panels last, because steps 6 and 7
// depend on version1 and panelvisible from the earlier steps. A missing attribute still overwrites
// its field, with the empty text or 0.
void MenusPart::processXML(const std::string& text) {
  shell::GameShell& g = shell();
  const std::optional<rt::Value> root = promo::remoteRoot(text);
  // No field has been touched yet, so a refused file leaves the values of an earlier one in place.
  if (!root) {
    rt::log::warn("remote configuration: the file is no XML file of at most 64 KiB; nothing changes");
    return;
  }
  // The parsed root is held until the notice's store button or close button resets it.
  updateNoticeXml = *root;
  // 1.
  version1 = promo::remoteVersion(
      promo::attributeOf(*root, g.architecture == "armv7" ? "Cinderfallowsv7" : "Cinderfallowsv8", "id"));
  // 2.
  const std::string key = promo::attributeOf(*root, "NewGame", "var1");
  // A key that could be mistaken for a level's entry is replaced by the empty text, which
  // gotonewgame() also refuses to write.
  newvar = isNewGameKey(key) ? key : std::string();
  // This stays a text, and the settings panel compares it with exactly "YES"; another spelling
  // counts as not available.
  newgameavailable = promo::remoteText(promo::attributeOf(*root, "NewGame", "available"));
  newgameicon = promo::remoteText(promo::attributeOf(*root, "NewGame", "icon"));
  newgamelink = promo::remoteText(promo::attributeOf(*root, "NewGame", "link"));
  urlLocal = promo::remoteText(promo::attributeOf(*root, "NewLocalServer", "link"));
  // 3.
  g.upcoming1 = promo::remoteCount(promo::attributeOf(*root, "Categorycount", "id1"));
  // The second number always follows the first: 40 gives 40 and 41. When the count is missing or
  // refused, they are 0 and 1.
  g.upcoming2 = g.upcoming1 + 1;
  g.keep<Key::upcoming1>();
  g.keep<Key::upcoming2>();
  // 4.
  g.cate2 = promo::remoteText(promo::attributeOf(*root, "cate2", "id"));
  g.cate3 = promo::remoteText(promo::attributeOf(*root, "cate3", "id"));
  g.swftotal = promo::remoteCount(promo::attributeOf(*root, "swfcount", "id"));
  g.keep<Key::cate2>();
  g.keep<Key::cate3>();
  g.keep<Key::swftotal>();
  // 5.
  panelvisible = promo::remoteText(promo::attributeOf(*root, "UpdatePanel", "id"));
  const ObjectPtr notice = rt::partOf(&g, kNotice);
  // The notice clip gets its own copy of the switch, next to the "version" that load_newgamefun()
  // put there.
  if (notice) notice->members().set("panelvisible", rt::Value(panelvisible));
  // 6. The notice.
  if (newerVersionWaits(g, version1) && panelvisible == "YES") {
    // Two things must hold to get here: a newer version waits, and the file switches the notice on
    // with "YES".
    rt::show(notice, true);
    languageAt(notice, "txt1", g.Language);
    languageAt(notice, "txt2", g.Language);
    rt::noPresses(rt::partOf(notice, "txt1"));
    if (const ObjectPtr store = rt::partOf(notice, "goStoreBtn"))
      store->addEventListener(rt::events::press, g.handler(&MenusPart::Func));
    // The flag is set when the notice is shown, not when its store button is pressed. It is saved
    // so that step 7 can find it after the update has restarted the game.
    g.IsUpdateClicked = true;
    g.keep<Key::IsUpdateClicked>();
  }
  // 7. The reward panel after the update, once: the key is cleared as it
  // shows.
  if (g.IsUpdateClicked && !version1.empty() && version1 == g.CurrentVer && g.currentLabel() == "Title") {
    // The installed version has now reached the announced one. The test for an empty version1
    // above keeps a file without a version from counting as a match.
    const ObjectPtr panel = rt::partOf(&g, "rewardPanel");
    rt::show(panel, true);
    languageAt(panel, "rwd_txt", g.Language);
    languageAt(panel, "claim", g.Language);
    if (const ObjectPtr claim = rt::partOf(panel, "claim"))
      claim->addEventListener(rt::events::press, g.handler(&MenusPart::rewardClaimFun));
    // Saved as soon as the panel shows, so leaving the game without pressing the claim button does
    // not bring it back.
    g.IsUpdateClicked = false;
    g.keep<Key::IsUpdateClicked>();
  }
}

void MenusPart::Func(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  // The stored file is dropped here, but the notice itself stays on screen; only closeBtnFun()
  // hides it.
  updateNoticeXml = rt::Value();
  offerLink(_urlStr);
}

// Nothing about the closing is saved, so the next fetch can show the notice again.
void MenusPart::closeBtnFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  updateNoticeXml = rt::Value();
  rt::hide(rt::partOf(&g, kNotice));
}

void MenusPart::rewardClaimFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  // The claim grants nothing: it closes the panel.
  rt::hide(rt::partOf(&g, "rewardPanel"));
}

}  // namespace menus

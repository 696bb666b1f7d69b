// The news panel Newspanel (class NewsPanelMc, made once in Newspanelv): two
// bars stepping through the maker's other games, the announced game's bar,
// the update block and the contact block. And the privacy pop-up privacy
// (class privacyMc, made once in privacyv): two pages side by side in its
// language clip mc, paged by nxt and prev.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menus/menus_part.h"
#include "menus/versions.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

using Key = shell::saved::Key;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

constexpr const char* kSiblingGamesSetting = "promotion.siblingGames";
// Bar 1 shows entries 1 to 7 of its table of eight; bar 2 entries 1 to 6.
// Bar 2's table starts at the sibling links' eighth, which bar 1 never shows.
constexpr std::size_t kBar1Entries = 8, kBar2Entries = 6, kBar2First = 7;
constexpr std::int32_t kBar1Last = 7, kBar2Last = 6;
constexpr double kDimmed = 0.3;
constexpr double kPageX = 420.4, kPageWidth = 1210, kPageSeconds = 0.5;

struct BarEntry {
  std::string link;
  std::string name;  // for analytics: the store id of the game
};

// Entry `frame` (from 1) of a bar's table; empty when the settings lack it.
BarEntry barEntry(std::size_t first, std::size_t entries, std::int32_t frame) {
  const std::optional<std::vector<std::string>> links =
      shell::Environment::current().settings->textList(kSiblingGamesSetting);
  const std::size_t at = first + static_cast<std::size_t>(frame - 1);
  if (!links || frame < 1 || static_cast<std::size_t>(frame) > entries || at >= links->size()) {
    rt::log::warn(std::string("the settings give no sibling game ") + std::to_string(at + 1) + " (" +
                  kSiblingGamesSetting + ")");
    return {};
  }
  const std::string& link = (*links)[at];
  const std::size_t id = link.find("id=");
  return {link, id == std::string::npos ? link : link.substr(id + 3)};
}

std::int32_t frameOf(const ObjectPtr& clip) {
  const auto mc = std::dynamic_pointer_cast<rt::MovieClip>(clip);
  return mc ? mc->currentFrame() : 1;
}

void languageAt(const ObjectPtr& from, std::string_view path, const std::string& language) {
  rt::stopAt(rt::pathOf(from, path), language);
}

void wire(const ObjectPtr& control, const char* type, const rt::DisplayObject::Listener& listener) {
  if (control) control->addEventListener(type, listener);
}

// The panel kept in `kept`, made of its class in the holder on first use;
// false when it cannot be made.
bool madeOnce(shell::GameShell& g, std::shared_ptr<rt::MovieClip>& kept, const char* className, const char* holderName) {
  if (kept) return true;
  kept = std::dynamic_pointer_cast<rt::MovieClip>(g.getClass(className));
  const auto holder = std::dynamic_pointer_cast<rt::Container>(rt::partOf(&g, holderName));
  if (!kept || !holder) {
    rt::log::warn(std::string("the panel ") + className + " cannot be made in " + holderName);
    kept = nullptr;
    return false;
  }
  holder->addChild(kept);
  return true;
}

}  // namespace

// ---- the news panel ----

void MenusPart::NewsFun() {
  // The panel's frame 2 calls back in here: a call fills the panel at most
  // twice, never more.
  if (newsFilling >= 2) return;
  ++newsFilling;
  fillNews();
  --newsFilling;
}

void MenusPart::fillNews() {
  shell::GameShell& g = shell();
  // 1.
  if (!madeOnce(g, Newspanel, "NewsPanelMc", "Newspanelv")) return;
  const std::shared_ptr<rt::MovieClip> panel = Newspanel;
  panel->setVisible(true);
  // 2.
  for (const char* text : {"gamebar1.txt1", "gamebar2.txt1", "gamebar.txt1", "gamebar1.N1.txt1", "gamebar2.N1.txt1",
                           "gamebar.N1.txt1", "reach.popup", "S3.txt"})
    languageAt(panel, text, g.Language);
  // 3.
  rt::hide(rt::partOf(panel, "gamebar"));
  rt::hide(rt::partOf(panel, "reach"));
  // 4.
  showNewGameBar();
  // 5.
  if (g.fpromonews2 >= kBar2Last) {
    panel->gotoAndStop(2);
    languageAt(panel, "S3.txt", g.Language);
    showNewGameBar();
  }
  // 6.
  rt::stopAt(rt::pathOf(panel, "gamebar1.m1"), g.fpromonews1);
  rt::stopAt(rt::pathOf(panel, "gamebar2.m1"), g.fpromonews2);
  wire(rt::pathOf(panel, "gamebar1.N1"), rt::events::press, g.handler(&MenusPart::gamebar1Fun));
  wire(rt::pathOf(panel, "gamebar2.N1"), rt::events::press, g.handler(&MenusPart::gamebar2Fun));
  // 7.
  showUpdateBlock(g.fpromonews1 >= kBar1Last);
  // 8.
  const ObjectPtr bar = rt::partOf(panel, "gamebar");
  if (!bar || !bar->visible()) {
    rt::show(rt::partOf(panel, "reach"), true);
    rt::show(rt::pathOf(panel, "reach.mailqmb"), true);
  }
  // The mail goes through the support mail, the pages through the
  // confirmation.
  wire(rt::pathOf(panel, "reach.mailqmb"), rt::events::click, g.handler(&MenusPart::EmailQmb1));
  wire(rt::pathOf(panel, "reach.fbqmb"), rt::events::click, g.handler(&MenusPart::FbQmb1));
  wire(rt::pathOf(panel, "reach.instaqmb"), rt::events::click, g.handler(&MenusPart::InstaQmb1));
  wire(rt::pathOf(panel, "reach.tweetqmb"), rt::events::click, g.handler(&MenusPart::TweetQmb1));
  wire(rt::pathOf(panel, "reach.watsappqmb"), rt::events::click, g.handler(&MenusPart::WappFQmb3));
}

// The announced game's bar, shown once its icon movie has loaded; unlike the
// settings' bar it stays offered after the install button was used.
void MenusPart::showNewGameBar() {
  if (!newgameswf || newgameavailable != "YES") return;
  const ObjectPtr bar = rt::partOf(Newspanel, "gamebar");
  rt::show(bar, true);
  fillIconHolder(bar);
  wire(rt::partOf(bar, "N1"), rt::events::press, shell().handler(&MenusPart::gotonewgame));
}

// Active with a newer version out; otherwise shown only when `shownWithout`,
// dimmed.
void MenusPart::showUpdateBlock(bool shownWithout) {
  shell::GameShell& g = shell();
  const ObjectPtr block = rt::partOf(Newspanel, "newupdate");
  const ObjectPtr button = rt::partOf(block, "updatemc");
  if (newerVersionWaits(g, version1)) {
    rt::show(block, true);
    rt::stopAt(rt::partOf(block, "updtxt"), 2);
    languageAt(block, "updtxt.txt", g.Language);
    if (button) button->setAlpha(1);
    wire(button, rt::events::press, g.handler(&MenusPart::updatenewversion));
    return;
  }
  rt::show(block, shownWithout);
  if (button) button->setAlpha(kDimmed);
  rt::stopAt(rt::partOf(block, "updtxt"), 1);
  languageAt(block, "updtxt.txt", g.Language);
}

void MenusPart::gamebar1Fun(rt::Event&) {
  shell::GameShell& g = shell();
  if (!Newspanel) return;
  // 1., 2.
  g.btnSoundFun();
  const BarEntry entry = barEntry(0, kBar1Entries, frameOf(rt::pathOf(Newspanel, "gamebar1.m1")));
  offerLink(entry.link);
  g.logMoreGameNewsEvent(entry.name);
  // 3., 4.
  if (g.fpromonews1 >= kBar1Last) showUpdateBlock(true);
  else ++g.fpromonews1;
  g.keep<Key::fpromonews1>();
  // 5.
  Newspanel->gotoAndStop(3);
  languageAt(Newspanel, "S3.txt", g.Language);
  NewsFun();
}

void MenusPart::gamebar2Fun(rt::Event&) {
  shell::GameShell& g = shell();
  if (!Newspanel) return;
  g.btnSoundFun();
  const BarEntry entry = barEntry(kBar2First, kBar2Entries, frameOf(rt::pathOf(Newspanel, "gamebar2.m1")));
  offerLink(entry.link);
  g.logMoreGameNewsEvent(entry.name);
  if (g.fpromonews2 < kBar2Last) {
    ++g.fpromonews2;
    g.keep<Key::fpromonews2>();
  }
  NewsFun();
}

// ---- the privacy pop-up ----

void MenusPart::ShowPrivacyPop() {
  shell::GameShell& g = shell();
  // 1.
  g.ClickSound();
  if (!madeOnce(g, privacy, "privacyMc", "privacyv")) return;
  privacy->setVisible(true);
  // 2. Every opening starts at page 1.
  rt::show(rt::partOf(privacy, "cls"), true);
  const ObjectPtr pages = rt::partOf(privacy, "mc");
  rt::show(pages, true);
  if (pages) {
    shell::Environment::current().tweens->killTweensOf(pages.get());
    pages->setX(kPageX);
  }
  languageAt(privacy, "mc", g.Language);
  languageAt(privacy, "txt1", g.Language);
  rt::show(rt::partOf(privacy, "nxt"), true);
  // 3.
  AddPrivacyPopListeners();
}

void MenusPart::AddPrivacyPopListeners() {
  shell::GameShell& g = shell();
  LangChange();
  rt::hide(rt::partOf(privacy, "prev"));
  wire(rt::partOf(privacy, "nxt"), rt::events::click, g.handler(&MenusPart::NextPage));
  wire(rt::partOf(privacy, "prev"), rt::events::click, g.handler(&MenusPart::PrevPage));
  wire(rt::partOf(privacy, "cls"), rt::events::click, g.handler(&MenusPart::ClsPopup));
  wire(rt::pathOf(privacy, "mc.ct"), rt::events::click, g.handler(&MenusPart::PrivacyCtFun));
}

void MenusPart::LangChange() {
  const std::string& language = shell().Language;
  for (const char* clip : {"txt1", "mc", "nxt", "prev"}) languageAt(privacy, clip, language);
}

void MenusPart::removeListeners() {
  shell::GameShell& g = shell();
  const std::pair<const char*, rt::DisplayObject::Listener> wired[] = {
      {"cls", g.handler(&MenusPart::ClsPopup)},
      {"nxt", g.handler(&MenusPart::NextPage)},
      {"prev", g.handler(&MenusPart::PrevPage)}};
  for (const auto& [name, listener] : wired)
    if (const ObjectPtr control = rt::partOf(privacy, name)) control->removeEventListener(rt::events::click, listener);
}

void MenusPart::NextPage(rt::Event&) { turnPrivacyPage("nxt", -kPageWidth, [this] { NxtComplete(); }); }

void MenusPart::PrevPage(rt::Event&) { turnPrivacyPage("prev", kPageWidth, [this] { PrevComplete(); }); }

// Hides the page button pressed and slides the pages by `by`; `done` shows the
// other button when the slide ends.
void MenusPart::turnPrivacyPage(const char* button, double by, std::function<void()> done) {
  const ObjectPtr pressed = rt::partOf(privacy, button);
  if (!pressed || !pressed->visible()) return;
  rt::hide(pressed);
  const ObjectPtr pages = rt::partOf(privacy, "mc");
  if (!pages) return;
  rt::TweenVars vars;
  vars.x = pages->x() + by;
  vars.onComplete = std::move(done);
  shell::Environment::current().tweens->to(pages, kPageSeconds, std::move(vars));
}

void MenusPart::NxtComplete() { rt::show(rt::partOf(privacy, "prev"), true); }

void MenusPart::PrevComplete() { rt::show(rt::partOf(privacy, "nxt"), true); }

void MenusPart::ClsPopup(rt::Event&) {
  rt::hide(privacy);
  removeListeners();
  shell().ClickSound();
}

void MenusPart::PrivacyCtFun(rt::Event&) {
  ContactDetails();
  openSupportMail();
}

}  // namespace menus

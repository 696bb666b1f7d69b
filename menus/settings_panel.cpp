// The settings panel of the title, the chapter screen and the level
// selection: three tabs over one placed clip, settingPanels. Frame 1 is the
// closed panel, tab n stands at frame n + 1. The panel holds no switch state:
// each filling of tab 1 rebuilds its buttons from the shell's fields.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "economy/economy_part.h"
#include "level_road/level_road_part.h"
#include "menus/menus_part.h"
#include "menus/versions.h"
#include "platform/services/game_services.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "runtime/tween/tween_manager.h"
#include "shell/cloud_save.h"
#include "shell/environment.h"
#include "shell/game_services_signin.h"
#include "shell/game_shell.h"
#include "shell/startup.h"

namespace menus {

namespace {

using Key = shell::saved::Key;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;
using Listener = rt::DisplayObject::Listener;

// The panel's resting position. onclicksetting() uses it both to place the panel and as the target
// of the tween.
constexpr double kPanelX = 994;
// Seconds, as the tween takes them, unlike the milliseconds of the loop's timers.
constexpr double kOpeningSeconds = 0.4;
// The position gives the tab number, S1 at index 0, and settframefun() reads the same number from
// the digit in the name.
constexpr const char* kTabs[] = {"S1", "S2", "S3"};

// The panel is looked up by name at each use, because the shell's frame can change between calls.
// It is null where the frame does not place it.
ObjectPtr panelOf(shell::GameShell& g) { return rt::partOf(&g, "settingPanels"); }
// Null as well when the placed object is not a movie clip, so one test by the caller covers both
// cases.
std::shared_ptr<rt::MovieClip> panelClip(shell::GameShell& g) {
  return std::dynamic_pointer_cast<rt::MovieClip>(panelOf(g));
}

void languageAt(const ObjectPtr& from, std::string_view path, const std::string& language) {
  rt::stopAt(rt::pathOf(from, path), language);
}

// A missing control is skipped, so the tables below may list controls that a given frame lacks.
void wire(const ObjectPtr& control, const char* type, const Listener& listener) {
  if (control) control->addEventListener(type, listener);
}

// A press or a completed click, by control, of tab 1 and of tab 3's contact
// block reach.
struct Control {
  // A path from the panel; dots lead into nested clips, as in "reach.mailqmb".
  const char* path;
  // True waits for a completed click, false acts as soon as the control is pressed.
  bool onClick;
  // A function that makes the listener, not the listener itself: the tables are constants, and the
  // shell that a handler needs is known only when wireAll() runs.
  Listener (*listener)(shell::GameShell&);
};

// Turns a member operation into a plain function of the shell, the form that Control stores. The
// auto parameter accepts operations of different parts, such as MenusPart and StartupPart, in one
// table.
template <auto Operation>
Listener op(shell::GameShell& g) {
  return g.handler(Operation);
}

// Several controls may share one operation, as "feedback" and "mailqmb" do. To add a button, add
// its row here and, if it carries a label, its text to kTab1Texts.
const Control kTab1Controls[] = {
    {"btnMute", false, op<&MenusPart::effectfun>},
    {"btnMute1", false, op<&MenusPart::effectfun1>},
    {"btnMute2", false, op<&MenusPart::effectfun2>},
    {"chk_box", false, op<&MenusPart::chk_boxfun>},
    {"qualitySettingMc", true, op<&MenusPart::qualityChange>},
    {"LangBtn", false, op<&MenusPart::gotoLanguage>},
    {"LoadcloudSave", true, op<&shell::CloudSavePart::CheckSnapShots>},
    {"gplayLogin", true, op<&shell::StartupPart::login>},
    {"switchAcc", true, op<&MenusPart::SwitchBetweenAccounts>},
    {"showlead", false, op<&shell::GameServicesPart::showLeaderBoard>},
    {"privacy", true, op<&MenusPart::privacyfun>},
    {"rate_mc", false, op<&MenusPart::onClikt>},
    {"feedback", true, op<&MenusPart::EmailQmb1>},
    {"mailqmb", true, op<&MenusPart::EmailQmb1>},
    {"Contact_Us", false, op<&MenusPart::onShare>},
    {"fbqmb", true, op<&MenusPart::FbQmb1>},
    {"instaqmb", true, op<&MenusPart::InstaQmb1>},
    {"tweetqmb", true, op<&MenusPart::TweetQmb1>},
    {"watsappqmb", true, op<&MenusPart::WappFQmb1>},
    {"credits", true, op<&MenusPart::credit_btnFun>},
};

// Here "C4" leads to WappFQmb3, while the matching buttons of the other two tables lead to
// WappFQmb1.
const Control kTab2Controls[] = {
    {"C1", false, op<&MenusPart::FbQmb1>},
    {"C2", false, op<&MenusPart::InstaQmb1>},
    {"C3", false, op<&MenusPart::TweetQmb1>},
    {"C4", false, op<&MenusPart::WappFQmb3>},
    {"instaqmb", false, op<&MenusPart::InstaQmb1>},
};

// The contact buttons of tab 1 again, one level deeper inside the clip "reach" of tab 3.
const Control kReachControls[] = {
    {"reach.mailqmb", true, op<&MenusPart::EmailQmb1>},
    {"reach.fbqmb", true, op<&MenusPart::FbQmb1>},
    {"reach.instaqmb", true, op<&MenusPart::InstaQmb1>},
    {"reach.tweetqmb", true, op<&MenusPart::TweetQmb1>},
    {"reach.watsappqmb", true, op<&MenusPart::WappFQmb1>},
};

// The language texts of tab 1's buttons.
constexpr const char* kTab1Texts[] = {"chk_box.txt", "LangBtn.txt",  "LoadcloudSave.txt", "gplayLogin.txt",
                                      "switchAcc.txt", "showlead.txt", "rate_mc.txt",       "credits.txt"};

// N is deduced from the table, so a row can be added without changing a count elsewhere.
template <std::size_t N>
void wireAll(shell::GameShell& g, const ObjectPtr& panel, const Control (&controls)[N]) {
  for (const Control& c : controls)
    wire(rt::pathOf(panel, c.path), c.onClick ? rt::events::click : rt::events::press, c.listener(g));
}

// The tab buttons plain with their texts, S<selected> selected (0: none).
void markTabs(shell::GameShell& g, const ObjectPtr& panel, int selected) {
  for (int n = 1; n <= 3; ++n) {
    const ObjectPtr tab = rt::partOf(panel, kTabs[n - 1]);
    // Frame 2 is the selected look and frame 1 the plain one. With `selected` at 2, S2 goes to
    // frame 2 while S1 and S3 go to frame 1. The text is set afterwards, on the frame the tab has
    // reached.
    rt::stopAt(tab, n == selected ? 2 : 1);
    languageAt(tab, "txt", g.Language);
  }
}

void wireTabs(shell::GameShell& g, const ObjectPtr& panel) {
  // All three tabs share one handler, which tells them apart by the name of the pressed button.
  for (const char* tab : kTabs) wire(rt::partOf(panel, tab), rt::events::press, g.handler(&MenusPart::settframefun));
}

// The frame of server_Select for a saved server choice.
int serverFrame(const std::string& server) {
  // The order is the order of the frames: "main" is at index 1 and gives frame 2. An unknown or
  // empty choice falls back to frame 1.
  constexpr std::string_view kServers[] = {"local", "main", "local_above70", "main_above70"};
  for (int i = 0; i < 4; ++i)
    if (server == kServers[i]) return i + 1;
  return 1;
}

}  // namespace

// ---- opening, tabs and closing ----

void MenusPart::onclicksetting(rt::Event&) {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> panel = panelClip(g);
  if (!panel) {
    rt::log::warn("the settings panel settingPanels is not on this frame");
    return;
  }
  // 1.
  panel->gotoAndStop(1);
  g.ClickSound();
  // Passing through frame 1 makes this a real change of frame even when the panel was left
  // standing at frame 2.
  panel->gotoAndStop(2);
  g.panelSoundFun();
  // 2. The panel stands where it ends; the tween's end is what counts.
  panel->setX(kPanelX);
  rt::TweenVars vars;
  vars.x = kPanelX;
  vars.ease = rt::Ease::ElasticOut;
  // Runs when the 0.4 seconds are over, while the panel has already been filled by the call at the
  // end of this method.
  vars.onComplete = [this] { setpanstop(); };
  shell::Environment::current().tweens->to(panel, kOpeningSeconds, std::move(vars));
  // 3.
  settingFFun1();
}

// Looks the panel up again instead of taking it from the tween, since the player may have left the
// screen in the meantime.
void MenusPart::setpanstop() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> panel = panelClip(g);
  if (!panel) return;
  // Frames up to 3 are the closed panel and the first two tabs. Tab 3 stands at frame 4 and gets
  // its close button from settingFFun3().
  if (panel->currentFrame() <= 3) wire(rt::partOf(panel, "close_btn"), rt::events::press, g.handler(&MenusPart::closeFun22));
  markTabs(g, panel, 1);
}

void MenusPart::settframefun(rt::Event& event) {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> panel = panelClip(g);
  if (!panel) return;
  const rt::DisplayObject* pressed = event.currentTarget();
  const std::string name = pressed ? pressed->name() : std::string();
  // "S2" gives n = 2 and so frame 3. Names of another form give 0 and are refused before the panel
  // is moved.
  const int n = name.size() == 2 && name[0] == 'S' ? name[1] - '0' : 0;
  if (n < 1 || n > 3) {
    rt::log::warn("settings: \"" + name + "\" is no tab button");
    return;
  }
  // 1. to 3.
  panel->gotoAndStop(1);
  g.ClickSound();
  panel->gotoAndStop(n + 1);
  markTabs(g, panel, n);
  // The heading is set here for all tabs, because settingFFun2() and settingFFun3() do not set it
  // themselves.
  languageAt(panel, "txxt", g.Language);
  // 4.
  if (n == 1) settingFFun1();
  else if (n == 2) settingFFun2();
  else settingFFun3();
}

// Hides the panel and also returns it to frame 1, so the next opening starts from the closed
// state. The click sounds even when the frame has no panel.
void MenusPart::closeFun22(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  const std::shared_ptr<rt::MovieClip> panel = panelClip(g);
  if (!panel) return;
  panel->setVisible(false);
  panel->gotoAndStop(1);
}

// ---- the tabs ----

bool MenusPart::settingsBadgeShows() {
  shell::GameShell& g = shell();
  // A waiting update is reason enough for the badge; the new game is considered only without one.
  if (newerVersionWaits(g, version1)) return true;
  // Before anything has been saved there may be no shared object or no "data" in it. Either case
  // counts as not visited.
  const rt::ObjectRef completion = g.sharedobj ? g.sharedobj->getObject("data") : nullptr;
  // gotonewgame() sets this key, which is how the badge goes away after the visit.
  const bool visited = completion && completion->has(newvar);
  return newgameavailable == "YES" && !visited && newgameswf && !g.get_now;
}

// Fills tab 1 from the shell's fields. It makes the panel visible and moves it to its frame
// itself, so it also works for a caller that has not opened the panel; the fillings of the other
// two tabs need settframefun() to move the panel first.
void MenusPart::settingFFun1() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> panel = panelClip(g);
  if (!panel) return;
  const shell::Environment& env = shell::Environment::current();
  // 1.
  panel->setVisible(true);
  panel->gotoAndStop(2);
  // 2. The developer server switch shows only with the debug controls: its
  // frames repoint the level movies' source.
  const ObjectPtr server = rt::partOf(panel, "server_Select");
  rt::show(server, env.debug);
  // Without the debug controls the switch is hidden and also gets no listener.
  if (env.debug) {
    rt::stopAt(server, 1);
    wire(server, rt::events::click, g.handler(&MenusPart::serverSELECT));
    rt::stopAt(server, serverFrame(g.server));
  }
  // 3.
  wireTabs(g, panel);
  // 4.
  if (!g.instapopshow) {
    // The flag is saved as the popup appears, not when it is closed, so the popup comes only once
    // even if the game ends while it is open.
    g.instapopshow = true;
    g.keep<Key::instapopshow>();
    const ObjectPtr pop = rt::partOf(panel, "instapop");
    rt::show(pop, true);
    for (const char* text : {"txt21", "txt22", "txt23"}) languageAt(pop, text, g.Language);
    wire(rt::partOf(pop, "cbtn"), rt::events::press, g.handler(&MenusPart::ipopclose));
    wire(rt::partOf(pop, "fbtn"), rt::events::press, g.handler(&MenusPart::InstaclickQmb));
  }
  // 5. The advert-privacy entry only tells; it takes no press.
  const ObjectPtr adPrivacy = rt::partOf(panel, "Adprivacy");
  rt::show(adPrivacy, g.consent_showed);
  if (g.consent_showed) languageAt(adPrivacy, "txt", g.Language);
  // 6.
  const bool badge = settingsBadgeShows();
  rt::show(rt::partOf(panel, "exm"), badge);
  // A hidden badge is also stopped at frame 1, so it does not play on unseen.
  if (!badge) rt::stopAt(rt::partOf(panel, "exm"), 1);
  // 7.
  markTabs(g, panel, 1);
  // 8.
  rt::stopAt(rt::partOf(panel, "chk_box"), g.dontshow_hintvar2 ? 2 : 1);
  wireAll(g, panel, kTab1Controls);
  rt::stopAt(rt::partOf(panel, "privacy"), 1);
  // The quality is stored as the button's frame number, 1 to 3, so it needs no conversion;
  // qualityChange() writes it in the same form.
  rt::stopAt(rt::partOf(panel, "qualitySettingMc"), g.quality);
  rt::noPresses(rt::pathOf(panel, "showlead.txt"));
  // 9.
  plat::GameServices& games = env.services->games();
  if (games.isSupported()) {
    // With game services, exactly one of the two buttons shows: sign in for a signed-out player,
    // switch account for a signed-in one.
    rt::show(rt::partOf(panel, "gplayLogin"), !games.isSignedIn());
    rt::show(rt::partOf(panel, "switchAcc"), games.isSignedIn());
  } else {
    // Without game services there is no account to switch, so this button goes.
    rt::hide(rt::partOf(panel, "switchAcc"));
  }
  // 10.
  for (const char* text : kTab1Texts) languageAt(panel, text, g.Language);
  languageAt(panel, "txxt", g.Language);
  // Sets the sound switches and the hint box to their saved states after the buttons have been
  // wired and given their language.
  soundFFun();
  wire(rt::partOf(panel, "close_btn"), rt::events::press, g.handler(&MenusPart::closeFun22));
}

// Expects the panel at frame 3 already, where settframefun() puts it, and does not show or move it
// itself.
void MenusPart::settingFFun2() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> panel = panelClip(g);
  if (!panel) return;
  markTabs(g, panel, 2);
  wireTabs(g, panel);
  wire(rt::partOf(panel, "close_btn"), rt::events::press, g.handler(&MenusPart::closeFun22));
  // The same rule as on tab 1 is asked again, so the badge agrees on both tabs even if the remote
  // file arrived in between.
  const bool badge = settingsBadgeShows();
  rt::show(rt::partOf(panel, "exm"), badge);
  if (!badge) rt::stopAt(rt::partOf(panel, "exm"), 1);
  wireAll(g, panel, kTab2Controls);
}

void MenusPart::settingFFun3() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> panel = panelClip(g);
  if (!panel) return;
  // 1.
  markTabs(g, panel, 3);
  wireTabs(g, panel);
  wire(rt::partOf(panel, "close_btn"), rt::events::press, g.handler(&MenusPart::closeFun22));
  const ObjectPtr bar = rt::partOf(panel, "gamebar");
  // The bar starts hidden on each filling, and step 2 shows it only when its conditions hold. Step
  // 4 then reads its visibility, so this order matters.
  rt::hide(bar);
  // 2. The bar is offered again after use: its rule asks nothing of the
  // completion map.
  if (newgameswf && newgameavailable == "YES" && !g.get_now) {
    rt::show(bar, true);
    fillIconHolder(bar);
    wire(rt::partOf(bar, "N1"), rt::events::press, g.handler(&MenusPart::gotonewgame));
  }
  // 3.
  const ObjectPtr update = rt::partOf(panel, "updatemc");
  if (newerVersionWaits(g, version1)) {
    rt::stopAt(rt::partOf(panel, "updtxt"), 2);
    // With an update waiting the button is fully opaque and takes presses; without one it is
    // dimmed to 0.3 and gets no listener here.
    if (update) update->setAlpha(1);
    wire(update, rt::events::press, g.handler(&MenusPart::updatenewversion));
  } else {
    if (update) update->setAlpha(0.3);
    rt::stopAt(rt::partOf(panel, "updtxt"), 1);
  }
  // 4.
  if (!bar || !bar->visible()) {
    // The contact block takes the place of the bar: it is shown and wired only when the bar is
    // missing or hidden.
    rt::show(rt::partOf(panel, "reach"), true);
    rt::show(rt::pathOf(panel, "reach.mailqmb"), true);
    wireAll(g, panel, kReachControls);
  }
}

// For the three sound switches frame 1 means on and frame 2 off. The hint box runs the other way:
// frame 2 stands for a true dontshow_hintvar2.
void MenusPart::soundFFun() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = panelOf(g);
  rt::stopAt(rt::partOf(panel, "btnMute"), g.bgsoundon ? 1 : 2);
  rt::stopAt(rt::partOf(panel, "btnMute1"), g.effctsound ? 1 : 2);
  rt::stopAt(rt::partOf(panel, "btnMute2"), g.voicesound ? 1 : 2);
  rt::stopAt(rt::partOf(panel, "chk_box"), g.dontshow_hintvar2 ? 2 : 1);
}

// ---- the switches' buttons ----

void MenusPart::effectfun(rt::Event&) {
  // Serves btnMute, the button whose frame soundFFun() takes from bgsoundon.
  shell().ClickSound();
  bgsoundcheck();
}
void MenusPart::effectfun1(rt::Event&) {
  // Serves btnMute1, whose frame follows effctsound. The click is asked for before the switch
  // operation runs.
  shell().ClickSound();
  effectsoundcheck();
}
void MenusPart::effectfun2(rt::Event&) {
  // Serves btnMute2, whose frame follows voicesound.
  shell().ClickSound();
  voicesoundcheck();
}
void MenusPart::chk_boxfun(rt::Event&) {
  // Serves the hint box, whose frame follows dontshow_hintvar2.
  shell().ClickSound();
  panelsoundcheck();
}

// ---- quality and the developer server ----

void MenusPart::qualityChange(rt::Event&) {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> button = rt::pathAs<rt::MovieClip>(panelOf(g), "qualitySettingMc");
  // The step starts from the frame the player sees; the saved field is used only when the button
  // is not there.
  const int frame = button ? button->currentFrame() : g.quality;
  // MEDIUM (1) -> LOW (2) -> HIGH (3) -> MEDIUM.
  const int next = frame == 1 ? 2 : frame == 2 ? 3 : 1;
  if (button) button->gotoAndStop(next);
  g.quality = next;
  // The choice is saved before it is applied by one of the three operations below, one for each
  // frame.
  g.keep<Key::quality>();
  if (next == 1) qualityChangeF();
  else if (next == 2) qualityChangeS();
  else qualityChangeT();
}

void MenusPart::serverSELECT(rt::Event&) {
  shell::GameShell& g = shell();
  const shell::Environment& env = shell::Environment::current();
  // The button is hidden without the debug controls; this test keeps the handler idle as well if
  // it is reached some other way.
  if (!env.debug) {
    rt::log::warn("the developer server switch acts only with the debug controls");
    return;
  }
  const std::shared_ptr<rt::MovieClip> button = rt::pathAs<rt::MovieClip>(panelOf(g), "server_Select");
  if (!button) return;
  const int frame = button->currentFrame();
  // Both branches that go on set this name, and the third returns, so it is never null at the
  // lookup below.
  const char* base = nullptr;
  if (frame == 1) {
    button->gotoAndStop(2);
    g.server = "main";
    base = "developer.testBase1";
  } else if (frame == 2) {
    button->gotoAndStop(1);
    g.server = "local_above70";
    base = "developer.testBase2";
  } else {
    return;
  }
  g.keep<Key::server>();
  // The server choice is already saved at this point. When the settings have no such text, only
  // srcUrl keeps its old value.
  if (const std::optional<std::string> url = env.settings->text(base)) g.srcUrl = *url;
  else rt::log::warn(std::string("the settings name no ") + base + "; the asset base stays");
}

// ---- the account, language, rating and update ----

void MenusPart::SwitchBetweenAccounts(rt::Event&) {
  shell::GameShell& g = shell();
  plat::GameServices& games = shell::Environment::current().services->games();
  // A signed-in player is signed out first. In the other cases, no game services or nobody signed
  // in, the login popup opens instead.
  if (games.isSupported() && games.isSignedIn()) {
    // The sign-out's success shows its notice, swaps the buttons and signs
    // in again 250 ms later.
    g.signout();
    return;
  }
  const ObjectPtr popup = rt::partOf(&g, "loginpopup");
  rt::show(popup, true);
  for (const char* text : {"txt1", "txt2", "txt4", "loginBtn1.txt.txt3"}) languageAt(popup, text, g.Language);
}

void MenusPart::gotoLanguage(rt::Event&) {
  shell::GameShell& g = shell();
  // The panel lies over every screen: left open it would cover the language
  // panel. "Title" opens it again on tab 1 when the player comes back.
  rt::hide(panelOf(g));
  g.gotoAndStop(std::string("LangBg"));
  setlangvar = true;
  g.ClickSound();
}

void MenusPart::onClikt(rt::Event&) {
  shell().ClickSound();
  Ratingfun1();
}

void MenusPart::updatenewversion(rt::Event&) {
  shell::GameShell& g = shell();
  // Tested again at the press, because processXML() may have changed version1 since the button was
  // wired.
  if (!newerVersionWaits(g, version1)) return;
  Ratingfun1();
  g.ClickSound();
}

void MenusPart::ipopclose(rt::Event&) {
  const ObjectPtr pop = rt::partOf(panelOf(shell()), "instapop");
  rt::hide(pop);
  // The popup is shown only once, so its close listener is not needed again. Taking it off depends
  // on handler() giving a listener that matches the one added in settingFFun1().
  if (const ObjectPtr close = rt::partOf(pop, "cbtn"))
    close->removeEventListener(rt::events::press, shell().handler(&MenusPart::ipopclose));
}

// Adapts the panel's click to ShowPrivacyPop(), which takes no event.
void MenusPart::privacyfun(rt::Event&) { ShowPrivacyPop(); }

}  // namespace menus

namespace menus {

bool MenusPart::isNewGameKey(std::string_view key) {
  // An empty key is refused, so a configuration without one marks nothing.
  if (key.empty() || key.size() > 32) return false;
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  // The completion map's own keys: Game<n>, SGame<n>, Rew<n>.
  for (std::string_view prefix : {"Game", "SGame", "Rew"}) {
    // A key that is only the prefix, such as "Game", has no number after it and is not a level's
    // key, so the loop goes on.
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) continue;
    const std::string_view rest = key.substr(prefix.size());
    bool digits = true;
    for (char c : rest) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    // Only digits after the prefix make it a level's key: "Game12" is refused, "Game12b" passes.
    // "SGame3" does not begin with "Game", which is why it has a prefix of its own in the list.
    if (digits) return false;
  }
  return true;
}

void MenusPart::gotonewgame(rt::Event&) {
  shell::GameShell& g = shell();
  // 1.
  offerLink(newGamelaunchLink + "&Dusk_Hollow_News");
  // 2. The announced game's key comes from the remote configuration: it may
  // mark only a key of its own, never a level's completion or reward.
  if (isNewGameKey(newvar)) {
    // Without a shared object there is nowhere to record the visit, and the rest of the method
    // still runs.
    if (g.sharedobj) {
      rt::ObjectRef completion = g.sharedobj->getObject("data");
      // The map may not exist before the first completion, so it is created here when needed.
      if (!completion) {
        completion = rt::makeObject();
        g.sharedobj->set("data", rt::Value(completion));
      }
      // settingsBadgeShows() looks for this key, while the bar of tab 3 does not.
      completion->set(newvar, rt::Value(true));
    }
  } else {
    rt::log::warn("the new game's key \"" + newvar + "\" is not a key of its own; the completion map stays as it is");
  }
  // 3.
  g.ClickSound();
  g.logMoreGamesEvent("more_newspage");
  g.logMoreGameTitlePage(g.NewgameNameId + " news");
  // 4. On the title the badge goes, and so does the bar of an open tab 3,
  // where it stands.
  if (g.currentLabel() == "Title") {
    // This is the title's own badge, a part of the shell; the badge inside the settings panel has
    // the same name but is a different object.
    rt::hide(rt::partOf(&g, "exm"));
    const std::shared_ptr<rt::MovieClip> panel = panelClip(g);
    // Tab 3 stands at frame 4, by the rule of tab n at frame n + 1, and it is the tab whose
    // filling shows the bar.
    if (panel && panel->currentFrame() == 4) rt::hide(rt::partOf(panel, "gamebar"));
  }
}

}  // namespace menus

// "Maintitle", frame 9: the end of the start-up walk.
#include <optional>
#include <string>

#include "platform/lifecycle/lifecycle.h"
#include "platform/services/file_io.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/json.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/startup.h"

namespace shell {

namespace {

// The solution-video links, in the packaged data.
constexpr const char* kSkipVideoFile = "video_solutions.json";
// Levels and puzzles the table covers.
constexpr std::size_t kSkipVideoLevels = 50;
constexpr std::size_t kSkipVideoPuzzles = 5;

void press(const std::shared_ptr<rt::DisplayObject>& control, const rt::DisplayObject::Listener& listener) {
  if (control) control->addEventListener(rt::events::press, listener);
}

}  // namespace

rt::ListRef StartupPart::loadSkipVideoTable() {
  rt::ListRef levels = rt::makeList({rt::Value("")});
  rt::ListRef table = rt::makeList({rt::Value(""), rt::Value(levels)});

  const std::filesystem::path file = Environment::current().dataDir / kSkipVideoFile;
  rt::ListRef given;
  {
    std::string error;
    const std::optional<std::string> text = plat::readWholeFile(file, &error);
    std::optional<rt::Value> parsed = text ? rt::json::parse(*text, &error) : std::nullopt;
    if (parsed && parsed->isObject()) given = parsed->object()->getList("levels");
    if (!given)
      rt::log::warn("the solution videos (" + file.string() + ") were not read" + (error.empty() ? "" : ": " + error));
  }
  for (std::size_t n = 1; n <= kSkipVideoLevels; ++n) {
    rt::ListRef puzzles = rt::makeList({rt::Value("")});
    rt::ListRef links = given ? given->at(n - 1).list() : nullptr;
    if (links) {
      for (std::size_t p = 0; p < links->size() && p < kSkipVideoPuzzles; ++p) {
        const rt::Value entry = links->at(p);
        const auto link = entry.getText();
        puzzles->push(rt::Value(link ? *link : std::string_view()));
      }
    }
    levels->push(rt::Value(puzzles));
  }
  return table;
}

std::shared_ptr<rt::DisplayObject> StartupPart::createHelpPanel(const std::string& className,
                                                                const std::string& holderName) {
  GameShell& g = shell();
  auto panel = std::dynamic_pointer_cast<rt::DisplayObject>(g.getClass(className));
  if (!panel) {
    rt::log::warn("the help panel " + className + " is defined by no loaded movie; it is left out");
    return nullptr;
  }
  if (auto holder = std::dynamic_pointer_cast<rt::Container>(g.getChildByName(holderName))) {
    holder->addChild(panel);
  } else {
    rt::log::warn("the main movie has no holder " + holderName + " for the help panel " + className);
  }
  panel->setVisible(false);
  rt::stopAt(panel, 1);
  return panel;
}

void StartupPart::createHelpPanels() {
  GameShell& g = shell();
  mcHintPuzzleContainer1 = createHelpPanel("mcHintPuzzleContainer_mc1", "Hmc2");
  g.HpuzzNo1 = 0;
  g.isHintEnoughCoinAvaiable = false;
  g.isHintEnoughCoinAvaiable1 = false;
  g.BZoomID1 = 0;

  mcSkipPuzzleContainer = createHelpPanel("mcSkipPuzzleContainer_mc", "Smc1");
  g.isEnoughCoinAvaiable = false;
  g.SpuzzNo = 0;

  mcSkiplevelContainer = createHelpPanel("levelskip_mc", "Lskip");
  g.isLevelEnoughCoinAvaiable = false;

  mcWalkthrough = createHelpPanel("mcWalkthrough_mc", "Wmc1");
  g.isEnoughCoinAvaiable_Walkthrough = false;
  g.DeductionValue();
  g.arrWalkthroughUrl = rt::makeList();

  mcVideoPuzzleContainer = createHelpPanel("mcVideoPuzzleContainer_mc", "Vmc1");
  g.isEnoughCoinAvaiable1 = false;
  g.arrskipvideoUrl = loadSkipVideoTable();

  mcHintPuzzleContainer = createHelpPanel("mcHintPuzzleContainer_mc", "Hmc1");
  g.HpuzzNo = 0;
  g.BZoomID = 0;

  SpecialobjectContainer = createHelpPanel("specialobject_mc", "Spmc1");
}

void StartupPart::maintitleFrame() {
  GameShell& g = shell();
  const Environment& env = Environment::current();

  // 1. The launch counter.
  g.SessionNumber += 1;
  g.keep<saved::Key::SessionNumber>();
  g.MainStorage();
  // 2.
  g.logPlayerEntryEvent();
  // 3. The free offer and the player-type pop-up.
  putAtRest("offermc", true);
  putAtRest("playerpopup", false);
  if (g.LangPanelSaw && !g.playertype && !g.adsshow) g.playerfun();
  // 4. The daily reward.
  putAtRest("dailyreward", true);
  g.RewardCountHint = 5;
  g.RewardCountKey = 1;
  // 5. The server time, once per launch.
  if (!g.reward_called) {
    g.reward_called = true;
    g.gettime();
  }
  // 6. The convertor.
  putAtRest("convertpopup", true);
  g.minsilverkeyvalue = 10;
  g.mingoldkeyvalue = 1;
  g.convalue = 1;
  // 7. The advert reward pop-up and the mini-game lives panel.
  putAtRest("adrewardpopup", false);
  putAtRest("minigamelivespanel", false);
  menus::MenusPart* menusPart = &g;
  press(rt::partOf(g.getChildByName("minigamelivespanel").get(), "home5"),
        g.handler(&economy::EconomyPart::minigamelivesexit));
  // 8. The lives' refill resumes while one is running, or with no lives.
  if (g.currentLives == 0 || (g.currentLives > 0 && g.liveshrstime > 0)) g.livesTimeHandler();
  // 9. The mini-game reward panel.
  putAtRest("minigamereward", true);
  // Both reward pop-ups' coin flights rest on their first frame until a
  // claim plays them (hidden, a looping flight would keep the stage moving).
  for (const char* popup : {"adrewardpopup", "minigamereward"})
    rt::stopAt(rt::partOf(g.getChildByName(popup).get(), "scoinani"), 1);
  g.minigamerewardmultiple();
  g.ffft = 0;
  // 10. The mini-game page and its silver counts (keys written with the next save).
  auto minigames = g.getChildByName("minigametitle");
  if (minigames) minigames->setVisible(false);
  rt::setNumberText(rt::partOf(minigames.get(), "sctxt"), g.TotalsilvercoinCount);
  rt::setNumberText(rt::partOf(minigames.get(), "sktxt"), g.TotalsilverkeyCount);
  g.keep<saved::Key::TotalsilvercoinCount>();
  g.keep<saved::Key::TotalsilverkeyCount>();
  // 11. The menus' frame rate.
  env.lifecycle->setFrameRate(kMenuFrameRate);
  // 12. The mini-game page's controls.
  press(rt::partOf(minigames.get(), "home2"),
        g.handler(&economy::EconomyPart::onclcikHomebtn7));
  press(rt::partOf(minigames.get(), "slcoinsl"),
        rt::DisplayObject::Listener::keyed(menusPart, "coinpopup",
                                           [menusPart](rt::Event& e) { menusPart->coinpopup(&e); }));
  press(rt::partOf(minigames.get(), "slkeysl"),
        rt::DisplayObject::Listener::keyed(menusPart, "keypopup",
                                           [menusPart](rt::Event& e) { menusPart->keypopup(&e); }));
  g.funminigame();
  // 13. The earn page.
  g.calEarnPage();
  // 14.
  g.gemsvalue = 0;
  g._hmouseOver = false;
  g.videoseen = false;
  // 15. The achievements pop-up and the rate panel.
  auto achievements = g.getChildByName("achievementpopup");
  if (achievements) achievements->setVisible(false);
  if (auto inner = rt::pathAs<rt::MovieClip>(achievements, "achievepopuppss"))
    inner->gotoAndStop(1);
  g._pmouseOver = false;
  g.TotalList = 15;
  putAtRest("ratemepanel", true);
  // The update notice, placed from here on: hidden until its fetch finds a
  // newer version; the update reward panel at rest; the full-screen
  // promotion's first showing not yet made.
  g.load_newgamefun();
  rt::hide(g.getChildByName("rewardPanel"));
  g.onetime = false;
  // 16. The help panels, by class name from the loaded movies.
  createHelpPanels();
  // 17. The day check starts half a second later.
  env.loop->setTimeout(g.owner(*env.loop), 500, [this] { shell().DaycheckHandler(); });
  // 18.
  g.CurrentDayDate = env.loop ? env.loop->epochMs() : 0;
  g.setlangvar = false;
  // 19. On to the language panel or the title.
  gotoLanguage1();
}

void StartupPart::gotoLanguage1() {
  GameShell& g = shell();
  if (!g.LangPanelSaw) {
    g.newgamepromotionHandler();
    g.gotoAndStop(std::string("LangBg"));
    return;
  }
  if (g.panelvis == 1) {
    g.panelvis = 2;
    g.keep<saved::Key::panelvis>();
  }
  g.newgamepromotionHandler();
  g.gotoAndStop(std::string("Title"));
}

}  // namespace shell

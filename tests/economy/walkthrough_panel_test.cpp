// The walkthrough panel over level 1 in play, reached by the HUD's
// walkthrough button: the confirm frame and its charge, the watch-again
// frame, too few coins, the booster, the do-not-ask box and a level without
// a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/display_paths.h"
#include "level/level_container.h"
#include "platform/services/settings.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

constexpr const char* kPanel = "Wmc1.#0";

class WalkthroughPanelTest : public economy_test::EconomyRunTest {
 protected:
  void SetUp() override {
    EconomyRunTest::SetUp();
    placeLevelInPlay();
    // The level road's hand-over gives the HUD button the level's number.
    g_->walkNO = 1;
  }
  std::string panel(const std::string& child) const { return std::string(kPanel) + "." + child; }
  void pressWalkthrough() { ask(*driver_, "press " + hud("walk_btn")); }
  std::vector<std::string> links() {
    std::vector<std::string> lines;
    const json answer = ask(*driver_, "calls links");
    EXPECT_TRUE(answer.contains("calls")) << answer.dump();
    for (const json& line : answer["calls"]) lines.push_back(line.get<std::string>());
    return lines;
  }
  std::string levelLink() {
    const rt::Value entry = g_->arrWalkthroughUrl ? g_->arrWalkthroughUrl->at(1) : rt::Value();
    const auto link = entry.getText();
    return link ? std::string(*link) : std::string();
  }
};

// 12 coins: the confirm frame at 10; confirming takes 10, lists the level
// in the file, opens its link once and shows 2 on the HUD; again: the
// watch-again frame, free; 15 coins at 10 completed levels: no panel.
TEST_F(WalkthroughPanelTest, BuyThenWatchAgainThenTooFewAtTheHigherPrice) {
  ASSERT_FALSE(levelLink().empty()) << "level 1 writes its walkthrough link";
  g_->LearderValue = 0;
  g_->NewTotalHintCount = 12;
  pressWalkthrough();
  EXPECT_TRUE(visible(kPanel));
  EXPECT_EQ(frameOf(kPanel), 1);
  EXPECT_EQ(g_->selectedState, 5);
  EXPECT_TRUE(visible(panel("txt1")));
  EXPECT_FALSE(visible(panel("txtb1")));
  EXPECT_TRUE(links().empty());
  ask(*driver_, "press " + panel("btnConfirm"));
  EXPECT_FALSE(visible(kPanel));
  EXPECT_EQ(g_->NewTotalHintCount, 2);
  EXPECT_EQ(g_->TotalHintCount, 2);
  EXPECT_EQ(get(hud("hcount.tCoin_txt"))["text"], "2");
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->getNumber("NewTotalHintCount"), 2);
  ASSERT_TRUE(record->getList("arrWalkthroughEnabled"));
  EXPECT_EQ(record->getList("arrWalkthroughEnabled")->size(), 1u);
  EXPECT_EQ(record->getList("arrWalkthroughEnabled")->at(0).toInt(), 1);
  ASSERT_EQ(links().size(), 1u);
  EXPECT_NE(links()[0].find(levelLink()), std::string::npos) << links()[0] << " / " << levelLink();

  pressWalkthrough();
  EXPECT_TRUE(visible(kPanel));
  EXPECT_EQ(frameOf(kPanel), 3);
  ask(*driver_, "press " + panel("btnConfirm"));
  EXPECT_FALSE(visible(kPanel));
  EXPECT_EQ(g_->NewTotalHintCount, 2);
  EXPECT_EQ(links().size(), 2u);
  // Each level once.
  EXPECT_EQ(field(*driver_, "arrWalkthroughEnabled").size(), 1u);

  g_->arrWalkthroughEnabled = rt::makeList();
  g_->LearderValue = 10;
  g_->NewTotalHintCount = 15;
  pressWalkthrough();
  EXPECT_FALSE(visible(kPanel));
  EXPECT_EQ(g_->REQUIRED_WALKTHROUGH_COINS, 20);
  EXPECT_EQ(g_->NewTotalHintCount, 15);
  EXPECT_EQ(links().size(), 2u);
  EXPECT_EQ(field(*driver_, "arrWalkthroughEnabled").size(), 0u);
}

// The openings by wallet and switches.
TEST_F(WalkthroughPanelTest, OpeningsByWalletAndSwitches) {
  struct Case {
    const char* what;
    int completed;
    double coins;
    bool dontAsk, booster, videoseen, listed;
    int frame;  // 0: closed
    const char* priceText;
    double coinsAfter;
    int linksOpened;
  } cases[] = {
      {"10 exactly", 9, 10, false, false, false, false, 1, "txt1", 10, 0},
      {"20 exactly", 10, 20, false, false, false, false, 1, "txtb1", 20, 0},
      {"9 at 10: earn page", 9, 9, false, false, false, false, 0, nullptr, 9, 0},
      {"none: earn page", 9, 0, false, false, false, false, 0, nullptr, 0, 0},
      {"do not ask: charged and opened", 9, 12, true, false, false, false, 0, nullptr, 2, 1},
      {"booster: free and opened", 9, 0, false, true, false, false, 0, nullptr, 0, 1},
      {"advert return: closed", 9, 12, false, false, true, false, 0, nullptr, 12, 0},
      {"listed: watch again", 9, 0, false, false, false, true, 3, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_->arrWalkthroughEnabled = c.listed ? rt::makeList({rt::Value(1)}) : rt::makeList();
    g_->LearderValue = c.completed;
    g_->NewTotalHintCount = c.coins;
    g_->dontshow_videovar = c.dontAsk;
    g_->norestriction = c.booster;
    g_->videoseen = c.videoseen;
    const std::size_t linksBefore = links().size();
    g_->walkthroughFun(1);
    EXPECT_EQ(visible(kPanel), c.frame != 0);
    if (c.frame != 0) {
      EXPECT_EQ(frameOf(kPanel), c.frame);
    }
    if (c.priceText) {
      for (const char* t : {"txt1", "txtb1"}) EXPECT_EQ(visible(panel(t)), std::string(t) == c.priceText) << t;
    }
    EXPECT_EQ(g_->NewTotalHintCount, c.coinsAfter);
    EXPECT_EQ(links().size() - linksBefore, static_cast<std::size_t>(c.linksOpened));
    EXPECT_EQ(field(*driver_, "arrWalkthroughEnabled").size(), c.listed || c.linksOpened ? 1u : 0u);
    EXPECT_FALSE(g_->videoseen);
    rt::hide(g_->mcWalkthrough);
  }
}

// A level that wrote no link of its own opens the configured link of that
// level.
TEST_F(WalkthroughPanelTest, WithoutALinkOfItsOwnTheConfiguredOne) {
  g_->arrWalkthroughUrl = rt::makeList();
  g_->NewTotalHintCount = 30;
  g_->dontshow_videovar = true;
  pressWalkthrough();
  EXPECT_EQ(g_->NewTotalHintCount, 20);
  ASSERT_EQ(links().size(), 1u);
  EXPECT_NE(links()[0].find("duskhollow-level1-walkthrough"), std::string::npos) << links()[0];
}

// A level without a link, its own or configured: no panel, nothing
// charged, recorded or opened.
TEST_F(WalkthroughPanelTest, ALevelWithoutALinkSellsNothing) {
  std::ifstream in(plat::Settings::shippedPath());
  json settings = json::parse(in);
  settings["links"].erase("walkthroughs");
  const std::filesystem::path file = storage_.parent_path() / (storage_.filename().string() + "-settings.json");
  std::ofstream(file) << settings.dump();
  app::Options o = options();
  o.settings = file.string();
  startRun(o);
  placeLevelInPlay();
  g_->walkNO = 1;
  g_->arrWalkthroughUrl = rt::makeList();
  for (bool dontAsk : {false, true}) {
    SCOPED_TRACE(dontAsk);
    g_->dontshow_videovar = dontAsk;
    g_->NewTotalHintCount = 30;
    pressWalkthrough();
    EXPECT_FALSE(visible(kPanel));
    EXPECT_EQ(g_->NewTotalHintCount, 30);
    EXPECT_TRUE(links().empty());
    EXPECT_EQ(field(*driver_, "arrWalkthroughEnabled").size(), 0u);
  }
  std::filesystem::remove(file);
}

// The box sets the switch and the level settings box's frame.
TEST_F(WalkthroughPanelTest, TheDoNotAskBox) {
  auto box = rt::pathAs<rt::MovieClip>(level_.container->settingMc, "chk_box");
  ASSERT_TRUE(box);
  box->gotoAndStop(1);
  g_->NewTotalHintCount = 30;
  pressWalkthrough();
  ask(*driver_, "press " + panel("chk_box"));
  EXPECT_TRUE(g_->dontshow_videovar);
  EXPECT_EQ(box->currentFrame(), 2);
  EXPECT_TRUE(readRecord()->getBool("dontshow_videovar").value_or(false));
  ask(*driver_, "press " + panel("btnClose"));
  EXPECT_FALSE(visible(kPanel));
  EXPECT_EQ(g_->NewTotalHintCount, 30);
}

}  // namespace

namespace {

// The link offered to the level movies: through the leave-the-game
// confirmation with its walkthrough wording; yes opens it, unlisted and
// uncharged. Without a level's link it asks nothing.
TEST_F(WalkthroughPanelTest, TheWalkthroughLinkThroughTheConfirmation) {
  g_->walkthorughNum = 1;
  g_->NewTotalHintCount = 30;
  g_->gotoWalkthroughPage1();
  EXPECT_TRUE(visible("askpanel"));
  EXPECT_EQ(frameOf("askpanel.txt1"), 2);
  EXPECT_EQ(g_->UrlSGet1, levelLink());
  EXPECT_TRUE(links().empty());
  ask(*driver_, "press askpanel.yes");
  EXPECT_FALSE(visible("askpanel"));
  ASSERT_EQ(links().size(), 1u);
  EXPECT_NE(links()[0].find(levelLink()), std::string::npos);
  EXPECT_EQ(g_->NewTotalHintCount, 30);

  g_->walkthorughNum = 0;  // no level
  g_->gotoWalkthroughPage1();
  EXPECT_FALSE(visible("askpanel"));
  EXPECT_EQ(g_->UrlSGet1, "");
}

}  // namespace

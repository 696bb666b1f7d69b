// The re-offer after a grant over level 1 in play: the asking panel found by
// its code or its visible holder, opened again once the balance covers its
// price, the special hint first, and the level resumed when none asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/help_panels.h"
#include "level/level_container.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

using economy::HelpPanel;

// shown() lists the visible holders in this order and the result is compared as a vector, so an
// expected list with two panels would have to follow it too. The loop also clears the stage from
// this list: a panel left out would neither be hidden between cases nor noticed when it opens.
constexpr HelpPanel kHolders[] = {HelpPanel::Hint,        HelpPanel::SpecialHint,  HelpPanel::PuzzleSkip,
                                  HelpPanel::LevelSkip,   HelpPanel::Walkthrough,  HelpPanel::VideoSolution,
                                  HelpPanel::SpecialObject};

class ReofferTest : public economy_test::EconomyRunTest {
 protected:
  void SetUp() override {
    EconomyRunTest::SetUp();
    placeLevelInPlay();
    level_.container->gameMc->gotoAndStop(std::string("main1"));
    // What the asking panels remember of their requests.
    g_->walkthorughNum = 1;
    g_->gameIdNum = 1;
    g_->skippuzzleNum = 1;
    g_->SpuzzNo = 3;
    // With no completed levels the low prices apply, and the balances in the table are chosen
    // around them: 4 coins leave the walkthrough closed and 10 open it again. A value of 10 here
    // would raise the walkthrough to 20 and break that row.
    g_->LearderValue = 0;
  }
  std::shared_ptr<rt::DisplayObject> holder(HelpPanel panel) {
    return economy::holderOf(*g_, economy::helpPanel(panel));
  }
  std::vector<HelpPanel> shown() {
    std::vector<HelpPanel> found;
    for (HelpPanel p : kHolders)
      if (holder(p) && holder(p)->visible()) found.push_back(p);
    return found;
  }
};

TEST_F(ReofferTest, TheAskingPanelByCodeAndHolder) {
  struct Case {
    const char* what;
    // A request is known by one of these codes or, with both at 0, by the visible holder: state 5
    // alone brings back the walkthrough, while 0 and 0 with the special hint showing ends at state
    // 29.
    int state, levelId;
    std::vector<HelpPanel> visible;
    double coins, tickets;
    bool infinityHint, infinitySkip, videoseen;
    // After.
    int stateAfter, levelIdAfter;
    std::vector<HelpPanel> visibleAfter;
    // True just for the last row, where neither a code nor a holder asks; the other rows must
    // leave the level paused.
    bool resumed;
  } cases[] = {
      {"hint from the earn page, covered: closed", 0, 7, {HelpPanel::Hint}, 7, 1, false, false, false, 2, 0, {}, false},
      {"hint, short: left open", 0, 7, {HelpPanel::Hint}, 4, 1, false, false, false, 2, 7, {HelpPanel::Hint}, false},
      {"special hint at 10: first, LevelID kept", 29, 53, {HelpPanel::SpecialHint}, 10, 1, false, false, false, 29, 53,
       {HelpPanel::SpecialHint}, false},
      {"special hint short, unlimited hints", 0, 0, {HelpPanel::SpecialHint}, 9, 1, true, false, false, 29, 0,
       {HelpPanel::SpecialHint}, false},
      {"special hint short", 0, 0, {HelpPanel::SpecialHint}, 9, 1, false, false, false, 29, 0,
       {HelpPanel::SpecialHint}, false},
      {"skip covered: re-opened", 0, 1, {HelpPanel::PuzzleSkip}, 10, 1, false, false, false, 3, 0,
       {HelpPanel::PuzzleSkip}, false},
      {"skip after an advert: re-opened and closed", 0, 1, {HelpPanel::PuzzleSkip}, 10, 1, false, false, true, 3, 0,
       {}, false},
      {"skip short, unlimited skips", 0, 1, {HelpPanel::PuzzleSkip}, 0, 1, false, true, false, 3, 0,
       {HelpPanel::PuzzleSkip}, false},
      {"level skip from the earn page, gold granted", 0, 18, {}, 100, 3, false, false, false, 18, 18, {}, false},
      {"level skip, ten tickets", 0, 18, {HelpPanel::LevelSkip}, 0, 10, false, false, false, 10, 0,
       {HelpPanel::LevelSkip}, false},
      {"walkthrough, 4 coins", 5, 0, {}, 4, 1, false, false, false, 5, 0, {}, false},
      {"walkthrough, 10 coins", 5, 0, {}, 10, 1, false, false, false, 5, 0, {HelpPanel::Walkthrough}, false},
      {"video solution, 5 coins", 6, 0, {}, 5, 1, false, false, false, 6, 0, {HelpPanel::VideoSolution}, false},
      {"hint and level skip: the later wins", 0, 0, {HelpPanel::Hint, HelpPanel::LevelSkip}, 0, 10, false, false,
       false, 10, 0, {HelpPanel::LevelSkip}, false},
      {"special object: never re-offered", 0, 12, {HelpPanel::SpecialObject}, 100, 1, false, false, false, 12, 12,
       {HelpPanel::SpecialObject}, false},
      {"none asking: the level resumes", 0, 0, {}, 0, 1, false, false, false, 0, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one shell, so a holder left open by the previous row would count as asking in
    // this one. Everything is hidden before the row's own holders are shown.
    for (HelpPanel p : kHolders) rt::hide(holder(p));
    for (HelpPanel p : c.visible) rt::show(holder(p), true);
    g_->selectedState = c.state;
    g_->LevelID = c.levelId;
    g_->NewTotalHintCount = c.coins;
    g_->NewTotalSkipCount = c.tickets;
    g_->Infinityhint = c.infinityHint;
    g_->Infinityskip = c.infinitySkip;
    g_->videoseen = c.videoseen;
    g_->dontshow_hintvar1 = false;
    g_->dontshow_skipvar = false;
    // Paused again for each row, so that a cleared flag afterwards can only come from the call
    // below.
    level_.container->pausevar = true;
    g_->checkYouHaveEnoughCoins();
    EXPECT_EQ(g_->selectedState, c.stateAfter);
    EXPECT_EQ(g_->LevelID, c.levelIdAfter);
    EXPECT_EQ(shown(), c.visibleAfter);
    EXPECT_EQ(level_.container->pausevar, !c.resumed);
    // The loop never sets TotalHintCount itself, so it has to be copied from NewTotalHintCount by
    // the call. It also shows that nothing was charged: the covered hint closes with its 7 coins
    // intact.
    EXPECT_EQ(g_->TotalHintCount, c.coins) << "the counters are refreshed";
  }
}

}  // namespace

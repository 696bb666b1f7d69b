// The shell's record of a completed level (shared_object): the emptied
// level state, the completion map, achievements, counters, analytics, the
// next level unlocked, the leaderboard and the saves; and the set-up of the
// level-complete panel: time, balances, score, grade and promotion tiles.
#include <cmath>
#include <cstdio>
#include <string>

#include "level/level_container.h"
#include "level_road/completion_support.h"
#include "level_road/level_road_part.h"
#include "level_road/unlock_lists.h"
#include "menus/menus_part.h"
#include "platform/services/services.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/loop/event_loop.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level_road {

namespace {

using Key = shell::saved::Key;
using Family = shell::saved::Family;

// The level flags of the completion map that earn an achievement: Game<level>
// earns achievement k.
struct LevelAchievement {
  // The level whose Game flag is looked up in the completion map.
  std::int32_t level;
  int achievement;
};
// shared_object walks the whole table at each completion, not just the row of the current level.
// An achievement that is still open for an earlier completed level is therefore granted too.
constexpr LevelAchievement kLevelAchievements[] = {{1, 1}, {5, 2}, {15, 3}, {50, 11}, {75, 12}, {95, 13}};

// Completed chapters: chapcntt1 (levels 1-10) from 10 earns achievement 4,
// chapcntt2 (levels 11-30) from 20 achievement 5.
constexpr int kChapter1Achievement = 4;
constexpr int kChapter2Achievement = 5;
// First clears: under 720 s earns achievement 14; under 1200 s counts in
// tcntt, and five of them earn achievement 15.
constexpr std::int32_t kFastClearBelow = 720;
constexpr std::int32_t kQuickClearBelow = 1200;
constexpr std::int32_t kQuickClearsFor15 = 5;
constexpr int kFastClearAchievement = 14;
constexpr int kQuickClearsAchievement = 15;
// The promotion tiles' counters wrap to 1 when they reach these.
constexpr std::uint32_t kPromo1Wrap = 13;
constexpr std::uint32_t kPromo2Wrap = 11;
// The grade of StarArray1 that a later completion no longer overwrites.
constexpr double kKeptGrade = 5;

// Pads without cutting: 7 becomes "07" and 120 stays "120".
std::string twoDigits(std::int32_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// The cast gives null for a missing object as well as for one that is no text field, so callers
// can pass a lookup result unchecked.
void showText(const std::shared_ptr<rt::DisplayObject>& object, const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(object)) field->setText(text);
}

}  // namespace

// Both limits are inclusive: a time equal to one still earns the better grade. The result is never
// below 1.
int LevelRoadPart::panelGrade(std::int32_t seconds) {
  if (seconds <= kThreeStarsUpTo) return 3;
  if (seconds <= kTwoStarsUpTo) return 2;
  return 1;
}

// Hours, minutes and seconds, each padded to two digits: 3725 s gives 1, 62 % 60 = 2 and 5, so
// "01:02:05". Hours are not wrapped at 24. The text for zero or less has spaces around its colons,
// unlike the others.
std::string LevelRoadPart::timeText(std::int32_t t) {
  if (t <= 0) return "00 : 00 : 00";
  return twoDigits(t / 3600) + ":" + twoDigits((t / 60) % 60) + ":" + twoDigits(t % 60);
}

// Turns the raw score into the shown one after rounding. Grade 2 shows 5345 for anything under
// 5000 and the score itself from there on. Grades 3 to 5 add 6723, so 4100 shows as 10823. Other
// grades add 4339, so 1000 shows as 5339.
double LevelRoadPart::displayedScore(double score, double containerGrade) {
  const double rounded = std::round(score);
  if (containerGrade == 2) return rounded < 5000 ? 5345 : rounded;
  if (containerGrade == 3 || containerGrade == 4 || containerGrade == 5) return rounded + 6723;
  return rounded + 4339;
}

// The first range that ends at or after the level is taken, so the ranges must stay in ascending
// order. With the second chapter at 11 to 30, level 14 gives 14 - 10 = 4. A level beyond the last
// range is counted on from the last chapter's start.
int LevelRoadPart::numberInChapter(std::int32_t level) {
  for (const ChapterRange& chapter : kChapterRanges)
    if (level <= chapter.last) return level - (chapter.first - 1);
  return level - (kChapterRanges[kChapters - 1].first - 1);
}

// A missing shared object, a missing map and a missing key all read as false, so callers need no
// test of their own.
bool LevelRoadPart::completionFlag(const std::string& key) {
  const shell::GameShell& g = shell();
  const rt::ObjectRef map = g.sharedobj ? g.sharedobj->getObject("data") : nullptr;
  return map && map->getBool(key).value_or(false);
}

// keepCompletionMap has to come first: the write after it follows sharedobj and its "data" object
// without a test and so relies on both being there.
void LevelRoadPart::setCompletionFlag(const std::string& key) {
  shell::GameShell& g = shell();
  g.keepCompletionMap();
  g.sharedobj->getObject("data")->set(key, rt::Value(true));
}

// Both ends are included, and a range with first above last gives 0.
std::int32_t LevelRoadPart::completedAmong(int first, int last) {
  std::int32_t count = 0;
  for (int n = first; n <= last; ++n)
    if (completionFlag(gameFlag(n))) ++count;
  return count;
}

// Looks for the panel in three places and takes the first hit: the container's own field, the clip
// of that name under "gamecontainer", then the holder on the level timeline. The result is null
// when no level is loaded, which callers must expect.
std::shared_ptr<rt::MovieClip> LevelRoadPart::congPanel() {
  level::LevelContainer* container = levelLoaded() ? loadedContainer() : nullptr;
  if (!container) return nullptr;
  if (container->mcGameCong) return container->mcGameCong;
  const auto root = rt::partOf(shell().MainRefMc, "gamecontainer");
  if (auto named = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(root, "mcGameCong"))) return named;
  // The panel's holder on the level timeline: the panel is its last clip.
  auto holder = rt::pathAs<rt::Container>(container->gameMc, "congUI");
  // A missing holder starts the index at -1, so the loop is skipped. Children that are not movie
  // clips are passed over on the way down.
  for (int i = holder ? holder->numChildren() - 1 : -1; i >= 0; --i)
    if (auto panel = std::dynamic_pointer_cast<rt::MovieClip>(holder->getChildAt(i))) return panel;
  return nullptr;
}

// Runs the numbered steps in a fixed order, as later ones read what earlier ones wrote. The level
// recorded is the shell's current one, ssst; the level passed in serves just to log a mismatch,
// and the second argument is not used.
void LevelRoadPart::shared_object(std::int32_t level, std::int32_t) {
  shell::GameShell& g = shell();
  const std::int32_t n = g.ssst;
  if (level != n)
    rt::log::warn("the completion of level " + std::to_string(level) + " is recorded for the current level " +
                  std::to_string(n));
  level::LevelContainer* container = levelLoaded() ? loadedContainer() : nullptr;
  const std::shared_ptr<rt::MovieClip> panel = congPanel();
  // 1.
  if (!g.DeleteCheckArray) g.DeleteCheckArray = rt::makeList();
  // Pushed without a test for duplicates, so replaying a level lists it again.
  g.DeleteCheckArray->push(rt::Value(n));
  g.keep<Key::DeleteCheckArray>();
  if (g.completed_levels_delete) g.DeleteFileCheck(n);
  // 2.
  g.members().set(gameFlag(n), rt::Value(rt::makeObject()));
  g.keep(Family::Game, n);
  // 3.
  if (container && container->sharedobj) container->sharedobj->data = nullptr;
  // 4.
  setCompletionFlag(gameFlag(n));
  // 5.
  for (const LevelAchievement& pair : kLevelAchievements)
    if (completionFlag(gameFlag(pair.level))) earnAchievement(g, pair.achievement);
  // 6.
  if (!g.levelComplete) nextstop = true;
  // 7.
  g.LearderValue = completedAmong(1, kChapterRanges[kChapters - 1].last);
  // This total already includes the current level, because step 4 set its flag before the count
  // was made.
  g.keep<Key::LearderValue>();
  // 8.
  UseCoinCount = entryOf(g.SpentCount, n).toInt();
  // The spending counts are copied into members here because step 12 sets the list entries to
  // zero; the events of step 9 and the test of step 10 work from the copies.
  UseSilverCoinCount = entryOf(g.Silvercoincollectcount, n).toInt();
  UseSilverKeyCount = entryOf(g.Silverkeycollectcount, n).toInt();
  // 9.
  const std::string number = std::to_string(n);
  g.log_LEVEL_EVENT("Level " + number + " Coins Spent " + std::to_string(UseCoinCount), n);
  g.logSpendCoinsEvent(std::to_string(UseCoinCount), number);
  g.logSpendSilverCoinsKeyEvent(std::to_string(UseSilverCoinCount), std::to_string(UseSilverKeyCount), number);
  // 10.
  const bool rewardedBefore = completionFlag(rewardFlag(n));
  // The reward flag decides what counts as a first clear. Game<n> cannot serve here, as step 4 has
  // just set it. Until Rew<n> is set, completing the level again without spending coins raises
  // cntt again.
  if (UseCoinCount == 0 && !rewardedBefore) {
    g.cntt += 1;
    g.keep<Key::cntt>();
  }
  // 11.
  g.chapcntt1 = completedAmong(kChapterRanges[0].first, kChapterRanges[0].last);
  g.chapcntt2 = completedAmong(kChapterRanges[1].first, kChapterRanges[1].last);
  g.keep<Key::chapcntt1>();
  g.keep<Key::chapcntt2>();
  if (g.chapcntt1 >= ChapterTable::levels(1)) earnAchievement(g, kChapter1Achievement);
  if (g.chapcntt2 >= ChapterTable::levels(2)) earnAchievement(g, kChapter2Achievement);
  // 12.
  setEntry(g.SpentCount, n, rt::Value(std::int32_t{0}));
  setEntry(g.Silvercoincollectcount, n, rt::Value(std::int32_t{0}));
  setEntry(g.Silverkeycollectcount, n, rt::Value(std::int32_t{0}));
  g.keep<Key::SpentCount>();
  g.keep<Key::Silvercoincollectcount>();
  g.keep<Key::Silverkeycollectcount>();
  // 13.
  nextBtnClick = false;
  g.LastEntryLevel = n + 1;
  g.keep<Key::LastEntryLevel>();
  addOnce(g.LevelOpenedArr, n + 1);
  addOnce(g.RarrWaitingRemove, n + 1);
  g.keep<Key::LevelOpenedArr>();
  g.keep<Key::RarrWaitingRemove>();
  // 14.
  g.log_LEVEL_EVENT("Level " + number + " Completed", n);
  // 15.
  if (panel) panel->gotoAndStop(1);
  rt::stopAt(rt::pathOf(panel, "achievementbtn.txt"), g.Language);
  onPress(rt::pathOf(panel, "achievementbtn"), g.handler(&menus::MenusPart::acpopup));
  // 16.
  if (container) g.timeValue = container->progressField("timeCount").value_or(rt::Value(0)).toInt();
  // 17.
  g.Playsound("cpan");
  // 18.
  promouter();
  // 19.
  if (onCong()) {
    // This block needs the level movie to stand on its "cong" label and uses timeValue, which step
    // 16 has just read from the container.
    setEntry(g.PROGRESS_COUNT, n, rt::Value(100.0));
    keepListCopy<Key::PROGRESS_COUNT>(g, g.PROGRESS_COUNT);
    showText(rt::pathOf(panel, "timeText"), timeText(g.timeValue));
    rt::setNumberText(rt::pathOf(panel, "starText"), g.NewTotalHintCount);
    rt::setNumberText(rt::pathOf(panel, "starTextkey"), g.NewTotalKeyCount);
    if (!rewardedBefore) {
      // The two limits overlap and exclude their own value. A first clear in 600 s earns this
      // achievement and also raises tcntt, one in 900 s just raises tcntt, and one in exactly 1200
      // s does neither.
      if (g.timeValue < kFastClearBelow) earnAchievement(g, kFastClearAchievement);
      if (g.timeValue < kQuickClearBelow) {
        g.tcntt += 1;
        g.keep<Key::tcntt>();
      }
      // Tested outside the time check, so it may run again after the fifth quick clear;
      // earnAchievement ignores an achievement that is already earned.
      if (g.tcntt >= kQuickClearsFor15) earnAchievement(g, kQuickClearsAchievement);
    }
  }
  // 20.
  if (n == 1) rt::hide(rt::pathOf(panel, "promo2a.promo2"));
  else onPress(rt::pathOf(panel, "promo2a.promo2"), g.handler(&menus::MenusPart::promotionFun));
  // 21.
  if (container && container->id) {
    // The id is set to 0 after the interval is cleared, so that a later completion does not clear
    // the same id again.
    shell::Environment::current().loop->clearInterval(container->id);
    container->id = 0;
  }
  g.MainStorage();
  // 22.
  g.soundOff();
  congsound();
  // 23.
  g.logLevelEndEvent("Level" + number + " Completed");
  // 24.
  g.MainStorage();
  // 25.
  plat::GameServices& games = shell::Environment::current().services->games();
  if (games.isSupported() && games.isSignedIn()) g.submitScore();
  // 26. (The chain of an earlier completion is not started by the stop.)
  unbindStarChain();
  // unbindStarChain must come before this stop, and congpanstop binds the chain again afterwards,
  // following its own stop on "s1".
  rt::stopAt(rt::pathOf(panel, "star"), "s1");
  // 27.
  g.CheckNetBeforeSave();
  // 28. and 29.
  congpanstop();
  // Comes after promouter, which still needs the earlier starCount, and replaces it with the panel
  // grade that the star steps compare against.
  starcountfun();
  // 30.
  Nxtadd();
  // 31.
  rt::stopAt(rt::pathOf(panel, "achievementbtn.txt"), g.Language);
  // Shown this late so that achievements earned in steps 5, 11 and 19 already light the badge.
  rt::show(rt::pathOf(panel, "achievementbtn.exm"), g.Achievementexm);
  // 32.
  rt::show(rt::pathOf(panel, "promo1a"), n != 1);
  // 33.
  rt::stopAt(rt::pathOf(panel, "promo1a.promo1"), static_cast<int>(g.fpromo1));
  // Raised after the tile has taken its frame, so the new value is for the next completion. At 12
  // the tile shows frame 12, then 13 wraps to 1; fpromo2 in the same way runs from 1 to 10.
  g.fpromo1 += 1;
  if (g.fpromo1 >= kPromo1Wrap) g.fpromo1 = 1;
  g.fpromo2 += 1;
  if (g.fpromo2 >= kPromo2Wrap) g.fpromo2 = 1;
  g.keep<Key::fpromo1>();
  g.keep<Key::fpromo2>();
}

// Overwrites starCount with a grade of 1 to 3 taken from timeValue, so timeValue must be read from
// the container first.
void LevelRoadPart::starcountfun() { shell().starCount = panelGrade(shell().timeValue); }

// Stores the grade and shows the score while starCount still holds its value from before
// starcountfun. Moving the call behind starcountfun would store the panel grade instead.
void LevelRoadPart::promouter() {
  shell::GameShell& g = shell();
  if (onCong()) {
    const std::shared_ptr<rt::MovieClip> panel = congPanel();
    if (panel) panel->gotoAndStop(1);
    // A stored grade of 5 is final, and a completion with levelComplete set stores no grade at
    // all.
    if (entryOf(g.StarArray1, g.ssst).toNumber() != kKeptGrade && !g.levelComplete) {
      setEntry(g.StarArray1, g.ssst, rt::Value(g.starCount), rt::Value());
      keepListCopy<Key::StarArray1>(g, g.StarArray1);
    }
    level::LevelContainer* container = loadedContainer();
    const double score = container ? container->scoreValue : 0;
    // With levelComplete set the panel shows a plain "0" in place of the computed score.
    showText(rt::pathOf(panel, "scorepan.score1"),
            g.levelComplete ? std::string("0") : numberText(displayedScore(score, g.starCount)));
  }
  g.loginPopupTexts();
}

// Sets up the star area, then picks one of three ways. With levelComplete set the prompts are
// shown and no chain is bound. Otherwise the chain is bound, and either rewardcheck is raised for
// a level without its reward, or the level is marked as settled and the buttons are wired.
void LevelRoadPart::congpanstop() {
  shell::GameShell& g = shell();
  const std::shared_ptr<rt::MovieClip> panel = congPanel();
  const std::int32_t n = g.ssst;
  // 1. to 3.
  rt::show(rt::pathOf(panel, "star"), true);
  // Lifts the block that step 6 of shared_object may have set. While nextstop is true, handlers
  // such as Home_btnCong and EmailQmb do not act.
  nextstop = false;
  rt::show(rt::pathOf(panel, "dtxt"), true);
  rt::show(rt::pathOf(panel, "lnum"), true);
  showText(rt::pathOf(panel, "lnum.txt"), std::to_string(numberInChapter(n)));
  rt::stopAt(rt::pathOf(panel, "star"), "s1");
  rt::show(rt::pathOf(panel, "wingsdepth.startdepth.f3"), true);
  // 4. to 6.
  if (g.levelComplete) {
    congpanelvisible();
    return;
  }
  starnewfun();
  // Level 95 fails the first test and goes straight to settled, as does any level whose reward was
  // granted before.
  if (n < kLastLevel && !completionFlag(rewardFlag(n))) {
    rewardcheck = true;
    return;
  }
  setCompletionFlag(settledFlag(n));
  Nxtadd();
}

// Adds one hint and notes the level it came from. Neither step tests for a level already listed,
// so the caller must call this once per hint.
void LevelRoadPart::saveHintCount(std::int32_t n) {
  shell::GameShell& g = shell();
  g.NewTotalHintCount += 1;
  g.keep<Key::NewTotalHintCount>();
  if (!g.StarTaken) g.StarTaken = rt::makeList();
  g.StarTaken->push(rt::Value(n));
  keepListCopy<Key::StarTaken>(g, g.StarTaken);
  g.MainStorage();
}

}  // namespace level_road

// Level 1's hint script, one table per list: from a game where every step
// is done, the counters of a case are lowered and the list's acting rung
// and its hint are checked; then the ends that show nothing, and the named
// tests of the views (the first visible slot, the dials, the keypads, the
// tray).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "level/hints/hint_script.h"
#include "levels/level1/rgamecontainer1.h"

namespace {

using level::HintAction;
using level::HintTest;
using namespace level::hints;

// Checks, table by table, which hint the level's script picks for a given state of play. A case's
// counter string is applied over a finished game by playedThrough, choose builds the view and asks
// level::chooseHint, and describe turns the expected and the returned action into text to compare.
// The sweep test walks kLists, which ties each case table to its label and view kind. The later
// tests cover what the tables leave out: views with no hint, hints that ignore the counters, and
// the visible items of a close-up. Each choose call starts from its own Progress, so cases share
// no state and may run in any order.
struct Case {
  // Pairs are separated by spaces, with none around the '='. An empty string leaves the finished
  // game as it is, so such a case expects the hint that remains when all steps are done.
  const char* counters;  // "name=value ..." lowered from the done game
  // The number chooseHint must report, counted from 1 within one list. It is checked beside the
  // hint because different rungs can give the same hint: in "main1" rungs 8 and 13 both expect
  // pointer(1).
  int rung;
  HintAction hint;
  // Two cases may share their counters and differ only here. In "a6", puzzle6=1 gives rung 6 when
  // DialsRight holds and rung 7 when it does not.
  HintTest test = HintTest::None;  // the one named test that holds
};

// A game with every step done (the branch "no" taken) and the counters set.
void playedThrough(level1::Progress& p, const std::string& counters) {
  // Each restored integer counter is raised to its own maximum, but to no more than 9: a maximum
  // of 4 gives 4, one of 20 gives 9. Rows of another type, or not restored, keep the value a new
  // Progress has. Starting from the finished state keeps the earlier rungs of a list quiet, so a
  // case needs to name only the counters that wake its own rung.
  for (const level::ProgressRow& row : level1::Progress::rows())
    if (row.type == level::ProgressType::Int && row.restored) p.set(row.name, rt::Value(std::min(9, row.most)));
  // Reading with >> splits at whitespace, so "puzzle52b=1 puzzle3=0" gives two items, applied from
  // left to right. If a counter were named twice, the last value would stay. These values go in
  // after the loop above, which would otherwise overwrite them.
  std::istringstream in(counters);
  std::string item;
  while (in >> item) {
    const auto eq = item.find('=');
    // Stops at an item without '='. Otherwise eq + 1 would wrap round to 0 and the whole item,
    // name included, would go to std::stoi, which throws on text such as "puzzle9". ASSERT_NE
    // returns from the function it stands in, which is why this helper returns void.
    ASSERT_NE(eq, std::string::npos) << item;
    // For "puzzle11a=0" the name is "puzzle11a" and the value 0. A false result from set fails the
    // test with the item's text, so a counter name that Progress refuses is reported and does not
    // leave the case silently testing the finished game.
    ASSERT_TRUE(p.set(item.substr(0, eq), rt::Value(std::stoi(item.substr(eq + 1))))) << item;
  }
}

// Runs one lookup from start to end and returns the chosen rung with its action, or an empty
// optional when the list shows nothing. By default no named test but None holds and no items are
// visible, which is enough for the lists driven by counters alone.
std::optional<level::HintChoice> choose(const char* label, bool closeUp, const std::string& counters,
                                        HintTest holding = HintTest::None, std::vector<std::int32_t> items = {}) {
  level1::Progress p;
  // Must come before chooseHint, which reads these counters. A failed assertion in the helper
  // leaves only the helper: the lookup below still runs on the counters set so far, but the test
  // is already marked as failed.
  playedThrough(p, counters);
  level::HintView view;
  view.label = label;
  view.closeUp = closeUp;
  // The vector was taken by value, so moving it empties only this function's copy and a caller's
  // table row keeps its items. Their order matters, since close-up "a6" answers with the first
  // item that fits.
  view.visibleItems = std::move(items);
  // Stands in for the state of the dials, keypads and tray: it answers true for the one chosen
  // test and false for the others. The value is captured by copy, so the callback does not depend
  // on the parameter's lifetime.
  view.holds = [holding](HintTest t) { return t == holding; };
  return level::chooseHint(level1::hintScriptRows(), view, p);
}

// Flattens an action to one line, so that a failed comparison prints both hints in readable form.
// Only what is written here is compared: two actions that differ in some other field would count
// as equal, so a new field that matters has to be added to this text.
std::string describe(const HintAction& a) {
  // The scene goes in as text, so equal names match even when their pointers differ. A null scene
  // becomes "-", because appending a null character pointer to a std::string is undefined.
  return std::to_string(static_cast<int>(a.kind)) + " frame " + std::to_string(a.frame) + " item " +
         std::to_string(a.item) + " scene " + (a.scene ? a.scene : "-") + " price " + std::to_string(a.priceId());
}

// "zoom51"
const Case kZoom51Cases[] = {
    {"", 1, card(14, 20067)},
};
// "zoom52"
const Case kZoom52Cases[] = {
    {"", 1, card(16, 20068)},
};
// "zoom53"
const Case kZoom53Cases[] = {
    {"", 1, card(18, 20069)},
};
// "zoom54"
const Case kZoom54Cases[] = {
    {"", 1, card(20, 20070)},
};
// "zoom3"
const Case kZoom3Cases[] = {
    {"puzzle61=0", 1, glow(61, "zoom3")},
    {"puzzle62=0", 2, glow(62, "zoom3")},
    {"puzzle63=0", 3, glow(63, "zoom3")},
    {"puzzle64=0", 4, glow(64, "zoom3")},
    {"puzzle65=0", 5, glow(65, "zoom3")},
    {"puzzle66=0", 6, glow(66, "zoom3")},
    {"puzzle67=0", 7, glow(67, "zoom3")},
    {"puzzle68=0", 8, glow(68, "zoom3")},
    {"", 9, glow(69, "zoom3")},
};
// "zoom5"
const Case kZoom5Cases[] = {
    {"puzzle41=0", 1, glow(41, "zoom5")},
    {"puzzle42=0", 2, glow(42, "zoom5")},
    {"puzzle43=0", 3, glow(43, "zoom5")},
    {"puzzle44=0", 4, glow(44, "zoom5")},
    {"puzzle45=0", 5, glow(45, "zoom5")},
    {"puzzle46=0", 6, glow(46, "zoom5")},
    {"puzzle47=0", 7, glow(47, "zoom5")},
    {"puzzle48=0", 8, glow(48, "zoom5")},
    {"puzzle49=0", 9, glow(49, "zoom5")},
    {"puzzle50=0", 10, glow(50, "zoom5")},
    {"puzzle51=0", 11, glow(51, "zoom5")},
    {"puzzle52=0", 12, glow(52, "zoom5")},
};
// "main1"
const Case kMain1Cases[] = {
    {"puzzle1=0", 1, glow(1, "main1")},
    {"puzzle2=0", 2, glow(2, "main1")},
    {"ipuzzle1=1", 3, open(1)},
    {"puzzle5=1", 4, glow(5, "main1")},
    {"puzzle6=1", 5, glow(6, "main1")},
    {"puzzle7=1", 6, glow(7, "main1")},
    {"HidPuzvar=1", 7, glow(51, "main1")},
    {"puzzle13=0", 8, pointer(1)},
    {"puzzle52b=1 puzzle3=0", 9, glow(3, "main1")},
    {"puzzle52b=1 puzzle4=1", 10, glow(4, "main1")},
    {"puzzle8=1", 11, glow(8, "main1")},
    {"puzzle52b=1 puzzle10=0", 12, glow(10, "main1")},
    {"puzzle52b=1 puzzle23=1", 13, pointer(1)},
    {"puzzle52b=1 puzzle9=0", 14, glow(9, "main1")},
    {"puzzle52b=1 puzzle10=1", 15, glow(10, "main1")},
    {"puzzle52b=1 puzzle9=3", 16, glow(9, "main1")},
    {"puzzle11a=0", 17, pointer(1)},
    {"ipuzzle6=0", 18, open(9)},
    {"puzzle18=0", 19, pointer(1)},
    {"ipuzzle2=1", 20, open(16)},
    {"puzzle52=0", 21, pointer(1)},
    {"puzzle15a=0", 22, pointer(1)},
    {"ipuzzle7=1", 23, open(8)},
    {"ipuzzle5=4", 24, open(13)},
    {"ipuzzle3=2", 25, open(23)},
    {"puzzle22a=0", 26, pointer(1)},
    {"ipuzzle4=1", 27, open(24)},
    {"puzzle33=0", 28, pointer(1)},
    {"puzzle7=3", 29, glow(7, "main1")},
    {"", 30, pointer(1)},
};
// "main2"
const Case kMain2Cases[] = {
    {"HidPuzvar=1", 1, pointer(2)},
    {"puzzle12=3", 2, glow(12, "main2")},
    {"puzzle13=0", 3, glow(13, "main2")},
    {"puzzle51=0", 4, glow(52, "main2")},
    {"puzzle11=0", 5, glow(11, "main2")},
    {"puzzle14=0", 6, glow(14, "main2")},
    {"puzzle15=1", 7, glow(15, "main2")},
    {"puzzle16=0", 8, glow(16, "main2")},
    {"puzzle52=0", 9, pointer(3)},
    {"puzzle52b=1 puzzle9=3", 10, pointer(2)},
    {"ipuzzle6=0", 11, open(9)},
    {"puzzle18=0", 12, pointer(3)},
    {"ipuzzle2=1", 13, open(16)},
    {"ipuzzle7=1", 14, open(8)},
    {"ipuzzle5=4", 15, open(13)},
    {"ipuzzle3=2", 16, open(23)},
    {"puzzle22a=0", 17, pointer(3)},
    {"ipuzzle4=1", 18, open(24)},
    {"puzzle8=1", 19, pointer(2)},
    {"puzzle31=0", 20, path(6, 11)},
    {"puzzle21=0", 21, pointer(3)},
    {"puzzle32=0", 22, path(19, 12)},
    {"puzzle32a=0", 23, path(12, 12, 1034)},
    {"puzzle22=1", 24, pointer(3)},
    {"puzzle32b=0", 25, path(20, 12, 1035)},
    {"puzzle32=2", 26, path(25, 12, 1036)},
    {"puzzle33=0", 27, path(14, 13, 1036)},
    {"puzzle7=3", 28, pointer(2)},
    {"puzzle33=1", 29, path(26, 13, 1037)},
    {"puzzle20=0", 30, pointer(3)},
    {"puzzle17=1", 31, glow(17, "main2")},
    {"", 32, pointer(3)},
};
// "main3"
const Case kMain3Cases[] = {
    {"puzzle52=0", 1, glow(53, "main3")},
    {"puzzle20=0", 2, glow(20, "main3")},
    {"puzzle52b=1 puzzle19=0", 3, glow(19, "main3")},
    {"puzzle52b=1 puzzle23=1", 4, glow(23, "main3")},
    {"puzzle52b=1 puzzle9=3", 5, pointer(4)},
    {"puzzle52b=1 puzzle18=0", 6, glow(18, "main3")},
    {"puzzle52b=1 puzzle21=0", 7, glow(21, "main3")},
    {"puzzle52b=1 puzzle22=1", 8, glow(22, "main3")},
    {"puzzle52b=1 puzzle11a=0", 9, pointer(4)},
    {"puzzle52b=1 ipuzzle6=0", 10, open(9)},
    {"puzzle52b=1 puzzle24=1", 11, glow(24, "main3")},
    {"puzzle52b=1 ipuzzle2=1", 12, open(16)},
    {"puzzle52b=1 puzzle15a=0", 13, pointer(4)},
    {"puzzle52b=1 ipuzzle7=1", 14, open(8)},
    {"puzzle52b=1 ipuzzle5=4", 15, open(13)},
    {"puzzle52b=1 ipuzzle3=2", 16, open(23)},
    {"puzzle52b=1 puzzle11b=0", 17, pointer(4)},
    {"puzzle52b=1 ipuzzle4=1", 18, open(24)},
    {"puzzle52b=0 puzzle18=0", 19, glow(18, "main3")},
    {"puzzle52b=0 puzzle21=0", 20, glow(21, "main3")},
    {"puzzle52b=0 puzzle22=1", 21, glow(22, "main3")},
    {"puzzle52b=0 puzzle11a=0", 22, pointer(4)},
    {"puzzle52b=0 ipuzzle6=0", 23, open(9)},
    {"puzzle52b=0 puzzle24=1", 24, glow(24, "main3")},
    {"puzzle52b=0 ipuzzle2=1", 25, open(16)},
    {"puzzle52b=0 puzzle15a=0", 26, pointer(4)},
    {"puzzle52b=0 ipuzzle7=1", 27, open(8)},
    {"puzzle52b=0 ipuzzle5=4", 28, open(13)},
    {"puzzle52b=0 ipuzzle3=2", 29, open(23)},
    {"puzzle52b=0 puzzle11b=0", 30, pointer(4)},
    {"puzzle52b=0 ipuzzle4=1", 31, open(24)},
    {"", 32, pointer(4)},
};
// "a1"
const Case kA1Cases[] = {
    {"puzzle1=0", 1, pointer(11)},
    {"", 2, back()},
};
// "a2"
const Case kA2Cases[] = {
    {"puzzle2=0", 1, pointer(12)},
    {"", 2, back()},
};
// "a3"
const Case kA3Cases[] = {
    {"puzzle3=0", 1, pointer(13)},
    {"", 2, back()},
};
// "a4"
const Case kA4Cases[] = {
    {"puzzle4=1", 1, pointer(14)},
    {"", 2, back()},
};
// "a16"
const Case kA16Cases[] = {
    {"puzzle16=0", 1, pointer(32)},
    {"", 2, back()},
};
// "a18"
const Case kA18Cases[] = {
    {"puzzle18=0", 1, pointer(33)},
    {"", 2, back()},
};
// "a19"
const Case kA19Cases[] = {
    {"puzzle19=0", 1, pointer(34)},
    {"", 2, back()},
};
// "a20"
const Case kA20Cases[] = {
    {"puzzle20=0", 1, pointer(35)},
    {"", 2, back()},
};
// "a21"
const Case kA21Cases[] = {
    {"puzzle21=0", 1, pointer(36)},
    {"", 2, back()},
};
// "a14"
const Case kA14Cases[] = {
    {"", 1, glow(15, "main2")},
};
// "a5"
const Case kA5Cases[] = {
    {"puzzle1=0", 1, glow(1, "main1")},
    {"ipuzzle1=1", 2, open(1)},
    {"puzzle5=0", 3, path(7, 14)},
    {"puzzle5=1", 4, pointer(15)},
    {"", 5, back()},
};
// "a6"
const Case kA6Cases[] = {
    {"puzzle6=0 puzzle1=0", 2, glow(1, "main1")},
    {"puzzle6=0 puzzle2=0", 3, glow(2, "main1")},
    {"puzzle6=0 ipuzzle1=1", 4, open(1)},
    {"puzzle6=0 puzzle5=1", 5, glow(5, "main1")},
    {"puzzle6=1", 6, pointer(93), HintTest::DialsRight},
    {"puzzle6=1", 7, card(1, 901)},
    {"", 8, back()},
};
// "a7"
const Case kA7Cases[] = {
    {"puzzle1=0", 1, glow(1, "main1")},
    {"puzzle2=0", 2, glow(2, "main1")},
    {"ipuzzle1=1", 3, open(1)},
    {"puzzle5=1", 4, glow(5, "main1")},
    {"puzzle6=1", 5, glow(6, "main1")},
    {"puzzle7=0", 6, pointer(16)},
    {"puzzle7=1", 7, path(26, 16)},
    {"HidPuzvar=1", 8, glow(51, "main1")},
    {"puzzle7=2", 9, pointer(17)},
    {"puzzle7=3", 10, pointer(18)},
    {"", 11, back()},
};
// "a8"
const Case kA8Cases[] = {
    {"puzzle8=0", 1, pointer(19)},
    {"puzzle8=1", 2, pointer(20)},
    {"", 3, back()},
};
// "a9"
const Case kA9Cases[] = {
    {"puzzle19=0", 1, glow(19, "main3")},
    {"puzzle23=1", 2, glow(23, "main3")},
    {"puzzle9=0", 3, path(22, 17)},
    {"puzzle3=0", 4, glow(3, "main1")},
    {"puzzle10=1", 5, glow(10, "main1")},
    {"puzzle4=1", 6, glow(4, "main1")},
    {"puzzle9=2", 7, path(4, 17, 1056)},
    {"puzzle9=3", 8, path(27, 17, 1056)},
    {"", 9, back()},
};
// "a10"
const Case kA10Cases[] = {
    {"puzzle3=0", 1, glow(3, "main1")},
    {"puzzle10=0", 2, path(3, 18)},
    {"puzzle19=0", 3, glow(19, "main3")},
    {"puzzle23=1", 4, glow(23, "main3")},
    {"puzzle9=0", 5, glow(9, "main1")},
    {"puzzle10=1", 6, pointer(21)},
    {"", 7, back()},
};
// "a11"
const Case kA11Cases[] = {
    {"puzzle11a=0", 1, pointer(23)},
    {"puzzle11=0", 2, pointer(22)},
    {"puzzle11b=0", 3, pointer(24)},
    {"puzzle11c=0", 4, pointer(25)},
    {"", 5, back()},
};
// "a12"
const Case kA12Cases[] = {
    {"HidPuzvar=1", 1, glow(51, "main1")},
    {"puzzle12=0", 2, path(10, 19)},
    {"puzzle12=2", 3, pointer(26)},
    {"puzzle12=3", 4, pointer(27)},
    {"", 5, back()},
};
// "a13"
const Case kA13Cases[] = {
    {"HidPuzvar=1", 1, glow(51, "main1")},
    {"puzzle12=3", 2, glow(12, "main2")},
    {"puzzle13=0", 3, path(11, 20)},
    {"", 4, pointer(28)},
};
// "a15"
const Case kA15Cases[] = {
    {"puzzle14=0", 1, glow(14, "main2")},
    {"puzzle15=0", 2, card(2, 902)},
    {"puzzle15=1", 3, pointer(29)},
    {"puzzle15a=0", 4, pointer(30)},
    {"puzzle15b=0", 5, pointer(31)},
    {"", 6, back()},
};
// "a17"
const Case kA17Cases[] = {
    {"puzzle20=0", 1, glow(20, "main3")},
    {"puzzle17=0", 2, path(18, 21)},
    {"puzzle16a=0", 3, glow(16, "main2")},
    {"puzzle17=1", 4, path(15, 21, 1090)},
    {"", 5, back()},
};
// "a22"
const Case kA22Cases[] = {
    {"puzzle22=0", 1, pointer(37)},
    {"puzzle22a=0", 2, pointer(38)},
    {"", 3, back()},
};
// "a23"
const Case kA23Cases[] = {
    {"puzzle19=0", 1, glow(19, "main3")},
    {"puzzle23=0", 2, path(17, 22)},
    {"puzzle23=1", 3, pointer(40)},
    {"", 4, back()},
};
// "a24"
const Case kA24Cases[] = {
    {"puzzle11a=0", 1, glow(11, "main2")},
    {"ipuzzle6=0", 2, open(9)},
    {"puzzle24=0", 3, card(3, 903)},
    {"puzzle24=1", 4, pointer(41)},
    {"", 5, back()},
};
// "iner1"
const Case kIner1Cases[] = {
    {"ipuzzle1=0", 1, pointer(42)},
    {"ipuzzle1=1", 2, pointer(43)},
    {"ipuzzle1a=0", 3, pointer(44)},
    {"", 4, pointer(90)},
};
// "iner2"
const Case kIner2Cases[] = {
    {"puzzle11a=0", 1, glow(11, "main2")},
    {"ipuzzle6=0", 2, open(9)},
    {"puzzle24=1", 3, glow(24, "main3")},
    {"ipuzzle2=0", 4, path(21, 23)},
    {"ipuzzle2=1", 5, pointer(45)},
    {"", 6, pointer(90)},
};
// "iner3"
const Case kIner3Cases[] = {
    {"puzzle52=0", 1, glow(53, "main3")},
    {"ipuzzle3=0", 2, path(27, 24)},
    {"puzzle14=0", 3, glow(14, "main2")},
    {"puzzle15a=0", 4, glow(15, "main2")},
    {"puzzle1=0", 5, glow(1, "main1")},
    {"ipuzzle1a=0", 6, open(1)},
    {"ipuzzle7=1", 7, open(8)},
    {"ipuzzle5=4", 8, open(13)},
    {"ipuzzle3=1", 9, card(4, 904)},
    {"ipuzzle3=2", 10, pointer(46)},
    {"", 11, pointer(90)},
};
// "iner4"
const Case kIner4Cases[] = {
    {"puzzle51=0", 1, glow(52, "main2")},
    {"puzzle11b=0", 2, glow(11, "main2")},
    {"puzzle14=0", 3, glow(14, "main2")},
    {"puzzle15b=0", 4, glow(15, "main2")},
    {"puzzle16b=0", 5, glow(16, "main2")},
    {"puzzle22a=0", 6, glow(22, "main3")},
    {"ipuzzle4=0", 7, bagHand(), HintTest::TrayOut},
    {"ipuzzle4=0", 8, path(0, 41, 801)},
    {"ipuzzle4=1", 9, pointer(47)},
    {"", 10, pointer(90)},
};
// "iner5"
const Case kIner5Cases[] = {
    {"puzzle1=0", 1, glow(1, "main1")},
    {"ipuzzle1a=0", 2, open(1)},
    {"ipuzzle7=0", 3, open(8)},
    {"ipuzzle5=0", 4, card(5, 905)},
    {"ipuzzle5=1", 5, pointer(48)},
    {"ipuzzle7=1", 6, open(8)},
    {"ipuzzle5=2", 7, pointer(91), HintTest::Keypad25Right},
    {"ipuzzle5=2", 8, card(6, 906)},
    {"ipuzzle5=3", 9, pointer(49)},
    {"ipuzzle5=4", 10, pointer(92), HintTest::Keypad26Right},
    {"ipuzzle5=4", 11, card(7, 907)},
    {"puzzle52=0", 12, glow(53, "main3")},
    {"puzzle52b=0 puzzle18=0", 13, glow(18, "main3")},
    {"puzzle52b=0 puzzle11a=0", 14, glow(11, "main2")},
    {"puzzle52b=0 ipuzzle6=0", 15, open(9)},
    {"puzzle52b=0 puzzle24=1", 16, glow(24, "main3")},
    {"puzzle52b=0 ipuzzle2=1", 17, open(16)},
    {"puzzle52b=0 puzzle14=0", 18, glow(14, "main2")},
    {"puzzle52b=0 puzzle15a=0", 19, glow(15, "main2")},
    {"puzzle52b=0 ipuzzle3=2", 20, open(23)},
    {"puzzle52b=0", 21, pointer(90)},
    {"puzzle52b=1 puzzle19=0", 22, glow(19, "main3")},
    {"puzzle52b=1 puzzle23=1", 23, glow(23, "main3")},
    {"puzzle52b=1 puzzle4=1", 24, glow(4, "main1")},
    {"puzzle52b=1 puzzle8=1", 25, glow(8, "main1")},
    {"puzzle52b=1 puzzle10=1", 26, glow(10, "main1")},
    {"puzzle52b=1 puzzle9=3", 27, glow(9, "main1")},
    {"puzzle52b=1 puzzle18=0", 28, glow(18, "main3")},
    {"puzzle52b=1 puzzle21=0", 29, glow(21, "main3")},
    {"puzzle52b=1 puzzle22=1", 30, glow(22, "main3")},
    {"puzzle52b=1 puzzle11a=0", 31, glow(11, "main2")},
    {"puzzle52b=1 ipuzzle6=0", 32, open(9)},
    {"puzzle52b=1 puzzle24=1", 33, glow(24, "main3")},
    {"puzzle52b=1 ipuzzle2=1", 34, open(16)},
    {"puzzle52b=1 ipuzzle3=2", 35, open(23)},
};
// "iner6"
const Case kIner6Cases[] = {
    {"puzzle12=3", 1, glow(12, "main2")},
    {"puzzle13=0", 2, glow(13, "main2")},
    {"puzzle52=0", 3, glow(53, "main3")},
    {"puzzle52b=1 puzzle19=0", 4, glow(19, "main3")},
    {"puzzle52b=1 puzzle23=1", 5, glow(23, "main3")},
    {"puzzle52b=1 puzzle4=1", 6, glow(4, "main1")},
    {"puzzle52b=1 puzzle8=1", 7, glow(8, "main1")},
    {"puzzle52b=1 puzzle10=1", 8, glow(10, "main1")},
    {"puzzle52b=1 puzzle9=3", 9, glow(9, "main1")},
    {"puzzle52b=1 puzzle18=0", 10, glow(18, "main3")},
    {"puzzle52b=1 puzzle21=0", 11, glow(21, "main3")},
    {"puzzle52b=1 puzzle22=1", 12, glow(22, "main3")},
    {"puzzle52b=1 puzzle11a=0", 13, glow(11, "main2")},
    {"", 14, glow(24, "main3")},
};
// "iner7"
const Case kIner7Cases[] = {
    {"puzzle2=0", 1, glow(2, "main1")},
    {"puzzle5=1", 2, glow(5, "main1")},
    {"puzzle6=1", 3, glow(6, "main1")},
    {"puzzle7=1", 4, glow(7, "main1")},
    {"HidPuzvar=1", 5, glow(51, "main1")},
    {"puzzle12=3", 6, glow(12, "main2")},
    {"puzzle13=0", 7, glow(13, "main2")},
    {"puzzle14=0", 8, glow(14, "main2")},
    {"puzzle15a=0", 9, glow(15, "main2")},
    {"ipuzzle5=0", 10, open(13)},
    {"ipuzzle7=1", 11, pointer(50)},
    {"ipuzzle5=4", 12, open(13)},
};

struct ListCases {
  const char* label;
  // Part of the lookup and not just a note: "main1" has a list when this is false, while the same
  // label with true must show nothing.
  bool closeUp;
  // A view of one of the arrays above, not a copy. Those arrays have static storage and so outlive
  // the span; a temporary array would leave it dangling.
  std::span<const Case> cases;
};
// Only tables entered here are run by the sweep test, so a new case array needs its own row with
// the matching label and flag. The numbers in a table may have a gap where counters and a named
// test cannot reach a rung: "a6" starts at 2, because its rung 1 depends on visible items and is
// tested separately below.
const ListCases kLists[] = {
    {"zoom51", false, kZoom51Cases},
    {"zoom52", false, kZoom52Cases},
    {"zoom53", false, kZoom53Cases},
    {"zoom54", false, kZoom54Cases},
    {"zoom3", false, kZoom3Cases},
    {"zoom5", false, kZoom5Cases},
    {"main1", false, kMain1Cases},
    {"main2", false, kMain2Cases},
    {"main3", false, kMain3Cases},
    {"a1", true, kA1Cases},
    {"a2", true, kA2Cases},
    {"a3", true, kA3Cases},
    {"a4", true, kA4Cases},
    {"a16", true, kA16Cases},
    {"a18", true, kA18Cases},
    {"a19", true, kA19Cases},
    {"a20", true, kA20Cases},
    {"a21", true, kA21Cases},
    {"a14", true, kA14Cases},
    {"a5", true, kA5Cases},
    {"a6", true, kA6Cases},
    {"a7", true, kA7Cases},
    {"a8", true, kA8Cases},
    {"a9", true, kA9Cases},
    {"a10", true, kA10Cases},
    {"a11", true, kA11Cases},
    {"a12", true, kA12Cases},
    {"a13", true, kA13Cases},
    {"a15", true, kA15Cases},
    {"a17", true, kA17Cases},
    {"a22", true, kA22Cases},
    {"a23", true, kA23Cases},
    {"a24", true, kA24Cases},
    {"iner1", true, kIner1Cases},
    {"iner2", true, kIner2Cases},
    {"iner3", true, kIner3Cases},
    {"iner4", true, kIner4Cases},
    {"iner5", true, kIner5Cases},
    {"iner6", true, kIner6Cases},
    {"iner7", true, kIner7Cases},
};

TEST(HintScriptTest, EachRungOfEachListGivesItsHint) {
  for (const ListCases& list : kLists)
    for (const Case& c : list.cases) {
      // Adds the label and the counters to each failure message inside this scope. Without it a
      // failure in the nested loops would not tell which row of which table was wrong.
      SCOPED_TRACE(std::string(list.label) + " with " + c.counters);
      // The case's named test goes along, but no visible items. For "iner4" with ipuzzle4=0 the
      // TrayOut case must stop at rung 7 with the bag hand, and the next case, with the same
      // counters and no such test, must fall to rung 8.
      const auto choice = choose(list.label, list.closeUp, c.counters, c.test);
      // An empty result ends the whole test here, since the lines below read through the optional.
      // The two checks that follow are EXPECTs, so a wrong rung or hint is reported and the
      // remaining cases still run.
      ASSERT_TRUE(choice);
      EXPECT_EQ(choice->rung, c.rung);
      EXPECT_EQ(describe(choice->action), describe(c.hint));
    }
}

// The ends with nothing shown: a finished zoom5, iner5 after the "no" route's
// last rung, iner7 after its rung 12, places without a list.
TEST(HintScriptTest, SomePlacesAndFinishedListsShowNothing) {
  // One place to look up, always with the finished game. It needs no expected rung or hint,
  // because the result has to be empty.
  struct End {
    const char* label;
    bool closeUp;
  };
  // The first three have lists whose last rungs still wait for a counter: "iner7" acts at rung 12
  // with ipuzzle5=4 but has nothing left once that counter is at its finished value. This differs
  // from "zoom3", whose rung 9 acts even then. The other entries check that a label without a
  // list, or with the wrong view flag, gives an empty result and not the hint of a neighbouring
  // list.
  for (const End& e : {End{"zoom5", false}, End{"iner5", true}, End{"iner7", true}, End{"zoom1", false},
                       End{"zoom2", false}, End{"zoom6", false}, End{"zoom7", false}, End{"zoom58", false},
                       End{"main1", true}, End{"a25", true}}) {
    SCOPED_TRACE(e.label);
    EXPECT_FALSE(choose(e.label, e.closeUp, ""));
  }
}

// Close-up a14 and the relay's scenes give their hint whatever the counters.
TEST(HintScriptTest, SomePlacesAlwaysGiveTheSameHint) {
  // The second string sets back counters that do change the answer elsewhere: in "a15" puzzle14=0
  // leads to glow(14, "main2") and puzzle15=0 to card(2, 902). Neither may disturb the two places
  // checked here.
  for (const char* counters : {"", "puzzle15=0 puzzle14=0 HidPuzvar=0"}) {
    EXPECT_EQ(describe(choose("a14", true, counters)->action), describe(glow(15, "main2")));
    EXPECT_EQ(describe(choose("zoom52", false, counters)->action), describe(card(16, 20068)));
  }
}

// Close-up 6: the first visible slot holding an item not yet placed, else
// the dials, else the card.
TEST(HintScriptTest, CloseUpSixHintsTheFirstVisibleItemNotYetPlaced) {
  // Like Case, with the visible items added, which the sweep over kLists has no way to pass.
  struct SlotCase {
    const char* counters;
    // Item ids in slot order, the first visible slot first. Reordering them changes the expected
    // hint.
    std::vector<std::int32_t> items;
    HintTest test;
    int rung;
    HintAction hint;
  };
  // In the first row item 7 has no rule of its own here, so the search passes it and stops at 5,
  // before 2. With {2, 5} it stops at 2, but once puzzle6a is 1 it passes 2 and gives 5. With only
  // item 7 visible no slot fits and the list goes on to its later rungs, where puzzle5=1 selects
  // rung 5. In the last row both sockets' counters are 1, so neither item is offered and the card
  // is reached although puzzle6 is still 0.
  const SlotCase cases[] = {
      {"puzzle6=0 puzzle6a=0 puzzle6b=0", {7, 5, 2}, HintTest::None, 1, path(5, 15, 1032)},
      {"puzzle6=0 puzzle6a=0 puzzle6b=0", {2, 5}, HintTest::None, 1, path(2, 15)},
      {"puzzle6=0 puzzle6a=1 puzzle6b=0", {2, 5}, HintTest::None, 1, path(5, 15, 1032)},
      {"puzzle6=0 puzzle6a=0 puzzle6b=0 puzzle5=1", {7}, HintTest::None, 5, glow(5, "main1")},
      {"puzzle6=1", {2, 5}, HintTest::DialsRight, 6, pointer(93)},
      {"puzzle6=1", {2, 5}, HintTest::None, 7, card(1, 901)},
      {"puzzle6=0 puzzle6a=1 puzzle6b=1", {2, 5}, HintTest::None, 7, card(1, 901)},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.counters);
    // The items are copied into the call, so the constant row stays intact. Both the named test
    // and the items are passed, because the dials rung must win even while items 2 and 5 are
    // visible.
    const auto choice = choose("a6", true, c.counters, c.test, c.items);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->rung, c.rung);
    EXPECT_EQ(describe(choice->action), describe(c.hint));
  }
}

// Window iner4's tray step: the bag hand while the tray is out, else the
// charged path 41; the keypads' right codes give their free pointers.
TEST(HintScriptTest, NamedTestsTurnChargedRungsIntoFreePointers) {
  // This line and the next use the same counters and differ only in the tray test, so the change
  // of hint can come from that test alone.
  EXPECT_EQ(describe(choose("iner4", true, "ipuzzle4=0", HintTest::TrayOut)->action), describe(bagHand()));
  EXPECT_EQ(describe(choose("iner4", true, "ipuzzle4=0")->action), describe(path(0, 41, 801)));
  // The keypad test counts only together with its stage of ipuzzle5: 2 goes with Keypad25Right and
  // 4 with Keypad26Right. When the test does not hold, the "iner5" table expects card(6, 906) and
  // card(7, 907) at those same values.
  EXPECT_EQ(describe(choose("iner5", true, "ipuzzle5=2", HintTest::Keypad25Right)->action), describe(pointer(91)));
  EXPECT_EQ(describe(choose("iner5", true, "ipuzzle5=4", HintTest::Keypad26Right)->action), describe(pointer(92)));
}

}  // namespace

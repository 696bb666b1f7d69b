// Level 1's inventory tables: its items (the container items with their
// examine windows), the need-object rules of its close-ups and windows, the
// window stages and spent container items of a collect, and its fixed
// messages, its use table; and the consequences of a collect that belong to its rooms.
#include <limits>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::CounterRange;

// The open upper end for atLeast. As the end of a range is exclusive, a counter at this very value
// would fall outside, which is far beyond the single-digit steps used here.
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

// least <= counter < below; counter < below; counter >= least.
constexpr CounterRange within(level::IntKey k, std::int32_t least, std::int32_t below) { return {k, least, below}; }
// The lower end is the smallest int32, so a counter still at 0 matches: below(puzzle5, 1) holds
// until puzzle5 reaches 1.
constexpr CounterRange below(level::IntKey k, std::int32_t v) { return {k, std::numeric_limits<std::int32_t>::min(), v}; }
// The open top keeps a condition true as its counter moves on: atLeast(ipuzzle4, 2) holds at 2 and
// still at 3.
constexpr CounterRange atLeast(level::IntKey k, std::int32_t v) { return {k, v, kMost}; }

// The numbers jump from 27 to 31, so a row's position does not give its item number. The window
// cannot be worked out from the number either (item 8 has iner7, item 9 has iner6), and its name
// must match the one used in the tables below.
constexpr level::InventoryItem kItems[] = {
    {1, "L1_object_1", "iner1"},  {2, "L1_object_2", nullptr},  {3, "L1_object_3", nullptr},
    {4, "L1_object_4", nullptr},  {5, "L1_object_5", nullptr},  {6, "L1_object_6", nullptr, level::InventoryItem::kNoteWhenHome},
    {7, "L1_object_7", nullptr},  {8, "L1_object_8", "iner7"},  {9, "L1_object_9", "iner6"},
    {10, "L1_object_10", nullptr}, {11, "L1_object_11", nullptr}, {12, "L1_object_12", nullptr},
    {13, "L1_object_13", "iner5"}, {14, "L1_object_14", nullptr}, {15, "L1_object_15", nullptr},
    {16, "L1_object_16", "iner2"}, {17, "L1_object_17", nullptr, level::InventoryItem::kGlowless}, {18, "L1_object_18", nullptr},
    {19, "L1_object_19", nullptr}, {20, "L1_object_20", nullptr}, {21, "L1_object_21", nullptr},
    {22, "L1_object_22", nullptr}, {23, "L1_object_23", "iner3"}, {24, "L1_object_24", "iner4"},
    {25, "L1_object_25", nullptr}, {26, "L1_object_26", nullptr}, {27, "L1_object_27", nullptr},
    {31, "L1_object_31", nullptr},
};

// The last number is not the item the use table takes: a5 has 1 here, while its use rule takes
// item 7. Rows of one place can overlap: with puzzle9 at 2 and puzzle10 at 0, the second and third
// a9 rows both hold, so check the lookup before reordering them. The iner3 and iner5 limits repeat
// the clue gates of the windows' steps (ipuzzle5 at 5, ipuzzle7 at 1 and 2) and have to change
// with them.
constexpr level::NeedObjectRule kNeedObjectRules[] = {
    {"a5", below(key::puzzle5, 1), {}, 1},
    {"a6", below(key::puzzle6, 1), {}, 2},
    {"a7", below(key::puzzle6, 2), {}, 3},
    {"a7", below(key::puzzle7, 2), atLeast(key::puzzle6, 2), 15},
    {"a9", below(key::puzzle9, 1), {}, 15},
    {"a9", below(key::puzzle10, 2), atLeast(key::puzzle9, 1), 22},
    {"a9", within(key::puzzle9, 2, 4), {}, 15},
    {"a10", below(key::puzzle10, 1), {}, 15},
    {"a10", below(key::puzzle9, 1), atLeast(key::puzzle10, 1), 22},
    {"a12", below(key::puzzle12, 1), {}, 9},
    {"a13", below(key::puzzle13, 1), {}, 6},
    {"a15", below(key::puzzle14, 1), {}, 13},
    {"a17", below(key::puzzle17, 1), {}, 15},
    {"a17", within(key::puzzle17, 1, 2), {}, 7},
    {"a23", below(key::puzzle23, 1), {}, 6},
    {"a24", below(key::ipuzzle6, 1), {}, 13},
    {"iner2", below(key::ipuzzle2, 1), {}, 8},
    {"iner3", below(key::ipuzzle3, 1), {}, 15},
    {"iner3", below(key::ipuzzle5, 5), atLeast(key::ipuzzle3, 1), 15},
    {"iner4", below(key::ipuzzle4, 1), {}, 15},
    {"iner5", below(key::ipuzzle7, 1), {}, 13},
    {"iner5", below(key::ipuzzle7, 2), atLeast(key::ipuzzle5, 2), 13},
};

// Each first range is one value wide, and the row's new value lies just past it, so a counter that
// has moved on no longer matches. For iner4, taking item 25 finishes the step at 2;
// within(ipuzzle4, 2, 3) matches only that 2, and the row names 3.
constexpr level::WindowStage kWindowStages[] = {
    {"iner1", within(key::ipuzzle1, 2, 3), atLeast(key::ipuzzle1a, 1), key::ipuzzle1, 3},
    {"iner2", within(key::ipuzzle2, 2, 3), {}, key::ipuzzle2, 3},
    {"iner3", within(key::ipuzzle3, 3, 4), {}, key::ipuzzle3, 4},
    {"iner4", within(key::ipuzzle4, 2, 3), {}, key::ipuzzle4, 3},
    {"iner5", within(key::ipuzzle5, 2, 3), {}, key::ipuzzle5, 3},
    {"iner6", within(key::ipuzzle6, 8, 9), {}, key::ipuzzle6, 9},
    {"iner7", within(key::ipuzzle7, 2, 3), {}, key::ipuzzle7, 3},
};

// These ranges have no upper end, so they still hold after a window stage has raised the counter:
// item 23 matches at ipuzzle3 = 3 and also at 4. Item 1 has a second condition, on ipuzzle1a.
constexpr level::SpentItem kSpentItems[] = {
    {1, atLeast(key::ipuzzle1, 2), atLeast(key::ipuzzle1a, 1)},
    {16, atLeast(key::ipuzzle2, 2), {}},
    {23, atLeast(key::ipuzzle3, 3), {}},
    {24, atLeast(key::ipuzzle4, 2), {}},
};

using level::UseKind;

// The use table: place, target and label, condition, item, counter, value,
// cue, kind (and a paired rule's socket, partner and pair counter).
constexpr level::UseRule kUseRules[] = {
    {nullptr, "iner2", false, "panell.mc", "a1", {}, 21, key::ipuzzle2, 0, nullptr, UseKind::Step},
    {nullptr, "iner3", false, "panell.mc", "a1", {}, 27, key::ipuzzle3, 0, nullptr, UseKind::Step},
    {"main1", "a5", false, "panell.n5.mc5.mc5a", "a1", {}, 7, key::puzzle5, 0, nullptr, UseKind::Step},
    {"main1", "a6", false, "panell.n6.mc6.mc6a", "a1", below(key::puzzle6a, 1), 2, key::puzzle6a, 1, "fix",
     UseKind::Paired, "i1", key::puzzle6b, key::puzzle6, 1},
    {"main1", "a6", false, "panell.n6.mc6.mc6a", "a1", below(key::puzzle6b, 1), 5, key::puzzle6b, 1, "fix",
     UseKind::Paired, "i2", key::puzzle6a, key::puzzle6, 1},
    {"main1", "a7", false, "panell.n7.mc7.mc7a", "a2", atLeast(key::puzzle6, 2), 26, key::puzzle7, 0, nullptr,
     UseKind::Step},
    {"main1", "a9", false, "panell.n9.mc9.mc9a", "a1", {}, 22, key::puzzle9, 0, nullptr, UseKind::Step},
    {"main1", "a9", false, "panell.n9.mc9.mc9a", "a3", {}, 4, key::puzzle9, 0, nullptr, UseKind::Step},
    {"main1", "a9", false, "panell.n9.mc9.mc9a", "a4", {}, 27, key::puzzle9, 0, nullptr, UseKind::Step},
    {"main1", "a10", false, "panell.n10.mc10.mc10a", "a1", {}, 3, key::puzzle10, 0, nullptr, UseKind::Step},
    {"main2", nullptr, true, "light", "a1", below(key::puzzle31, 1), 6, key::puzzle31, 1, "fix", UseKind::Direct},
    {"main2", nullptr, false, "light1", "a1", below(key::puzzle32, 1), 19, key::puzzle32, 1, "fix", UseKind::Direct},
    {"main2", nullptr, false, "light1", "a2", below(key::puzzle32a, 1), 12, key::puzzle32a, 1, "fix", UseKind::Paired,
     "i1", key::puzzle32b, key::puzzle32, 2},
    {"main2", nullptr, false, "light1", "a2", below(key::puzzle32b, 1), 20, key::puzzle32b, 1, "fix", UseKind::Paired,
     "i2", key::puzzle32a, key::puzzle32, 2},
    {"main2", nullptr, false, "light1", "a3", below(key::puzzle32, 3), 25, key::puzzle32, 3, "fix", UseKind::Direct},
    {"main2", nullptr, false, "mat", "a1", below(key::puzzle33, 1), 14, key::puzzle33, 1, "fix", UseKind::Direct},
    {"main2", nullptr, false, "mat", "a2", below(key::puzzle33, 2), 26, key::puzzle33, 2, "fix", UseKind::Direct},
    {"main2", "a12", false, "panell.n12.mc12.mc12a", "a1", {}, 10, key::puzzle12, 0, "fix", UseKind::Step},
    {"main2", "a13", false, "panell.n13.mc13.mc13a", "a1", {}, 11, key::puzzle13, 0, "fix", UseKind::Step},
    {"main2", "a17", false, "panell.n17.mc17.mc17a", "a1", {}, 18, key::puzzle17, 0, nullptr, UseKind::Step},
    {"main2", "a17", false, "panell.n17.mc17.mc17a", "a2", {}, 15, key::puzzle17, 0, nullptr, UseKind::Step},
    {"main3", "a23", false, "panell.n23.mc23.mc23a", "a1", {}, 17, key::puzzle23, 0, nullptr, UseKind::Step},
};

}  // namespace

// The span views a constant array with static storage, so it stays valid after the return; the
// same goes for the four getters below. Step rows carry the value 0 because the finishing value
// stands in the step: item 27's row for iner3 shares label a1 and counter ipuzzle3 with a step
// done at 1, so a label must be renamed in both. The two rows of a pair each test only their own
// counter, so either item can go in first.
std::span<const level::UseRule> Rgamecontainer1::useRules() const { return kUseRules; }
std::span<const level::InventoryItem> Rgamecontainer1::items() const { return kItems; }
std::span<const level::NeedObjectRule> Rgamecontainer1::needObjectRules() const { return kNeedObjectRules; }
std::span<const level::WindowStage> Rgamecontainer1::windowStages() const { return kWindowStages; }
std::span<const level::SpentItem> Rgamecontainer1::spentItems() const { return kSpentItems; }

// Items 8 and 13 have no row in kSpentItems; steps of iner5 and iner3 take them out with
// visiblefalse instead.
void Rgamecontainer1::inerwindowfun() { removeSpentItems(); }

// The tests read counters and the room, not which item was just taken, so a later collect can also
// set off either consequence while its condition holds. The two are independent, and both can run
// in one call.
void Rgamecontainer1::collectEnded() {
  // Panel 16's item 14 is counted by its own collect's landing (its step
  // sets the counter in memory at once): no other collect counts it, so a
  // game saved while it flew offers it again.
  // Room 3's horse, after item 17.
  if (puzzle19 >= 1 && puzzle19a < 1 && gameMc->currentLabel() == "main3") {
    // Close-up 19, where the item was taken, belongs to this panel; it goes first so that the room
    // is in view while the horse plays.
    rt::hide(partOfLevel("panell"));
    // With puzzle19 at 1 and puzzle19a at 0, this takes the branch that turns input off and plays
    // from a1. Input comes back in horsefun2 at label a2, which also sets puzzle19a to 1, so the
    // test above fails from then on.
    horsefun1();
  }
  // The branch choice, once room 3's item 27 is taken.
  if (ipuzzle1c < 1 && puzzle52 >= 1) showChoicePanel();
}

}  // namespace level1

// Level 1's hint script: one list per scene shown without a close-up (the
// relay's and the two hidden-object scenes, the three rooms) and per label
// of the close-up panel (the close-ups "a1".."a24", the item windows
// "iner1".."iner7"), its rungs in the order of the level's steps, so that
// the first step not yet done gives the hint. The framework walks them
// (level/hints/hint_script.cpp).
//
// Reading aids: glow frames 1-24 mark the hotspots of close-ups 1-24 in
// their rooms, 41-52 the twelve objects of zoom5 and 61-68 the eight of
// zoom3; in main1 glow 51 is the way into zoom3, in main2 glow 52 goes with
// puzzle51, in main3 glow 53 with item 27; glow 69 is zoom3 done. Pointer 1
// is room 1's, 2 and 3 room 2's, 4 room 3's; 11-50 are steps inside
// close-ups and windows, 90 says nothing is left in the window, 91 and 92
// confirm a right code on keypads 25 and 26, 93 panel 6's right dials.
#include <limits>

#include "level/hints/hint_script.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::CounterRange;
using level::HintList;
using level::HintRung;
using level::HintSlotChoice;
using level::HintTest;
using namespace level::hints;

// The range has no lower limit, so an unset or negative counter also counts as not yet done. A
// rung written as below(k, n) thus means "until k reaches n", and raising a counter's last value
// means changing n in every list that waits for it.
constexpr CounterRange below(level::IntKey k, std::int32_t v) { return {k, std::numeric_limits<std::int32_t>::min(), v}; }
// This is the complement of below at the same v. kMain3 and kIner5 use the pair on puzzle52b with
// v = 1 as two exclusive branches: 0 takes the one, 1 or more the other. That works only while the
// upper bound of a range is exclusive.
constexpr CounterRange atLeast(level::IntKey k, std::int32_t v) { return {k, v, std::numeric_limits<std::int32_t>::max()}; }

// Close-up 6's items: the first visible slot holding item 2 (while not yet
// placed) or item 5 (the same) gives that item's hand path.
constexpr HintSlotChoice kA6Items[] = {
    {2, below(key::puzzle6a, 1), path(2, 15)},
    {5, below(key::puzzle6b, 1), path(5, 15, 1032)},
};

// The four relay scenes test no counter: a single rung without conditions gives the same card at
// every request. The card numbers run in step with the scenes, 14, 16, 18, 20 and 20067 to 20070,
// so keep each pair with its own scene.
constexpr HintRung kZoom51[] = {
    {{}, {}, HintTest::None, card(14, 20067)},
};
constexpr HintRung kZoom52[] = {
    {{}, {}, HintTest::None, card(16, 20068)},
};
constexpr HintRung kZoom53[] = {
    {{}, {}, HintTest::None, card(18, 20069)},
};
constexpr HintRung kZoom54[] = {
    {{}, {}, HintTest::None, card(20, 20070)},
};
// The rungs follow the object numbers, not the order of the player's finds. With puzzle61, 62 and
// 64 at 1 and puzzle63 at 0, the hint is glow 63. As the first page lists the lowest numbers, its
// objects are also hinted before those of the second page. Glow 69 has no condition and so must
// stay last.
constexpr HintRung kZoom3[] = {
    {{}, {below(key::puzzle61, 1)}, HintTest::None, glow(61, "zoom3")},
    {{}, {below(key::puzzle62, 1)}, HintTest::None, glow(62, "zoom3")},
    {{}, {below(key::puzzle63, 1)}, HintTest::None, glow(63, "zoom3")},
    {{}, {below(key::puzzle64, 1)}, HintTest::None, glow(64, "zoom3")},
    {{}, {below(key::puzzle65, 1)}, HintTest::None, glow(65, "zoom3")},
    {{}, {below(key::puzzle66, 1)}, HintTest::None, glow(66, "zoom3")},
    {{}, {below(key::puzzle67, 1)}, HintTest::None, glow(67, "zoom3")},
    {{}, {below(key::puzzle68, 1)}, HintTest::None, glow(68, "zoom3")},
    {{}, {}, HintTest::None, glow(69, "zoom3")},
};
// This works as kZoom3 does, for twelve objects. The scene name given to glow matters as much as
// the number: 51 and 52 are objects here, while glow 51 with "main1" is the way into zoom3 and
// glow 52 with "main2" belongs to that room.
constexpr HintRung kZoom5[] = {
    {{}, {below(key::puzzle41, 1)}, HintTest::None, glow(41, "zoom5")},
    {{}, {below(key::puzzle42, 1)}, HintTest::None, glow(42, "zoom5")},
    {{}, {below(key::puzzle43, 1)}, HintTest::None, glow(43, "zoom5")},
    {{}, {below(key::puzzle44, 1)}, HintTest::None, glow(44, "zoom5")},
    {{}, {below(key::puzzle45, 1)}, HintTest::None, glow(45, "zoom5")},
    {{}, {below(key::puzzle46, 1)}, HintTest::None, glow(46, "zoom5")},
    {{}, {below(key::puzzle47, 1)}, HintTest::None, glow(47, "zoom5")},
    {{}, {below(key::puzzle48, 1)}, HintTest::None, glow(48, "zoom5")},
    {{}, {below(key::puzzle49, 1)}, HintTest::None, glow(49, "zoom5")},
    {{}, {below(key::puzzle50, 1)}, HintTest::None, glow(50, "zoom5")},
    {{}, {below(key::puzzle51, 1)}, HintTest::None, glow(51, "zoom5")},
    {{}, {below(key::puzzle52, 1)}, HintTest::None, glow(52, "zoom5")},
};
// Steps that are done in several stages appear more than once, with a rising limit and other steps
// between them. With puzzle52b at 1 and the steps before them done, the hints go from glow 10
// (puzzle10 at 0) to glow 9 (puzzle9 at 0), back to glow 10 (puzzle10 at 1) and again to glow 9
// (puzzle9 at 1 to 3). While puzzle52b is 0 its gated rungs are passed over, so after puzzle13 the
// next candidate is glow 8. Pointer 1 stands for steps done outside this room.
constexpr HintRung kMain1[] = {
    {{}, {below(key::puzzle1, 1)}, HintTest::None, glow(1, "main1")},
    {{}, {below(key::puzzle2, 1)}, HintTest::None, glow(2, "main1")},
    {{}, {below(key::ipuzzle1, 2), below(key::ipuzzle1a, 1)}, HintTest::None, open(1)},
    {{}, {below(key::puzzle5, 2)}, HintTest::None, glow(5, "main1")},
    {{}, {below(key::puzzle6, 2)}, HintTest::None, glow(6, "main1")},
    {{}, {below(key::puzzle7, 2)}, HintTest::None, glow(7, "main1")},
    {{}, {below(key::HidPuzvar, 2)}, HintTest::None, glow(51, "main1")},
    {{}, {below(key::puzzle13, 1)}, HintTest::None, pointer(1)},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle3, 1)}, HintTest::None, glow(3, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle4, 2)}, HintTest::None, glow(4, "main1")},
    {{}, {below(key::puzzle8, 2)}, HintTest::None, glow(8, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle10, 1)}, HintTest::None, glow(10, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle23, 2)}, HintTest::None, pointer(1)},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle9, 1)}, HintTest::None, glow(9, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle10, 2)}, HintTest::None, glow(10, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle9, 4)}, HintTest::None, glow(9, "main1")},
    {{}, {below(key::puzzle11a, 1)}, HintTest::None, pointer(1)},
    {{}, {below(key::ipuzzle6, 1)}, HintTest::None, open(9)},
    {{}, {below(key::puzzle18, 1), below(key::puzzle24, 2)}, HintTest::None, pointer(1)},
    {{}, {below(key::ipuzzle2, 2)}, HintTest::None, open(16)},
    {{}, {below(key::puzzle52, 1)}, HintTest::None, pointer(1)},
    {{}, {below(key::puzzle15a, 1)}, HintTest::None, pointer(1)},
    {{}, {below(key::ipuzzle7, 2)}, HintTest::None, open(8)},
    {{}, {below(key::ipuzzle5, 5)}, HintTest::None, open(13)},
    {{}, {below(key::ipuzzle3, 3)}, HintTest::None, open(23)},
    {{}, {below(key::puzzle22a, 1), below(key::puzzle11b, 1), below(key::puzzle11c, 1), below(key::puzzle15b, 1), below(key::puzzle16b, 1)}, HintTest::None, pointer(1)},
    {{}, {below(key::ipuzzle4, 2)}, HintTest::None, open(24)},
    {{}, {below(key::puzzle33, 1)}, HintTest::None, pointer(1)},
    {{}, {below(key::puzzle7, 4)}, HintTest::None, glow(7, "main1")},
    {{}, {}, HintTest::None, pointer(1)},
};
// Pointer 2 goes with steps whose glow is in main1 (HidPuzvar, puzzle7, 8 and 9), pointer 3 with
// work in main3 such as puzzle18, 20, 21 and 22. The steps puzzle31 to puzzle33 have no close-up
// list, so their hand paths are given straight from the room. Their order is interleaved: puzzle32
// at 0 asks for item 19, then come puzzle32a, puzzle22 and puzzle32b, and only then does puzzle32
// at 1 or 2 ask for item 25.
constexpr HintRung kMain2[] = {
    {{}, {below(key::HidPuzvar, 2)}, HintTest::None, pointer(2)},
    {{}, {below(key::puzzle12, 4)}, HintTest::None, glow(12, "main2")},
    {{}, {below(key::puzzle13, 1)}, HintTest::None, glow(13, "main2")},
    {{}, {below(key::puzzle51, 1)}, HintTest::None, glow(52, "main2")},
    {{}, {below(key::puzzle11, 1), below(key::puzzle11a, 1), below(key::puzzle11b, 1), below(key::puzzle11c, 1)}, HintTest::None, glow(11, "main2")},
    {{}, {below(key::puzzle14, 1)}, HintTest::None, glow(14, "main2")},
    {{}, {below(key::puzzle15, 2), below(key::puzzle15a, 1), below(key::puzzle15b, 1)}, HintTest::None, glow(15, "main2")},
    {{}, {below(key::puzzle16, 1), below(key::puzzle16a, 1), below(key::puzzle16b, 1)}, HintTest::None, glow(16, "main2")},
    {{}, {below(key::puzzle52, 1)}, HintTest::None, pointer(3)},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle9, 4)}, HintTest::None, pointer(2)},
    {{}, {below(key::ipuzzle6, 1)}, HintTest::None, open(9)},
    {{}, {below(key::puzzle18, 1), below(key::puzzle24, 2)}, HintTest::None, pointer(3)},
    {{}, {below(key::ipuzzle2, 2)}, HintTest::None, open(16)},
    {{}, {below(key::ipuzzle7, 2)}, HintTest::None, open(8)},
    {{}, {below(key::ipuzzle5, 5)}, HintTest::None, open(13)},
    {{}, {below(key::ipuzzle3, 3)}, HintTest::None, open(23)},
    {{}, {below(key::puzzle22a, 1), below(key::puzzle11b, 1), below(key::puzzle11c, 1), below(key::puzzle15b, 1), below(key::puzzle16b, 1), below(key::puzzle52, 1)}, HintTest::None, pointer(3)},
    {{}, {below(key::ipuzzle4, 2)}, HintTest::None, open(24)},
    {{}, {below(key::puzzle8, 2)}, HintTest::None, pointer(2)},
    {{}, {below(key::puzzle31, 1)}, HintTest::None, path(6, 11)},
    {{}, {below(key::puzzle21, 1)}, HintTest::None, pointer(3)},
    {{}, {below(key::puzzle32, 1)}, HintTest::None, path(19, 12)},
    {{}, {below(key::puzzle32a, 1)}, HintTest::None, path(12, 12, 1034)},
    {{}, {below(key::puzzle22, 2)}, HintTest::None, pointer(3)},
    {{}, {below(key::puzzle32b, 1)}, HintTest::None, path(20, 12, 1035)},
    {{}, {below(key::puzzle32, 3)}, HintTest::None, path(25, 12, 1036)},
    {{}, {below(key::puzzle33, 1)}, HintTest::None, path(14, 13, 1036)},
    {{}, {below(key::puzzle7, 4)}, HintTest::None, pointer(2)},
    {{}, {below(key::puzzle33, 2)}, HintTest::None, path(26, 13, 1037)},
    {{}, {below(key::puzzle20, 1)}, HintTest::None, pointer(3)},
    {{}, {below(key::puzzle17, 2)}, HintTest::None, glow(17, "main2")},
    {{}, {}, HintTest::None, pointer(3)},
};
// Two ungated rungs come first, then one branch for puzzle52b at 1 or more and one for 0. From
// puzzle18 down to ipuzzle4 both branches hold the same steps in the same order; the first one
// adds puzzle19, 23 and 9 in front. A change to the common part has to be made twice, or the hints
// will differ with puzzle52b. The last rung serves both branches.
constexpr HintRung kMain3[] = {
    {{}, {below(key::puzzle52, 1)}, HintTest::None, glow(53, "main3")},
    {{}, {below(key::puzzle20, 1)}, HintTest::None, glow(20, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle19, 1)}, HintTest::None, glow(19, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle23, 2)}, HintTest::None, glow(23, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle9, 4)}, HintTest::None, pointer(4)},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle18, 1)}, HintTest::None, glow(18, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle21, 1)}, HintTest::None, glow(21, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle22, 2), below(key::puzzle22a, 1)}, HintTest::None, glow(22, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle11a, 1)}, HintTest::None, pointer(4)},
    {atLeast(key::puzzle52b, 1), {below(key::ipuzzle6, 1)}, HintTest::None, open(9)},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle24, 2)}, HintTest::None, glow(24, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::ipuzzle2, 2)}, HintTest::None, open(16)},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle15a, 1)}, HintTest::None, pointer(4)},
    {atLeast(key::puzzle52b, 1), {below(key::ipuzzle7, 2)}, HintTest::None, open(8)},
    {atLeast(key::puzzle52b, 1), {below(key::ipuzzle5, 5)}, HintTest::None, open(13)},
    {atLeast(key::puzzle52b, 1), {below(key::ipuzzle3, 3)}, HintTest::None, open(23)},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle11b, 1), below(key::puzzle11c, 1), below(key::puzzle15b, 1), below(key::puzzle16b, 1), below(key::puzzle51, 1)}, HintTest::None, pointer(4)},
    {atLeast(key::puzzle52b, 1), {below(key::ipuzzle4, 2)}, HintTest::None, open(24)},
    {below(key::puzzle52b, 1), {below(key::puzzle18, 1)}, HintTest::None, glow(18, "main3")},
    {below(key::puzzle52b, 1), {below(key::puzzle21, 1)}, HintTest::None, glow(21, "main3")},
    {below(key::puzzle52b, 1), {below(key::puzzle22, 2), below(key::puzzle22a, 1)}, HintTest::None, glow(22, "main3")},
    {below(key::puzzle52b, 1), {below(key::puzzle11a, 1)}, HintTest::None, pointer(4)},
    {below(key::puzzle52b, 1), {below(key::ipuzzle6, 1)}, HintTest::None, open(9)},
    {below(key::puzzle52b, 1), {below(key::puzzle24, 2)}, HintTest::None, glow(24, "main3")},
    {below(key::puzzle52b, 1), {below(key::ipuzzle2, 2)}, HintTest::None, open(16)},
    {below(key::puzzle52b, 1), {below(key::puzzle15a, 1)}, HintTest::None, pointer(4)},
    {below(key::puzzle52b, 1), {below(key::ipuzzle7, 2)}, HintTest::None, open(8)},
    {below(key::puzzle52b, 1), {below(key::ipuzzle5, 5)}, HintTest::None, open(13)},
    {below(key::puzzle52b, 1), {below(key::ipuzzle3, 3)}, HintTest::None, open(23)},
    {below(key::puzzle52b, 1), {below(key::puzzle11b, 1), below(key::puzzle11c, 1), below(key::puzzle15b, 1), below(key::puzzle16b, 1), below(key::puzzle51, 1)}, HintTest::None, pointer(4)},
    {below(key::puzzle52b, 1), {below(key::ipuzzle4, 2)}, HintTest::None, open(24)},
    {{}, {}, HintTest::None, pointer(4)},
};
// This is the pattern of the simple close-ups: a pointer until the counter is reached, then back()
// to leave. back() has no condition, so a rung placed after it would never be reached.
constexpr HintRung kA1[] = {
    {{}, {below(key::puzzle1, 1)}, HintTest::None, pointer(11)},
    {{}, {}, HintTest::None, back()},
};
constexpr HintRung kA2[] = {
    {{}, {below(key::puzzle2, 1)}, HintTest::None, pointer(12)},
    {{}, {}, HintTest::None, back()},
};
constexpr HintRung kA3[] = {
    {{}, {below(key::puzzle3, 1)}, HintTest::None, pointer(13)},
    {{}, {}, HintTest::None, back()},
};
// The limit is 2, so pointer 14 serves both stages, puzzle4 at 0 and at 1. kA9 waits for the same
// 2 before it offers item 4.
constexpr HintRung kA4[] = {
    {{}, {below(key::puzzle4, 2)}, HintTest::None, pointer(14)},
    {{}, {}, HintTest::None, back()},
};
// One pointer covers three counters that other lists read separately: kA17 waits for puzzle16a
// before it offers item 15, and kIner4 waits for puzzle16b. All three therefore have to be listed
// here.
constexpr HintRung kA16[] = {
    {{}, {below(key::puzzle16, 1), below(key::puzzle16a, 1), below(key::puzzle16b, 1)}, HintTest::None, pointer(32)},
    {{}, {}, HintTest::None, back()},
};
constexpr HintRung kA18[] = {
    {{}, {below(key::puzzle18, 1)}, HintTest::None, pointer(33)},
    {{}, {}, HintTest::None, back()},
};
// Close-ups 9, 10 and 23 wait for puzzle19 and send the player to this hotspot while it is 0, so
// the limit here and there must agree.
constexpr HintRung kA19[] = {
    {{}, {below(key::puzzle19, 1)}, HintTest::None, pointer(34)},
    {{}, {}, HintTest::None, back()},
};
// kA17 waits for puzzle20 before it offers item 18.
constexpr HintRung kA20[] = {
    {{}, {below(key::puzzle20, 1)}, HintTest::None, pointer(35)},
    {{}, {}, HintTest::None, back()},
};
// kMain2 waits for puzzle21 before its first puzzle32 path, the one for item 19.
constexpr HintRung kA21[] = {
    {{}, {below(key::puzzle21, 1)}, HintTest::None, pointer(36)},
    {{}, {}, HintTest::None, back()},
};
// A single rung without conditions: whatever puzzle14 holds, the hint names hotspot 15, the step
// that follows 14 in kMain2. A glow given inside a close-up can thus name a place outside it.
constexpr HintRung kA14[] = {
    {{}, {}, HintTest::None, glow(15, "main2")},
};
// The first two rungs are steps done elsewhere that have to precede this one, so the player isn't
// told to use item 7 too early. After them puzzle5 at 0 gives the path of item 7, at 1 pointer 15,
// and at 2 back().
constexpr HintRung kA5[] = {
    {{}, {below(key::puzzle1, 1)}, HintTest::None, glow(1, "main1")},
    {{}, {below(key::ipuzzle1, 2)}, HintTest::None, open(1)},
    {{}, {below(key::puzzle5, 1)}, HintTest::None, path(7, 14)},
    {{}, {below(key::puzzle5, 2)}, HintTest::None, pointer(15)},
    {{}, {}, HintTest::None, back()},
};
// While puzzle6 is 0, an item already held is offered before the rungs that tell where to go for
// more. Once puzzle6 is 1 the dials decide: if dialsRight() holds, pointer 93 confirms them,
// otherwise card 1 is given. The tested rung must come before the plain one, since both wait for
// the same counter and the plain one would hide it.
constexpr HintRung kA6[] = {
    {below(key::puzzle6, 1), {}, HintTest::SlotItem, path(2, 15), kA6Items},
    {below(key::puzzle6, 1), {below(key::puzzle1, 1)}, HintTest::None, glow(1, "main1")},
    {below(key::puzzle6, 1), {below(key::puzzle2, 1)}, HintTest::None, glow(2, "main1")},
    {below(key::puzzle6, 1), {below(key::ipuzzle1, 2)}, HintTest::None, open(1)},
    {below(key::puzzle6, 1), {below(key::puzzle5, 2)}, HintTest::None, glow(5, "main1")},
    {{}, {below(key::puzzle6, 2)}, HintTest::DialsRight, pointer(93)},
    {{}, {below(key::puzzle6, 2)}, HintTest::None, card(1, 901)},
    {{}, {}, HintTest::None, back()},
};
// The first five rungs repeat the opening steps of kMain1 in the same order. Then puzzle7 is
// walked by value: 0 gives pointer 16, 1 the path of item 26, 2 pointer 17, 3 pointer 18, and 4
// back(). Between 1 and 2 lies the detour through zoom3, so with puzzle7 at 2 and HidPuzvar at 1
// the hint is still glow 51.
constexpr HintRung kA7[] = {
    {{}, {below(key::puzzle1, 1)}, HintTest::None, glow(1, "main1")},
    {{}, {below(key::puzzle2, 1)}, HintTest::None, glow(2, "main1")},
    {{}, {below(key::ipuzzle1, 2)}, HintTest::None, open(1)},
    {{}, {below(key::puzzle5, 2)}, HintTest::None, glow(5, "main1")},
    {{}, {below(key::puzzle6, 2)}, HintTest::None, glow(6, "main1")},
    {{}, {below(key::puzzle7, 1)}, HintTest::None, pointer(16)},
    {{}, {below(key::puzzle7, 2)}, HintTest::None, path(26, 16)},
    {{}, {below(key::HidPuzvar, 2)}, HintTest::None, glow(51, "main1")},
    {{}, {below(key::puzzle7, 3)}, HintTest::None, pointer(17)},
    {{}, {below(key::puzzle7, 4)}, HintTest::None, pointer(18)},
    {{}, {}, HintTest::None, back()},
};
// Two stages, each with its own pointer: puzzle8 at 0 gives 19, at 1 gives 20, and at 2 the
// close-up is done.
constexpr HintRung kA8[] = {
    {{}, {below(key::puzzle8, 1)}, HintTest::None, pointer(19)},
    {{}, {below(key::puzzle8, 2)}, HintTest::None, pointer(20)},
    {{}, {}, HintTest::None, back()},
};
// Close-ups 9 and 10 depend on each other in turns. This list sends the player to hotspot 10 only
// once puzzle9 is at least 1, while kA10 sends him to hotspot 9 only while puzzle9 is 0. Were the
// puzzle10 rung moved above the first path, puzzle9 at 0 and puzzle10 at 1 would make the two
// lists point at each other. Later, puzzle9 at 1 or 2 asks for item 4 and at 3 for item 27.
constexpr HintRung kA9[] = {
    {{}, {below(key::puzzle19, 1)}, HintTest::None, glow(19, "main3")},
    {{}, {below(key::puzzle23, 2)}, HintTest::None, glow(23, "main3")},
    {{}, {below(key::puzzle9, 1)}, HintTest::None, path(22, 17)},
    {{}, {below(key::puzzle3, 1)}, HintTest::None, glow(3, "main1")},
    {{}, {below(key::puzzle10, 2)}, HintTest::None, glow(10, "main1")},
    {{}, {below(key::puzzle4, 2)}, HintTest::None, glow(4, "main1")},
    {{}, {below(key::puzzle9, 3)}, HintTest::None, path(4, 17, 1056)},
    {{}, {below(key::puzzle9, 4)}, HintTest::None, path(27, 17, 1056)},
    {{}, {}, HintTest::None, back()},
};
// The other half of the exchange with kA9: puzzle10 at 0 asks for item 3, then puzzle9 has to
// reach 1 next door, and only then does pointer 21 take puzzle10 from 1 to 2.
constexpr HintRung kA10[] = {
    {{}, {below(key::puzzle3, 1)}, HintTest::None, glow(3, "main1")},
    {{}, {below(key::puzzle10, 1)}, HintTest::None, path(3, 18)},
    {{}, {below(key::puzzle19, 1)}, HintTest::None, glow(19, "main3")},
    {{}, {below(key::puzzle23, 2)}, HintTest::None, glow(23, "main3")},
    {{}, {below(key::puzzle9, 1)}, HintTest::None, glow(9, "main1")},
    {{}, {below(key::puzzle10, 2)}, HintTest::None, pointer(21)},
    {{}, {}, HintTest::None, back()},
};
// Each of the four counters has its own pointer here, while kMain2 gathers them in one rung.
// puzzle11a is asked for first although its pointer is 23; it is the one that close-up 24 and
// window 2 wait for.
constexpr HintRung kA11[] = {
    {{}, {below(key::puzzle11a, 1)}, HintTest::None, pointer(23)},
    {{}, {below(key::puzzle11, 1)}, HintTest::None, pointer(22)},
    {{}, {below(key::puzzle11b, 1)}, HintTest::None, pointer(24)},
    {{}, {below(key::puzzle11c, 1)}, HintTest::None, pointer(25)},
    {{}, {}, HintTest::None, back()},
};
// The zoom3 picture comes first. Then puzzle12 at 0 asks for item 10, at 1 or 2 for pointer 26, at
// 3 for pointer 27, and at 4 the player is sent back. kA13 and the later windows wait for that 4.
constexpr HintRung kA12[] = {
    {{}, {below(key::HidPuzvar, 2)}, HintTest::None, glow(51, "main1")},
    {{}, {below(key::puzzle12, 1)}, HintTest::None, path(10, 19)},
    {{}, {below(key::puzzle12, 3)}, HintTest::None, pointer(26)},
    {{}, {below(key::puzzle12, 4)}, HintTest::None, pointer(27)},
    {{}, {}, HintTest::None, back()},
};
// The two waits stand in the order in which the steps depend on each other: zoom3 before close-up
// 12, and that before item 11. This list ends with pointer 28, not with back(), so a step remains
// to be shown after puzzle13 is done.
constexpr HintRung kA13[] = {
    {{}, {below(key::HidPuzvar, 2)}, HintTest::None, glow(51, "main1")},
    {{}, {below(key::puzzle12, 4)}, HintTest::None, glow(12, "main2")},
    {{}, {below(key::puzzle13, 1)}, HintTest::None, path(11, 20)},
    {{}, {}, HintTest::None, pointer(28)},
};
// With puzzle14 done, puzzle15 at 0 gives the card, at 1 pointer 29, and from 2 on the separate
// counters puzzle15a and puzzle15b are taken in turn. kIner3 waits for the first of these and
// kIner4 for the second.
constexpr HintRung kA15[] = {
    {{}, {below(key::puzzle14, 1)}, HintTest::None, glow(14, "main2")},
    {{}, {below(key::puzzle15, 1)}, HintTest::None, card(2, 902)},
    {{}, {below(key::puzzle15, 2)}, HintTest::None, pointer(29)},
    {{}, {below(key::puzzle15a, 1)}, HintTest::None, pointer(30)},
    {{}, {below(key::puzzle15b, 1)}, HintTest::None, pointer(31)},
    {{}, {}, HintTest::None, back()},
};
// Two items are needed, each after a step elsewhere: puzzle20 before item 18, puzzle16a before
// item 15. With puzzle17 at 1 and puzzle16a at 0 the hint is therefore glow 16 in main2, and the
// path of item 15 follows once puzzle16a is 1.
constexpr HintRung kA17[] = {
    {{}, {below(key::puzzle20, 1)}, HintTest::None, glow(20, "main3")},
    {{}, {below(key::puzzle17, 1)}, HintTest::None, path(18, 21)},
    {{}, {below(key::puzzle16a, 1)}, HintTest::None, glow(16, "main2")},
    {{}, {below(key::puzzle17, 2)}, HintTest::None, path(15, 21, 1090)},
    {{}, {}, HintTest::None, back()},
};
constexpr HintRung kA22[] = {
    {{}, {below(key::puzzle22, 1)}, HintTest::None, pointer(37)},
    {{}, {below(key::puzzle22a, 1)}, HintTest::None, pointer(38)},
    {{}, {}, HintTest::None, back()},
};
// puzzle23 at 0 asks for item 17, at 1 for pointer 40. Close-ups 9 and 10 go on only when it has
// reached 2.
constexpr HintRung kA23[] = {
    {{}, {below(key::puzzle19, 1)}, HintTest::None, glow(19, "main3")},
    {{}, {below(key::puzzle23, 1)}, HintTest::None, path(17, 22)},
    {{}, {below(key::puzzle23, 2)}, HintTest::None, pointer(40)},
    {{}, {}, HintTest::None, back()},
};
// The card is given only after puzzle11a and ipuzzle6 are done; until then the hint leads to
// hotspot 11 or window 6. Then puzzle24 at 0 gives card 3 and at 1 pointer 41.
constexpr HintRung kA24[] = {
    {{}, {below(key::puzzle11a, 1)}, HintTest::None, glow(11, "main2")},
    {{}, {below(key::ipuzzle6, 1)}, HintTest::None, open(9)},
    {{}, {below(key::puzzle24, 1)}, HintTest::None, card(3, 903)},
    {{}, {below(key::puzzle24, 2)}, HintTest::None, pointer(41)},
    {{}, {}, HintTest::None, back()},
};
// The window lists that finish on pointer 90 use it where the close-ups use back(). The numbers of
// open() are not those of the windows: 1 goes with ipuzzle1, but 16 with ipuzzle2, 23 with
// ipuzzle3, 24 with ipuzzle4, 13 with ipuzzle5, 9 with ipuzzle6 and 8 with ipuzzle7.
constexpr HintRung kIner1[] = {
    {{}, {below(key::ipuzzle1, 1)}, HintTest::None, pointer(42)},
    {{}, {below(key::ipuzzle1, 2)}, HintTest::None, pointer(43)},
    {{}, {below(key::ipuzzle1a, 1)}, HintTest::None, pointer(44)},
    {{}, {}, HintTest::None, pointer(90)},
};
// The three waits form a chain that kA24 shares: puzzle11a, then window 6, then puzzle24 up to 2.
// Only after that is item 21 offered, and pointer 45 once it has been used.
constexpr HintRung kIner2[] = {
    {{}, {below(key::puzzle11a, 1)}, HintTest::None, glow(11, "main2")},
    {{}, {below(key::ipuzzle6, 1)}, HintTest::None, open(9)},
    {{}, {below(key::puzzle24, 2)}, HintTest::None, glow(24, "main3")},
    {{}, {below(key::ipuzzle2, 1)}, HintTest::None, path(21, 23)},
    {{}, {below(key::ipuzzle2, 2)}, HintTest::None, pointer(45)},
    {{}, {}, HintTest::None, pointer(90)},
};
// Item 27 is offered as soon as puzzle52 is done, before the long row of waits, because those
// concern only the second stage. With ipuzzle3 at 1 and all of them met the hint is card 4; at 2
// it is pointer 46.
constexpr HintRung kIner3[] = {
    {{}, {below(key::puzzle52, 1)}, HintTest::None, glow(53, "main3")},
    {{}, {below(key::ipuzzle3, 1)}, HintTest::None, path(27, 24)},
    {{}, {below(key::puzzle14, 1)}, HintTest::None, glow(14, "main2")},
    {{}, {below(key::puzzle15a, 1)}, HintTest::None, glow(15, "main2")},
    {{}, {below(key::puzzle1, 1)}, HintTest::None, glow(1, "main1")},
    {{}, {below(key::ipuzzle1a, 1)}, HintTest::None, open(1)},
    {{}, {below(key::ipuzzle7, 2)}, HintTest::None, open(8)},
    {{}, {below(key::ipuzzle5, 5)}, HintTest::None, open(13)},
    {{}, {below(key::ipuzzle3, 2)}, HintTest::None, card(4, 904)},
    {{}, {below(key::ipuzzle3, 3)}, HintTest::None, pointer(46)},
    {{}, {}, HintTest::None, pointer(90)},
};
// Five other places have to be finished first. ipuzzle4 at 0 then has two rungs: bagHand() while
// the TrayOut test holds, otherwise the path from 0. The tested one must stay in front, as the
// untested one accepts the same counter and would always win.
constexpr HintRung kIner4[] = {
    {{}, {below(key::puzzle51, 1)}, HintTest::None, glow(52, "main2")},
    {{}, {below(key::puzzle11b, 1), below(key::puzzle11c, 1)}, HintTest::None, glow(11, "main2")},
    {{}, {below(key::puzzle14, 1)}, HintTest::None, glow(14, "main2")},
    {{}, {below(key::puzzle15b, 1)}, HintTest::None, glow(15, "main2")},
    {{}, {below(key::puzzle16b, 1)}, HintTest::None, glow(16, "main2")},
    {{}, {below(key::puzzle22a, 1)}, HintTest::None, glow(22, "main3")},
    {{}, {below(key::ipuzzle4, 1)}, HintTest::TrayOut, bagHand()},
    {{}, {below(key::ipuzzle4, 1)}, HintTest::None, path(0, 41, 801)},
    {{}, {below(key::ipuzzle4, 2)}, HintTest::None, pointer(47)},
    {{}, {}, HintTest::None, pointer(90)},
};
// The keypad gates set only an upper limit, so they rely on the rungs above to stop lower values.
// ipuzzle5 at 2 gives pointer 91 if keypad 25 is right and card 6 if not; 3 gives pointer 49; 4
// gives pointer 92 or card 7 in the same way. From 5 on the list tells what is left elsewhere,
// split by puzzle52b. Pointer 90 closes the branch for 0, so the rungs below it matter only for 1
// or more.
constexpr HintRung kIner5[] = {
    {{}, {below(key::puzzle1, 1)}, HintTest::None, glow(1, "main1")},
    {{}, {below(key::ipuzzle1a, 1)}, HintTest::None, open(1)},
    {{}, {below(key::ipuzzle7, 1)}, HintTest::None, open(8)},
    {{}, {below(key::ipuzzle5, 1)}, HintTest::None, card(5, 905)},
    {{}, {below(key::ipuzzle5, 2)}, HintTest::None, pointer(48)},
    {{}, {below(key::ipuzzle7, 2)}, HintTest::None, open(8)},
    {below(key::ipuzzle5, 3), {}, HintTest::Keypad25Right, pointer(91)},
    {{}, {below(key::ipuzzle5, 3)}, HintTest::None, card(6, 906)},
    {{}, {below(key::ipuzzle5, 4)}, HintTest::None, pointer(49)},
    {below(key::ipuzzle5, 5), {}, HintTest::Keypad26Right, pointer(92)},
    {{}, {below(key::ipuzzle5, 5)}, HintTest::None, card(7, 907)},
    {{}, {below(key::puzzle52, 1)}, HintTest::None, glow(53, "main3")},
    {below(key::puzzle52b, 1), {below(key::puzzle18, 1)}, HintTest::None, glow(18, "main3")},
    {below(key::puzzle52b, 1), {below(key::puzzle11a, 1)}, HintTest::None, glow(11, "main2")},
    {below(key::puzzle52b, 1), {below(key::ipuzzle6, 1)}, HintTest::None, open(9)},
    {below(key::puzzle52b, 1), {below(key::puzzle24, 2)}, HintTest::None, glow(24, "main3")},
    {below(key::puzzle52b, 1), {below(key::ipuzzle2, 2)}, HintTest::None, open(16)},
    {below(key::puzzle52b, 1), {below(key::puzzle14, 1)}, HintTest::None, glow(14, "main2")},
    {below(key::puzzle52b, 1), {below(key::puzzle15a, 1)}, HintTest::None, glow(15, "main2")},
    {below(key::puzzle52b, 1), {below(key::ipuzzle3, 3)}, HintTest::None, open(23)},
    {below(key::puzzle52b, 1), {}, HintTest::None, pointer(90)},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle19, 1)}, HintTest::None, glow(19, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle23, 2)}, HintTest::None, glow(23, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle4, 2)}, HintTest::None, glow(4, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle8, 2)}, HintTest::None, glow(8, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle10, 2)}, HintTest::None, glow(10, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle9, 4)}, HintTest::None, glow(9, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle18, 1)}, HintTest::None, glow(18, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle21, 1)}, HintTest::None, glow(21, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle22, 2), below(key::puzzle22a, 1)}, HintTest::None, glow(22, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle11a, 1)}, HintTest::None, glow(11, "main2")},
    {atLeast(key::puzzle52b, 1), {below(key::ipuzzle6, 1)}, HintTest::None, open(9)},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle24, 2)}, HintTest::None, glow(24, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::ipuzzle2, 2)}, HintTest::None, open(16)},
    {atLeast(key::puzzle52b, 1), {below(key::ipuzzle3, 3)}, HintTest::None, open(23)},
};
// ipuzzle6 itself is not tested here: the list names the steps still open elsewhere and finally
// hotspot 24. While puzzle52b is 0 the gated rungs drop out, so with puzzle12, 13 and 52 done the
// hint goes straight to glow 24.
constexpr HintRung kIner6[] = {
    {{}, {below(key::puzzle12, 4)}, HintTest::None, glow(12, "main2")},
    {{}, {below(key::puzzle13, 1)}, HintTest::None, glow(13, "main2")},
    {{}, {below(key::puzzle52, 1)}, HintTest::None, glow(53, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle19, 1)}, HintTest::None, glow(19, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle23, 2)}, HintTest::None, glow(23, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle4, 2)}, HintTest::None, glow(4, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle8, 2)}, HintTest::None, glow(8, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle10, 2)}, HintTest::None, glow(10, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle9, 4)}, HintTest::None, glow(9, "main1")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle18, 1)}, HintTest::None, glow(18, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle21, 1)}, HintTest::None, glow(21, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle22, 2), below(key::puzzle22a, 1)}, HintTest::None, glow(22, "main3")},
    {atLeast(key::puzzle52b, 1), {below(key::puzzle11a, 1)}, HintTest::None, glow(11, "main2")},
    {{}, {}, HintTest::None, glow(24, "main3")},
};
// ipuzzle5 is tested twice, on both sides of this window's own step. With the earlier steps done,
// ipuzzle5 at 2 and ipuzzle7 at 1 give pointer 50; once ipuzzle7 is 2, the last rung leads back to
// open(13) until ipuzzle5 is 5.
constexpr HintRung kIner7[] = {
    {{}, {below(key::puzzle2, 1)}, HintTest::None, glow(2, "main1")},
    {{}, {below(key::puzzle5, 2)}, HintTest::None, glow(5, "main1")},
    {{}, {below(key::puzzle6, 2)}, HintTest::None, glow(6, "main1")},
    {{}, {below(key::puzzle7, 2)}, HintTest::None, glow(7, "main1")},
    {{}, {below(key::HidPuzvar, 2)}, HintTest::None, glow(51, "main1")},
    {{}, {below(key::puzzle12, 4)}, HintTest::None, glow(12, "main2")},
    {{}, {below(key::puzzle13, 1)}, HintTest::None, glow(13, "main2")},
    {{}, {below(key::puzzle14, 1)}, HintTest::None, glow(14, "main2")},
    {{}, {below(key::puzzle15a, 1)}, HintTest::None, glow(15, "main2")},
    {{}, {below(key::ipuzzle5, 1)}, HintTest::None, open(13)},
    {{}, {below(key::ipuzzle7, 2)}, HintTest::None, pointer(50)},
    {{}, {below(key::ipuzzle5, 5)}, HintTest::None, open(13)},
};

// The flag separates the two kinds of label: false for a scene shown without a close-up, true for
// a label of the close-up panel. Labels have to match the timeline's and the panel's exactly, and
// a new close-up or window needs a row here as well as its array. The rows refer to the arrays
// above, which live as long as the program.
constexpr HintList kScript[] = {
    {"zoom51", false, kZoom51},
    {"zoom52", false, kZoom52},
    {"zoom53", false, kZoom53},
    {"zoom54", false, kZoom54},
    {"zoom3", false, kZoom3},
    {"zoom5", false, kZoom5},
    {"main1", false, kMain1},
    {"main2", false, kMain2},
    {"main3", false, kMain3},
    {"a1", true, kA1},
    {"a2", true, kA2},
    {"a3", true, kA3},
    {"a4", true, kA4},
    {"a16", true, kA16},
    {"a18", true, kA18},
    {"a19", true, kA19},
    {"a20", true, kA20},
    {"a21", true, kA21},
    {"a14", true, kA14},
    {"a5", true, kA5},
    {"a6", true, kA6},
    {"a7", true, kA7},
    {"a8", true, kA8},
    {"a9", true, kA9},
    {"a10", true, kA10},
    {"a11", true, kA11},
    {"a12", true, kA12},
    {"a13", true, kA13},
    {"a15", true, kA15},
    {"a17", true, kA17},
    {"a22", true, kA22},
    {"a23", true, kA23},
    {"a24", true, kA24},
    {"iner1", true, kIner1},
    {"iner2", true, kIner2},
    {"iner3", true, kIner3},
    {"iner4", true, kIner4},
    {"iner5", true, kIner5},
    {"iner6", true, kIner6},
    {"iner7", true, kIner7},
};

}  // namespace

// The span refers to the static table, so nothing is copied and the caller may keep it for as long
// as it likes.
std::span<const level::HintList> Rgamecontainer1::hintScript() const { return kScript; }

// True in one situation only: the panel is visible and stands at window 4, that window's clip is
// at "a1", and puzzle71 is still 0.
bool Rgamecontainer1::trayHintCase() {
  auto panel = partOfLevelAs<rt::MovieClip>("panell");
  auto window = rt::pathAs<rt::MovieClip>(panel, "mc");
  // The order guards the lookups: a panel or window clip that was not found ends the chain before
  // its label is read. Visibility is tested besides the label, because a hidden clip still has a
  // current label.
  return panel && panel->visible() && panel->currentLabel() == "iner4" && window && window->currentLabel() == "a1" &&
         puzzle71 < 1;
}

// The same table as hintScript(), for callers that have no level object at hand.
std::span<const level::HintList> hintScriptRows() { return kScript; }

// Answers the tests that depend on what the player has set or typed at this moment, which no
// counter in the rungs records. It changes nothing, so it can be asked at every hint request.
bool Rgamecontainer1::puzzleReadyForHint(level::HintTest test) const {
  switch (test) {
    case level::HintTest::DialsRight:
      return dialsRight();
    // The entry is compared with the answer as a whole, so a code typed only in part is not right
    // and kIner5 goes on to its card. Keypad 26 works the same way with its own pair.
    case level::HintTest::Keypad25Right:
      return str25 == ansstr25;
    case level::HintTest::Keypad26Right:
      return str26 == ansstr26;
    // None, SlotItem and TrayOut get false here. A new HintTest that depends on puzzle state needs
    // its own case, or its rung would count as not ready.
    default:
      return false;
  }
}

}  // namespace level1

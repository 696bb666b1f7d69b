// Room 3's close-ups 18 to 23 (24 is the lamp board's). Panels 18 to 21 each
// offer one item; 22 opens with a click and holds item 20 and a tray piece;
// 23 takes item 17 and gives item 22.
#include "levels/level1/closeup_steps.h"
#include "levels/level1/panels.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::StepRow;
using level::StepWait;

// Panels 18 to 21: the item of the panel, and panel 18's silver pick-up.
struct PickUpPanel {
  // A row ties a close-up to the one item it offers and to the counter that item is taken on. Rows
  // are reached by position from the four entry points below.
  int panel;
  int item;
  level::IntKey counter;
  int silver;  // 0: none
};

// The entry points index this table directly: row 0 is panel 18 and row 3 is panel 21. Keep the
// order when adding or moving rows, or a panel would offer another panel's item.
constexpr PickUpPanel kPickUpPanels[] = {
    {18, 16, key::puzzle18, 18},
    {19, 17, key::puzzle19, 0},
    {20, 18, key::puzzle20, 0},
    {21, 19, key::puzzle21, 0},
};

// Runs the set-up of panels 18 to 21, which need no step chain. For panel 18 it offers item 16 on
// puzzle18 and then shows `sl18`; a silver of 0 skips the marker, as in the other three rows.
void setUpPickUpPanel(Rgamecontainer1& level, const PickUpPanel& row) {
  level.preparePanel(row.panel, 1);
  auto clip = stepClip(level, row.panel);
  offerItem(level, clip, row.item, row.counter, 1);
  if (row.silver) level.showSilverMarker(rt::partOf(clip, "sl" + std::to_string(row.silver)), row.silver);
}

// Returns true, like the other operations whose row still has a wait of its own: here the pick-up
// of item 20 follows.
bool panel22Open(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = level1Of(c);
  l.offerBagPiece(clip, &Rgamecontainer1::obj4);
  l.showSilverMarker(rt::partOf(clip, "sl17"), 17);
  return true;
}

// Both lettered steps read puzzle22, and "a2" is done at 2. The room rules hide `mov22` only when
// puzzle22a is at least 1 as well.
constexpr StepRow kPanel22[] = {
    {.label = "a1", .counter = key::puzzle22, .next = "a2", .wait = StepWait::Click},
    {.label = "s1", .cue = "door"},
    {.label = "a2", .counter = key::puzzle22, .doneAt = 2, .wait = StepWait::PickUp, .target = "obj20", .item = 20,
     .named = &panel22Open},
};

bool panel23Silver(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  c.showSilverMarker(rt::partOf(clip, "sl12"), 12);
  return true;
}

constexpr StepRow kPanel23[] = {
    {.label = "a1", .counter = key::puzzle23, .next = "a2", .wait = StepWait::Need, .spark = true},
    {.label = "s1", .cue = "key"},
    {.label = "s2", .cue = "door"},
    {.label = "a2", .counter = key::puzzle23, .doneAt = 2, .wait = StepWait::PickUp, .target = "obj22", .item = 22,
     .named = &panel23Silver},
};

// Each panel number and row array here must agree with the setUpChain call of the same panel
// below. Panels 18 to 21 are absent because they have no chain.
constexpr ChainTable kChains[] = {
    {22, "main3", "panell.n22.mc22.mc22a", kPanel22},
    {23, "main3", "panell.n23.mc23.mc23a", kPanel23},
};

}  // namespace

std::span<const ChainTable> roomThreeCloseUpChains() { return kChains; }

void panelln18fun2(Rgamecontainer1& level) { setUpPickUpPanel(level, kPickUpPanels[0]); }
void panelln19fun2(Rgamecontainer1& level) { setUpPickUpPanel(level, kPickUpPanels[1]); }
void panelln20fun2(Rgamecontainer1& level) { setUpPickUpPanel(level, kPickUpPanels[2]); }
void panelln21fun2(Rgamecontainer1& level) { setUpPickUpPanel(level, kPickUpPanels[3]); }
void panelln22fun2(Rgamecontainer1& level) { setUpChain(level, 22, kPanel22); }
void panelln23fun2(Rgamecontainer1& level) { setUpChain(level, 23, kPanel23); }

}  // namespace level1

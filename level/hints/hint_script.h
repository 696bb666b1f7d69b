// The rows of a level's hint script and the one routine that walks them.
//
// A script is one list per place the player can stand in: a scene shown with
// no close-up panel open, or the label the open close-up panel (a close-up or
// an item window) shows. A list's rungs are tried in order; the first whose
// condition holds gives the hint, and the request ends there. A rung's
// condition is a precondition, any one of up to six counter tests (none
// given: always) and one of the named tests of the view; a rung with none of
// them is the list's "otherwise". The counters are named by the level's
// progress handles; the rows live in the level's folder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "level/inventory/inventory_tables.h"

namespace level {

// What a rung shows.
enum class HintDo {
  Glow,     // charged scene glow `frame` in scene `scene`
  Open,     // charged open hint for container item `item`
  Path,     // charged hand path for `item` (0: none) along path frame `frame`
  Card,     // charged text card `frame`
  Pointer,  // free pointer at frame `frame`
  Back,     // free back pointer
  BagHand,  // the hand at the HUD's bag
};

struct HintAction {
  HintDo kind = HintDo::Back;
  std::int32_t frame = 0;
  std::int32_t item = 0;
  const char* scene = nullptr;
  std::int32_t price = 0;  // the price id; 0: the kind's own (glow: its frame, item: 100 + item)

  // The price id the hint is charged under (0 for the free kinds).
  std::int32_t priceId() const;
  friend bool operator==(const HintAction& a, const HintAction& b);
};

// The rows' spelling of the hints.
namespace hints {
constexpr HintAction glow(std::int32_t k, const char* scene) { return {HintDo::Glow, k, 0, scene, 0}; }
constexpr HintAction open(std::int32_t item) { return {HintDo::Open, 0, item, nullptr, 0}; }
constexpr HintAction path(std::int32_t item, std::int32_t frame, std::int32_t price = 0) {
  return {HintDo::Path, frame, item, nullptr, price};
}
constexpr HintAction card(std::int32_t c, std::int32_t price) { return {HintDo::Card, c, 0, nullptr, price}; }
constexpr HintAction pointer(std::int32_t f) { return {HintDo::Pointer, f, 0, nullptr, 0}; }
constexpr HintAction back() { return {HintDo::Back, 0, 0, nullptr, 0}; }
constexpr HintAction bagHand() { return {HintDo::BagHand, 0, 0, nullptr, 0}; }
}  // namespace hints

// The named tests of the view a rung may add to its counters.
enum class HintTest {
  None,
  SlotItem,       // the first visible slot holding one of the rung's choices' items
  DialsRight,     // the dials of the close-up stand at their winning frames
  Keypad25Right,  // the code typed on keypad 25 equals its answer
  Keypad26Right,  // the same of keypad 26
  TrayOut,        // the hidden-box tray is out (x <= 0)
};

// A choice of a SlotItem rung: an item, while its counter range holds, and
// the hint given for it.
struct HintSlotChoice {
  std::int32_t item;
  CounterRange open;
  HintAction action;
};

struct HintRung {
  CounterRange pre;
  CounterRange any[6] = {};
  HintTest test = HintTest::None;
  HintAction action;
  std::span<const HintSlotChoice> choices = {};
};

struct HintList {
  const char* label;
  bool closeUp;  // the label of the open close-up panel (else a scene shown without one)
  std::span<const HintRung> rungs;
};

// Where the request stands: the scene label or the open panel's label, the
// items of the visible slots in slot order, and the level's answer to the
// view's named tests.
struct HintView {
  std::string_view label;
  bool closeUp = false;
  std::vector<std::int32_t> visibleItems;
  std::function<bool(HintTest)> holds;
};

// The rung that acts (1-based within its list) and its hint.
struct HintChoice {
  int rung;
  HintAction action;
};

// The script's choice for the view; none when the place has no list or no
// rung of its list holds.
std::optional<HintChoice> chooseHint(std::span<const HintList> script, const HintView& view,
                                     const ProgressKeys& progress);

}  // namespace level

// The rows of the tables a level gives its inventory: its items, the
// need-object messages of its close-ups and windows, the stages by which a
// collect closes a finished item window, and the container items that are
// spent. Each table is read by one routine of the inventory
// (level/inventory/); a level's folder holds its rows, the counters named by
// the level's progress handles.
#pragma once

#include <cstdint>
#include <limits>

#include "level/level_progress.h"

namespace level {

// The test least <= counter < below of one step counter; a range without a
// counter always holds.
struct CounterRange {
  IntKey counter{};
  std::int32_t least = std::numeric_limits<std::int32_t>::min();
  std::int32_t below = std::numeric_limits<std::int32_t>::max();

  bool holds(const ProgressKeys& progress) const {
    if (counter.name.empty()) return true;
    const std::int32_t v = progress.value(counter);
    return least <= v && v < below;
  }
};

// An item of the level: its id (also the slot frame that shows it), the sheet
// key of its name and, for a container item, the label of the close-up
// panel's frame that is its examine window (null for other items).
struct InventoryItem {
  // What sets an item apart while dragged: no glow, a note shown (its slot's
  // child `txt`) when the HUD sends it home.
  enum Trait : unsigned { kGlowless = 1u << 0, kNoteWhenHome = 1u << 1 };
  std::int32_t id;
  const char* nameKey;
  const char* window;
  unsigned traits = 0;
};

// How a use rule tests and what it does (see UseRule).
enum class UseKind {
  Step,    // the pressed item, its drop point on the target; counter := value at the drop + 1
  Direct,  // the dragged slot on the target; counter := `value` while below it
  Paired,  // a direct rule filling one of two sockets; both in: `common` := `commonValue`
};

// A rule of the use table: where it holds (the room, the view the close-up
// panel shows or that none shows), the target (a path below the level
// timeline) waiting at a label, a further condition, the item it takes, the
// counter it sets and the label the target plays on from, with its level cue.
struct UseRule {
  const char* room;  // "main<n>", or null: any room
  const char* view;  // the close-up panel's label that must be shown, or null
  bool noView;       // nothing may be shown on the close-up panel
  const char* target;
  const char* atLabel;
  CounterRange condition;
  std::int32_t item;
  IntKey counter;
  std::int32_t value;  // Direct and Paired: the value set
  const char* sound;   // a level cue, or null
  UseKind kind;
  const char* socket = nullptr;  // Paired: the target's socket child sent to frame 2
  IntKey partner{};              // Paired: the other socket's counter
  IntKey common{};               // Paired: the pair's counter, set once both are in
  std::int32_t commonValue = 0;
};

// A need-object rule: while the close-up panel shows the view (its label) and
// both ranges hold, the spot's press shows the message.
struct NeedObjectRule {
  const char* view;
  CounterRange first;
  CounterRange second;
  std::int32_t message;
};

// A window stage at the end of a collect: while the close-up panel shows the
// window and both ranges hold, the counter becomes the value (saved) and the
// window closes.
struct WindowStage {
  const char* window;
  CounterRange first;
  CounterRange second;
  IntKey counter;
  std::int32_t value;
};

// A spent container item: it leaves the inventory while both ranges hold.
struct SpentItem {
  std::int32_t item;
  CounterRange first;
  CounterRange second;
};

// The fixed messages of the message box: the room props' spots and the
// room's bag spot.
struct FixedMessages {
  std::int32_t props = 0;
  std::int32_t bag = 0;
};

}  // namespace level

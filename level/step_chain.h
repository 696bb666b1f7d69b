// Step chains: the frame labels of a step clip are the steps of one part of
// a scene. A label "a<N>" is step N, a label "s<N>" a sound cue on the frame
// where the sound starts; the frames between two step labels animate the
// action that finishes the first. A chain keeps no state of its own: where it
// stands is recomputed from the level's counters each time its set-up runs.
//
// A level describes each chain as a table of rows; bindSteps binds the
// rows' labels on the clip and runs the step of the frame the clip stands on
// once (every set-up thus starts its chain). A step operation stops the clip
// at its label, turns input on for the level (unless its row says not) and,
// when its counter says the step is done, jumps to the next label (whose
// step runs at once, without the animation in between; a jump to the frame
// shown runs nothing). Otherwise it waits as its row says. What a row cannot
// say is a named operation of the level (`named`), run before the row's own
// test; a row with a named operation and no counter is a step that is only
// its named operation. Several rows may share a label (two pick-ups that
// wait at once): the label runs them in table order while the clip stays
// there.
//
// Run once: the step of the frame shown runs as bindSteps binds it, and not
// again when the event in which the set-up sent the clip to that frame ends
// (a script attached to the frame shown during an event would otherwise run
// a second time then, see runtime/display/movie_clip.h, "Open arrivals").
//
// A room prop's chain is the same table; its rows that must not turn input
// on (while a close-up zooms out over the room, say) say `inputOn = false`.
//
// A close-up whose step "a1" waits for a press and whose step "a2" gives an
// item, with a cue between them:
//
//   constexpr level::StepRow kSteps[] = {
//       {.label = "a1", .counter = key::puzzle4, .doneAt = 1, .next = "a2", .wait = level::StepWait::Click},
//       {.label = "s1", .cue = "cloth"},
//       {.label = "a2", .counter = key::puzzle4, .doneAt = 2, .wait = level::StepWait::PickUp,
//        .target = "obj4", .item = 4},
//   };
//   level::bindSteps(level, stepClip, kSteps);
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "level/level_progress.h"

namespace rt {
class MovieClip;
}

namespace level {

class GameContainer;

// What a step that is not done yet waits for.
enum class StepWait {
  Click,    // a press on `target` (the step clip itself when null) plays the
            // cue, turns input off, raises the counter by one (saved) and
            // plays the clip on from the step's label
  PickUp,   // the item clip `target` collects item `item`, raising the counter
  Need,     // the item drop of the level's use table moves the chain on; a
            // press on the clip's `objtext` shows the need message, and the
            // spark marker goes into the clip's holder `spark` when `spark`
  Nothing,  // another part of the scene changes the counter; the chain moves
            // at the next set-up
  Auto,     // the clip plays on from the step's label at once
};

struct StepRow {
  const char* label;
  // A cue row (a cue label "s<N>", "l1", "m1", "w1" without a counter): the
  // level cue it plays.
  // A click row: the cue its press plays, or null.
  const char* cue = nullptr;
  IntKey counter{};              // the step's counter; empty for a cue row
  std::int32_t doneAt = 1;       // the step is done once the counter is at least this
  const char* next = nullptr;    // where a done step jumps; null: it rests (a
                                 // pick-up row then hides its item clip)
  StepWait wait = StepWait::Nothing;
  const char* target = nullptr;  // Click: the press target child; PickUp: the item clip child
  std::int32_t item = 0;         // PickUp: the item
  bool spark = false;            // Need: show the spark marker
  bool fixedSpot = false;        // Need: the spot shows the level's fixed message of its
                                 // room props (needobjtext2) rather than the close-up's
  bool inputOn = true;           // the step turns input on for the level as it stops its
                                 // clip (a room prop's and a cut-scene's steps may leave
                                 // input as they find it)
  // The part of the step a row cannot say. It runs after the clip stopped and
  // input came on (see inputOn); returning false ends the step there. On a cue row (which
  // neither stops the clip nor turns input on) it runs before the cue.
  bool (*named)(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip) = nullptr;
  // PickUp: the level's pick-up registration the row uses (1 object_takenfun,
  // 2 object_takenfun2, 4 object_takenfun4); two pick-ups waiting at once
  // use two of them.
  std::int32_t copy = 1;
};

// Binds the label of every row on `clip` to its operation, then runs the
// operation of the label of the frame the clip stands on, if it has a row.
void bindSteps(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, std::span<const StepRow> rows);

// Only binds them: a clip bound again where it stands (a room prop at a
// refresh of its room) runs nothing until its playhead reaches a label.
void bindLabels(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, std::span<const StepRow> rows);

// What the label of `row` runs when the playhead reaches it.
void runStep(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, const StepRow& row);

// The row's test and wait alone, for a clip without labels whose set-up
// wires its parts directly: the clip is not stopped and input stays as it
// is; a done row rests (a pick-up row hides its item clip) or goes to `next`.
void settleStep(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, const StepRow& row);

}  // namespace level

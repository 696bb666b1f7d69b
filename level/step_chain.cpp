/*
 * Drives step clips from tables of rows, deciding from the level's saved counters where a chain
 * stands. Rows are grouped by label and attached as frame scripts; when the playhead reaches a
 * label, its rows run in turn through runStep, which hands counter rows to settleStep. That either
 * jumps to the next label, whose own script then takes over, or wires up what the step waits for.
 * The scripts hold a plain pointer to the level and pointers into the caller's table, so both must
 * outlive them.
 */
#include "level/step_chain.h"

#include <algorithm>
#include <string>
#include <vector>

#include "level/game_container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"

namespace level {

namespace {

// A cue label ("s<N>", "l1", "m1", "w1") without a counter; a step label
// ("a<N>") is a step also without one (its named operation does the work).
bool isCueRow(const StepRow& row) { return row.counter.name.empty() && row.label[0] != 'a'; }

std::shared_ptr<rt::DisplayObject> childOf(const std::shared_ptr<rt::MovieClip>& clip, const char* name) {
  return name ? rt::partOf(clip, name) : nullptr;
}

void wait(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, const StepRow& row, std::int32_t value) {
  switch (row.wait) {
    case StepWait::Click: {
      std::shared_ptr<rt::DisplayObject> hit = row.target ? childOf(clip, row.target) : clip;
      level.Click_Movefun(clip, hit, std::string(row.counter.name), row.label, row.cue ? row.cue : "", value);
      break;
    }
    case StepWait::PickUp:
      if (auto pickUp = childOf(clip, row.target)) {
        const std::string counter(row.counter.name);
        // Any copy other than 2 or 4, the default 1 included, uses object_takenfun.
        if (row.copy == 2) level.object_takenfun2(pickUp, row.item, counter);
        else if (row.copy == 4) level.object_takenfun4(pickUp, row.item, counter);
        else level.object_takenfun(pickUp, row.item, counter);
      }
      break;
    case StepWait::Need:
      if (auto spot = childOf(clip, "objtext"))
        spot->addEventListener(rt::events::press,
                               rt::DisplayObject::Listener::method(
                                   &level, row.fixedSpot ? &GameContainer::needobjtext2 : &GameContainer::needobjtext));
      if (row.spark && level.spark1)
        if (auto holder = std::dynamic_pointer_cast<rt::Container>(childOf(clip, "spark"))) holder->addChild(level.spark1);
      break;
    case StepWait::Auto:
      clip->gotoAndPlay(std::string(row.label));
      break;
    case StepWait::Nothing:
      break;
  }
}

}  // namespace

void runStep(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, const StepRow& row) {
  if (!clip) return;
  if (isCueRow(row)) {
    if (row.named) row.named(level, clip);
    if (row.cue) level.playsoundk(row.cue);
    return;
  }
  // The stop has to come first: a named operation, a jump or an Auto wait may set the clip playing
  // again, and a later stop would undo that.
  clip->stop();
  if (row.inputOn) level.enabletrue();
  // A named operation that returns false has dealt with the step itself, so the counter is not
  // tested.
  if (row.named && !row.named(level, clip)) return;
  settleStep(level, clip, row);
}

void settleStep(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, const StepRow& row) {
  if (!clip || row.counter.name.empty()) return;
  const std::int32_t value = level.progress.value(row.counter);
  // With doneAt = 2, a counter of 1 still waits, while 2 or more is done; a counter already
  // further on thus passes through several labels in one go.
  if (value >= row.doneAt) {
    if (row.next) clip->gotoAndStop(std::string(row.next));
    else if (row.wait == StepWait::PickUp) rt::hide(childOf(clip, row.target));
    return;
  }
  wait(level, clip, row, value);
}

namespace {

// The rows of each label, in table order.
using LabelRows = std::vector<std::pair<std::string, std::vector<const StepRow*>>>;

LabelRows byLabel(std::span<const StepRow> rows) {
  LabelRows labels;
  for (const StepRow& row : rows) {
    // A linear search keeps the labels in the order of their first row, and rows sharing a label
    // need not be adjacent in the table.
    auto at = std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.first == row.label; });
    if (at == labels.end()) labels.push_back({row.label, {&row}});
    else at->second.push_back(&row);
  }
  return labels;
}

// A label's rows in table order, until one of them moves the clip away.
void runLabel(GameContainer& level, const std::shared_ptr<rt::MovieClip>& c, const std::vector<const StepRow*>& labelRows) {
  const int frame = c->currentFrame();
  for (const StepRow* r : labelRows) {
    // If the first of two rows on "a3" is done and jumps to "a4", the second must not be wired, as
    // its parts belong to the frame just left.
    if (c->currentFrame() != frame) break;
    runStep(level, c, *r);
  }
}

// Binds each label's frame to its rows. The frame whose step bindSteps ran
// itself, until the event it ran in has ended, is kept in the result: the
// frame's script does not run it again then.
std::shared_ptr<int> bindRows(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, const LabelRows& labels) {
  // The script is stored on the clip itself, so a strong pointer here would keep the clip alive
  // for good.
  std::weak_ptr<rt::MovieClip> weak = clip;
  GameContainer* owner = &level;
  auto ranHere = std::make_shared<int>(0);
  for (const auto& [label, labelRows] : labels) {
    const auto frame = clip->frameOfLabel(label);
    if (!frame) continue;
    const int f = *frame;
    clip->addFrameScript(f, [owner, weak, ranHere, f, labelRows] {
      auto c = weak.lock();
      if (!c) return;
      // The mark is cleared whichever bound frame is reached, so it suppresses one run at most:
      // with 5 marked, the first script run on frame 5 is skipped and the next arrival there runs
      // its rows.
      const bool again = *ranHere == f;
      *ranHere = 0;
      if (again && c->currentFrame() == f) return;
      runLabel(*owner, c, labelRows);
    });
  }
  return ranHere;
}

}  // namespace

// The mark bindRows returns stays 0 here, so no arrival is skipped.
void bindLabels(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, std::span<const StepRow> rows) {
  if (!clip) return;
  bindRows(level, clip, byLabel(rows));
}

void bindSteps(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, std::span<const StepRow> rows) {
  if (!clip) return;
  const LabelRows labels = byLabel(rows);
  const std::shared_ptr<int> ranHere = bindRows(level, clip, labels);
  const std::string here = clip->currentFrameLabel();
  for (const auto& [label, labelRows] : labels)
    if (here == label) {
      // Frame and mark are taken before runLabel, which may already send the clip elsewhere.
      const int f = clip->currentFrame();
      *ranHere = f;
      // If no script run has used up the mark by then, it is dropped, or a genuine later return to
      // this frame would be swallowed.
      level.after(0, [ranHere, f] {
        if (*ranHere == f) *ranHere = 0;
      });
      runLabel(level, clip, labelRows);
      break;
    }
}

}  // namespace level

#include "level/step_chain.h"

#include <string>

#include "level/game_container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"

namespace level {

namespace {

bool isCueRow(const StepRow& row) { return row.counter.name.empty(); }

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
      if (auto pickUp = childOf(clip, row.target)) level.object_takenfun(pickUp, row.item, std::string(row.counter.name));
      break;
    case StepWait::Need:
      if (auto spot = childOf(clip, "objtext"))
        spot->addEventListener(rt::events::press, rt::DisplayObject::Listener::method(&level, &GameContainer::needobjtext));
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
  clip->stop();
  level.enabletrue();
  if (row.named && !row.named(level, clip)) return;
  settleStep(level, clip, row);
}

void settleStep(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, const StepRow& row) {
  if (!clip || isCueRow(row)) return;
  const std::int32_t value = level.progress.value(row.counter);
  if (value >= row.doneAt) {
    if (row.next) clip->gotoAndStop(std::string(row.next));
    else if (row.wait == StepWait::PickUp) rt::hide(childOf(clip, row.target));
    return;
  }
  wait(level, clip, row, value);
}

void bindSteps(GameContainer& level, const std::shared_ptr<rt::MovieClip>& clip, std::span<const StepRow> rows) {
  if (!clip) return;
  std::weak_ptr<rt::MovieClip> weak = clip;
  GameContainer* owner = &level;
  for (const StepRow& row : rows) {
    const StepRow* r = &row;
    clip->addFrameScript(std::string(row.label), [owner, weak, r] {
      if (auto c = weak.lock()) runStep(*owner, c, *r);
    });
  }
  const std::string here = clip->currentFrameLabel();
  for (const StepRow& row : rows)
    if (here == row.label) {
      runStep(level, clip, row);
      break;
    }
}

}  // namespace level

// The level's end in the container: "cong" grades the play time, puts the
// level-complete panel on screen, reports the completion to the shell and
// starts the level afresh for a later play; the level-complete clip leads
// there, and a replay from inside the level goes back to "start".
#include <cmath>
#include <string>

#include "level/game_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"

namespace level {

namespace {

constexpr double kBaseScore = 4000;
constexpr double kFourStarsOverSeconds = 300;
constexpr double kStopToCongMs = 15;

}  // namespace

CompletionGrade completionGrade(double t, double reference) {
  double stars = 0;
  if (t <= reference) stars = 5;
  else if (t <= reference + kFourStarsOverSeconds) stars = 4;
  else if (t <= 2 * reference) stars = 3;
  return {stars, std::floor(kBaseScore - (t - reference) + 0.5)};
}

void GameContainer::congHandler() {
  if (!parentContainer || !gameMc) {
    rt::log::warn("the level reached \"cong\" before it was handed over");
    return;
  }
  shell::GameShell& g = *parentContainer;
  // 1.
  enabletrue();
  if (id != 0 && loop_) loop_->clearInterval(id);
  id = 0;
  // 2. The panel: made once and kept on the shell, or taken from there with
  // the settings panel and shown again from its frame 1.
  const std::string prefix = themePrefix();
  const std::string member = prefix + "_mcGameCong";
  if (!isMobilePlatform && g.isVersionNumber != 0) {
    auto cached = g.members().get(member).refAs<rt::MovieClip>();
    if (!cached) {
      mcGameCong = getClass(prefix + "MfgameCong");
      if (mcGameCong) g.members().set(member, rt::Value(mcGameCong));
    } else {
      mcGameCong = cached;
      if (auto settings = g.members().get(prefix + "_settingMc").refAs<rt::MovieClip>()) settingMc = settings;
      mcGameCong->gotoAndStop(2);
      mcGameCong->gotoAndStop(1);
    }
  } else {
    mcGameCong = getClass(prefix + "MfgameCong");
  }
  if (mcGameCong) mcGameCong->setName("mcGameCong");
  if (auto holder = partOfLevelAs<rt::Container>("congUI"); holder && mcGameCong) holder->addChild(mcGameCong);
  // 3. to 5.
  g.dynamicgame5 = dynamicgame;
  const CompletionGrade grade = completionGrade(timeCount, OverAllTime);
  g.starCount = grade.stars;
  scoreValue = grade.score;
  g.timeValue = timeCount;
  // 6. and 7.
  g.ClearShar();
  const auto score = static_cast<std::int32_t>(scoreValue);
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(rt::pathOf(mcGameCong, "scorepan.score1")))
    field->setText(std::to_string(score));
  // 8. The shell records the completion and fills the panel before the
  // level's state goes.
  g.shared_object(g.walkNO, score);
  // 9.
  resets();
  if (!sharedobj) sharedobj = std::make_shared<SharedObject>(SharedObject{nullptr, this});
  sharedobj->clear();
}

void GameContainer::startlevel_comps() {
  enablefalse();
  parentContainer->soundOff();
  if (level_comps) level_comps->gotoAndPlay(2);
  playsound("levelendsound");
}

void GameContainer::stoplevel_comps() {
  if (level_comps) level_comps->stop();
  removel();
  after(kStopToCongMs, [this] {
    if (gameMc) gameMc->gotoAndStop(std::string("cong"));
  });
}

void GameContainer::playagnfn(rt::Event&) {
  playsound("Marrowsnd");
  resets();
  if (!sharedobj) sharedobj = std::make_shared<SharedObject>(SharedObject{nullptr, this});
  sharedobj->clear();
  // The wipe made a new object: the start screen wraps that one, not the
  // object of the hand-over.
  bbj = sharedobj->data;
  if (gameMc) gameMc->gotoAndStop(std::string("start"));
}

}  // namespace level

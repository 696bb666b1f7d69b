// The task list: the task card that shows the task to do, grows with a tick
// when level content finds a task achieved, asks the shell 2000 ms later
// whether an advert is due, and on the shell's answer marks the task done and
// shows the next one; the HUD's task button shows the card on demand.
//
// The card's timeouts and tweens are the level's (later, animate): when the
// level is left they end with it, so nothing of a left level asks the shell
// or touches a card that is gone.
#include <string>

#include "level/game_container.h"
#include "level/level_texts.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level {

namespace {

// The card's motion: a grow from the lower right to the middle, a fade, and
// the park below the visible area.
constexpr double kGrowFromX = 1663.05;
constexpr double kGrowFromY = 1236.5;
constexpr double kCardX = 977;
constexpr double kCardY = 534.75;
constexpr double kParkY = 1651.3;
constexpr double kGrowSeconds = 0.5;
constexpr double kFadeSeconds = 0.5;
// From a card with an achieved task to the question; from a grow's end to the fade.
constexpr double kQuestionAfterMs = 2000;
constexpr double kFadeAfterMs = 2000;

const LanguageBoxLayout kTaskText{LanguageBoxLayout::Fit::None, false, true};

}  // namespace

void GameContainer::showTaskFace(int task) {
  auto face = partOfLevelAs<rt::MovieClip>("taskcompl.txt");
  if (!face) return;
  face->gotoAndStop(task);
  const std::string lang = language();
  if (auto box = face->child<rt::MovieClip>("lang_box")) {
    const std::string key = "L" + std::to_string(WalkThrough_url_no) + "_task_" + std::to_string(task);
    showInLanguageBox(*box, lang, drawnLanguage(lang) ? std::string() : sheetText(csvDatafinal, key, col), kTaskText);
  }
  rt::stopAt(face->child<rt::DisplayObject>("txt"), lang);
}

void GameContainer::taskPanelToDo() {
  if (!taskpan) return;
  const std::string lang = language();
  show(rt::partOf(taskpan, "taskpanel"), true);
  hide(rt::partOf(taskpan, "a1"));
  hide(rt::partOf(taskpan, "txt"));
  auto heading = rt::partOf(taskpan, "tpan");
  show(heading, true);
  stopAt(heading, 1);
  rt::stopAt(rt::partOf(heading, "txt"), lang);
}

void GameContainer::growCard(bool achieved) {
  auto card = partOfLevel("taskcompl");
  if (!card) return;
  // A newer grow replaces a running one: only the newer one's end step runs.
  if (cardGrow_) shell::Environment::current().tweens->kill(cardGrow_);
  rt::TweenVars grow;
  grow.x = kCardX;
  grow.y = kCardY;
  grow.scaleX = 1;
  grow.scaleY = 1;
  grow.ease = rt::Ease::BackOut;
  if (achieved) grow.onComplete = [this] { taskcompletecsucess(); };
  else grow.onComplete = [this] { taskStop(); };
  cardGrow_ = tween(card, kGrowSeconds, std::move(grow));
}

void GameContainer::taskappearfun() {
  // 1.
  GlowVisFalseFun();
  playsound("taskopen");
  NProgresscheck1();
  auto card = partOfLevelAs<rt::MovieClip>("taskcompl");
  if (!card) return;
  // 2.
  card->setVisible(true);
  card->gotoAndStop(1);
  hide(partOfLevel("Mtxt"));
  // 3.
  card->setX(kGrowFromX);
  card->setY(kGrowFromY);
  card->setWidth(1);
  card->setHeight(1);
  // 4.
  const int task = tasvar1 < 2 ? 1 : tasvar2 < 2 ? 2 : tasvar3 < 2 ? 3 : 0;
  if (task != 0) showTaskFace(task);
  // 5.
  auto face = partOfLevel("taskcompl.txt");
  if (face) face->setAlpha(1);
  taskPanelToDo();
  // 6.
  if (task1 < 1) {
    enablefalse();
    growCard(false);
  }
  // 7.
  if (tasvar1 == 1 || tasvar2 == 1 || tasvar3 == 1) {
    if (face) face->setAlpha(1);
    show(rt::partOf(taskpan, "taskpanel"), true);
    growCard(true);
    taskQuestionTimer = after(kQuestionAfterMs, [this] { TaskAdShow(); });
  }
}

void GameContainer::taskcompletecsucess() {
  cardGrow_ = 0;
  const std::string lang = language();
  // 1. and 2.
  playsound("tasktick");
  show(rt::partOf(taskpan, "taskpanel"), true);
  if (auto card = partOfLevel("taskcompl")) card->setAlpha(1);
  if (auto face = partOfLevel("taskcompl.txt")) face->setAlpha(1);
  // 3.
  auto text = rt::partOf(taskpan, "txt");
  show(text, true);
  rt::stopAt(text, lang);
  auto heading = rt::partOf(taskpan, "tpan");
  show(heading, true);
  stopAt(heading, 2);
  rt::stopAt(rt::partOf(heading, "txt"), lang);
  show(rt::partOf(taskpan, "a1"), true);
}

void GameContainer::taskStop() {
  cardGrow_ = 0;
  const std::string lang = language();
  // 1.
  show(rt::partOf(taskpan, "taskpanel"), true);
  show(rt::partOf(taskpan, "tpan"), true);
  if (auto face = partOfLevel("taskcompl.txt")) face->setAlpha(1);
  // 2.
  if (task1 < 1) {
    task1 = 1;
    keepProgress(key::task1);
  }
  // 3. and 4.
  auto box = partOfLevelAs<rt::MovieClip>("taskcompl.txt.lang_box");
  if (box && tasvar3 < 1) box->gotoAndStop(languageBoxFrame(lang, true));
  int task = 0;
  if (tasvar1 < 1) task = 1;
  else if (tasvar2 < 1) task = 2;
  else if (tasvar2 >= 2 && tasvar3 < 1) task = 3;
  if (box && task != 0 && !drawnLanguage(lang)) {
    const std::string key = "L" + std::to_string(WalkThrough_url_no) + "_task_" + std::to_string(task);
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(box->child<rt::DisplayObject>("Txtbox1")))
      field->setText(sheetText(csvDatafinal, key, col));
  }
  // 5.
  if (tasvar3 >= 1 && gameMc) gameMc->gotoAndStop(std::string("zoom2"));
  // 6.
  taskFadeTimer = after(kFadeAfterMs, [this] {
    if (taskCardStays() || (gameMc && gameMc->currentLabel() == "cong")) return;
    rt::TweenVars fade;
    fade.alpha = 0;
    fade.onComplete = [this] { taskfalse(); };
    tween(partOfLevel("taskcompl"), kFadeSeconds, std::move(fade));
  });
}

void GameContainer::taskfalse() {
  enabletrue();
  auto card = partOfLevel("taskcompl");
  if (!card) return;
  card->setX(kCardX);
  card->setY(kParkY);
  card->setAlpha(1);
  if (auto face = partOfLevel("taskcompl.txt")) face->setAlpha(1);
}

void GameContainer::TaskAdShow() {
  if (parentContainer) parentContainer->TaskcompletedFun();
}

void GameContainer::funActionTaskCompleted() {
  const std::string lang = language();
  auto nextTask = [this, &lang](int face) {
    hide(rt::partOf(taskpan, "a1"));
    hide(rt::partOf(taskpan, "txt"));
    auto heading = rt::partOf(taskpan, "tpan");
    stopAt(heading, 1);
    rt::stopAt(rt::partOf(heading, "txt"), lang);
    showTaskFace(face);
    enablefalse();
    taskStop();
  };
  if (tasvar1 == 1) {
    tasvar1 = 2;
    keepProgress(key::tasvar1);
    nextTask(2);
  } else if (tasvar2 == 1) {
    tasvar2 = 2;
    keepProgress(key::tasvar2);
    nextTask(3);
  } else if (tasvar3 == 1) {
    tasvar3 = 2;
    keepProgress(key::tasvar3);
    enablefalse();
    taskStop();
    if (gameMc) gameMc->gotoAndStop(std::string("zoom2"));
  }
}

void GameContainer::tasknewfun(rt::Event&) {
  if (tasvar3 >= 1) return;
  enablefalse();
  taskappearfun();
  auto card = partOfLevel("taskcompl");
  if (card) {
    card->setX(kGrowFromX);
    card->setY(kGrowFromY);
    card->setWidth(1);
    card->setHeight(1);
  }
  if (auto face = partOfLevel("taskcompl.txt")) face->setAlpha(1);
  taskPanelToDo();
  growCard(false);
  GlowVisFalseFun();
  hintnewvar = true;
}

}  // namespace level

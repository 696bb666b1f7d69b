// Level 1's cut-scenes: the intro "zoom1" (clip zm1, eight story pages, then
// room 1) and the ending "zoom2" (clip zm2, three pages, then the level's
// completion "cong"). One routine runs both from their tables: a step raises
// the scene's counter to its number - 1 on arrival, jumps on when the counter
// says it is past, plays on when its page was closed, and otherwise opens its
// page; closing the page (the story box, levels/level1/story_pages.cpp) marks
// it read and plays the clip on. A skip ends the scene at once.
#include <cstdint>
#include <span>
#include <string>

#include "level/step_chain.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/scenes.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::GameContainer;
using level::StepWait;
using Listener = rt::DisplayObject::Listener;

// A step of a cut-scene with a story page: its label "a<N>", N, the page and
// the page's read flag.
struct PageStep {
  const char* label;
  std::int32_t step;
  int page;
  level::IntKey flag;
};

struct CutScene {
  const char* clip;         // the scene's clip on the level timeline
  level::IntKey counter;    // N - 1 at step N, `ended` once over
  std::int32_t ended;
  const char* back;         // the back target while the scene shows
  const char* leadsTo;      // where the last step and the skip go
  const char* skipName;     // the skip button's operation
  std::span<const PageStep> pages;
  std::span<const level::StepRow> rows;
};

// zm1fun2 .. zm1fun9.
constexpr PageStep kIntroPages[] = {
    {"a2", 2, 2, level::key::panel1}, {"a3", 3, 3, level::key::panel2}, {"a4", 4, 4, level::key::panel3}, {"a5", 5, 5, level::key::panel4},
    {"a6", 6, 6, level::key::panel5}, {"a7", 7, 7, level::key::panel6}, {"a8", 8, 8, level::key::panel7}, {"a9", 9, 9, level::key::panel8},
};
// zm2fun2 .. zm2fun4.
constexpr PageStep kEndingPages[] = {
    {"a2", 2, 10, level::key::panel9},
    {"a3", 3, 11, level::key::panell0},
    {"a4", 4, 12, level::key::panell1},
};

extern const CutScene kIntro;
extern const CutScene kEnding;

Rgamecontainer1& l1(GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

void keep(Rgamecontainer1& l, level::IntKey counter, std::int32_t value) {
  l.progress.set(counter.name, rt::Value(value));
  l.keepProgress(counter);
}

// A step with a story page.
bool pageStep(const CutScene& scene, GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = l1(c);
  const std::string label = clip->currentFrameLabel();
  const PageStep* step = nullptr;
  for (const PageStep& p : scene.pages)
    if (label == p.label) step = &p;
  if (!step) return false;
  // 2.
  if (l.progress.value(scene.counter) < step->step - 1) keep(l, scene.counter, step->step - 1);
  // 3.
  const bool read = l.progress.value(step->flag) == 1;
  if (l.progress.value(scene.counter) >= step->step) clip->gotoAndStop("a" + std::to_string(step->step + 1));
  else if (read) clip->gotoAndPlay(label);
  // 4.
  if (!read) l.openStoryPage(step->page);
  return false;
}

// The last step: the scene over, and on to what follows it.
bool lastStep(const CutScene& scene, GameContainer& c) {
  Rgamecontainer1& l = l1(c);
  if (l.progress.value(scene.counter) >= scene.ended) return false;
  l.enabletrue();
  keep(l, scene.counter, scene.ended);
  l.gameMc->gotoAndStop(std::string(scene.leadsTo));
  return false;
}

bool introPage(GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) { return pageStep(kIntro, c, clip); }
bool introEnd(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) { return lastStep(kIntro, c); }
bool endingPage(GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) { return pageStep(kEnding, c, clip); }
bool endingEnd(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) { return lastStep(kEnding, c); }

// The intro's steps leave input as they find it; the last turns it on before the room opens.
constexpr level::StepRow kIntroRows[] = {
    // zm1fun1
    {.label = "a1", .counter = key::puzzle91, .doneAt = 1, .next = "a2", .wait = StepWait::Auto, .inputOn = false},
    {.label = "a2", .inputOn = false, .named = &introPage},
    {.label = "a3", .inputOn = false, .named = &introPage},
    {.label = "a4", .inputOn = false, .named = &introPage},
    {.label = "a5", .inputOn = false, .named = &introPage},
    {.label = "a6", .inputOn = false, .named = &introPage},
    {.label = "a7", .inputOn = false, .named = &introPage},
    {.label = "a8", .inputOn = false, .named = &introPage},
    {.label = "a9", .inputOn = false, .named = &introPage},
    // zm1fun10
    {.label = "a10", .inputOn = false, .named = &introEnd},
    // zm1funl1, zm1funs2, zm1funs4 .. zm1funs12
    {.label = "l1", .cue = "date"},
    {.label = "s2", .cue = "slider"},
    {.label = "s4", .cue = "pizza"},
    {.label = "s5", .cue = "lover"},
    {.label = "s6", .cue = "party"},
    {.label = "s7", .cue = "angry"},
    {.label = "s8", .cue = "dogs"},
    {.label = "s9", .cue = "keyget"},
    {.label = "s10", .cue = "key"},
    {.label = "s11", .cue = "door"},
    {.label = "s12", .cue = "walk"},
};

// The ending is entered with input off; each of its steps turns it on.
constexpr level::StepRow kEndingRows[] = {
    // zm2fun1
    {.label = "a1", .counter = key::puzzle92, .doneAt = 1, .next = "a2", .wait = StepWait::Auto},
    {.label = "a2", .named = &endingPage},
    {.label = "a3", .named = &endingPage},
    {.label = "a4", .named = &endingPage},
    // zm2fun5
    {.label = "a5", .named = &endingEnd},
    // zm2funs1, zm2funm1, zm2funs2 .. zm2funs10
    {.label = "s1", .cue = "door"},
    {.label = "m1", .cue = "matalfall"},
    {.label = "s2", .cue = "sudden"},
    {.label = "s3", .cue = "celebr"},
    {.label = "s4", .cue = "iphone"},
    {.label = "s5", .cue = "walk"},
    {.label = "s6", .cue = "gift"},
    {.label = "s7", .cue = "toy"},
    {.label = "s8", .cue = "title"},
    {.label = "s9", .cue = "head"},
    {.label = "s10", .cue = "blood"},
};

constexpr CutScene kIntro{"zm1", key::puzzle91, 9, "main1", "main1", "zm1skipfun", kIntroPages, kIntroRows};
constexpr CutScene kEnding{"zm2", key::puzzle92, 4, "main2", "cong", "zm2skipfun", kEndingPages, kEndingRows};

// zm1skipfun, zm2skipfun: the scene over at once; the cue and the voice stop,
// the music plays on.
void skip(Rgamecontainer1& l, const CutScene& scene) {
  keep(l, scene.counter, scene.ended);
  if (l.mySoundChanelk) l.mySoundChanelk->stop();
  if (l.mySoundChanelChar) l.mySoundChanelChar->stop();
  l.gameMc->gotoAndStop(std::string(scene.leadsTo));
}

void enter(Rgamecontainer1& l, const CutScene& scene) {
  if (!l.gameMc) return;
  // 1.
  l.currentlabel = rt::Value(l.gameMc->currentLabel());
  l.keepProgress(level::key::labelname);
  if (l.sharedobj && l.sharedobj->data) l.sharedobj->data->set("saved", rt::Value("saved"));
  // 2. to 4.
  l.gamesound();
  l.backFrame = scene.back;
  rt::hide(l.partOfLevel("taskcompl"));
  // 5.
  if (auto button = l.partOfLevel("skipbtn")) {
    rt::stopAt(rt::partOf(button, "txt"), l.language());
    const CutScene* s = &scene;
    button->addEventListener(rt::events::press,
                             Listener::keyed(&l, scene.skipName, [&l, s](rt::Event&) { skip(l, *s); }));
  }
  // 6.
  l.resetStoryBox();
  // 7.
  if (auto panel = l.partOfLevelAs<rt::MovieClip>("panell")) {
    panel->setVisible(false);
    panel->gotoAndStop(1);
  }
  // 8.
  level::bindSteps(l, l.partOfLevelAs<rt::MovieClip>(scene.clip), scene.rows);
}

}  // namespace

void zoom1Handler(Rgamecontainer1& l) { enter(l, kIntro); }
void zoom2Handler(Rgamecontainer1& l) { enter(l, kEnding); }

}  // namespace level1

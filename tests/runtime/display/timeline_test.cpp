// Timeline clips: go-tos, labels, frame actions, open arrivals, timeline
// children and the order of ticks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "runtime/core/log.h"

namespace dt {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Timeline : public StageTest {};

// ---------------------------------------------------------------- go-tos

struct GotoCase {
  const char* name;
  // Frame the clip stands on, stopped, before op runs. What happens on the way there is cleared
  // from the log.
  int start;
  std::function<void(rt::MovieClip&)> op;
  int frame;
  // Scripts that op itself sets off. An empty list means that op caused no arrival, as when the
  // target is the frame already shown.
  Log ran;
  bool playing;
};

// Go-tos act at once: the frame, the log and the playing flag are checked right after op, with no
// tick in between. Targets out of range are clamped to 1..5, so 99 arrives at frame 5 and 0 at
// frame 1, and the frame landed on runs its script as in an ordinary go-to.
TEST_F(Timeline, GotoMovesThePlayheadAndRunsTheArrivalOnly) {
  const std::vector<GotoCase> cases = {
      {"to another frame", 1, [](rt::MovieClip& c) { c.gotoAndStop(3); }, 3, {"f3"}, false},
      {"to the frame shown", 3, [](rt::MovieClip& c) { c.gotoAndStop(3); }, 3, {}, false},
      {"play from the frame shown only plays", 3, [](rt::MovieClip& c) { c.gotoAndPlay(3); }, 3, {}, true},
      {"play from another frame", 1, [](rt::MovieClip& c) { c.gotoAndPlay(2); }, 2, {"f2"}, true},
      {"past the last frame shows the last", 1, [](rt::MovieClip& c) { c.gotoAndStop(99); }, 5, {"f5"}, false},
      {"below frame 1 shows frame 1", 2, [](rt::MovieClip& c) { c.gotoAndStop(0); }, 1, {"f1"}, false},
      {"by label", 1, [](rt::MovieClip& c) { c.gotoAndStop("end"); }, 5, {"f5"}, false},
      {"unknown label changes nothing", 2, [](rt::MovieClip& c) { EXPECT_FALSE(c.gotoAndPlay("nope")); }, 2, {}, false},
      {"next frame", 2, [](rt::MovieClip& c) { c.nextFrame(); }, 3, {"f3"}, false},
      {"next at the last frame stays", 5, [](rt::MovieClip& c) { c.nextFrame(); }, 5, {}, false},
      {"previous frame", 3, [](rt::MovieClip& c) { c.prevFrame(); }, 2, {"f2"}, false},
      {"previous at frame 1 stays", 1, [](rt::MovieClip& c) { c.prevFrame(); }, 1, {}, false},
  };
  lib->add("steps", clip(5, {}, {{1, "a1"}, {3, "a3"}, {5, "end"}}));
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    auto c = lib->make("steps");
    // Each frame logs its own name, so a frame passed over on the way, such as frame 2 in a go-to
    // from 1 to 3, would show up in the log if it ran.
    for (int f = 1; f <= 5; ++f) c->addFrameScript(f, logs("f" + std::to_string(f)));
    // This also stops the clip, which plays after creation. A true playing flag in a case can
    // therefore come only from op. With start 1 it is a go-to to the frame shown: it stops the
    // clip without running f1.
    c->gotoAndStop(tc.start);
    log.clear();
    testing::internal::CaptureStderr();
    tc.op(*c);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c->currentFrame(), tc.frame);
    EXPECT_EQ(log, tc.ran);
    EXPECT_EQ(c->isPlaying(), tc.playing);
    // The check of the error text is chosen by the word "unknown" in the case name, so a renamed
    // case must keep that word or the check no longer runs.
    if (std::string(tc.name).find("unknown") != std::string::npos) {
      EXPECT_THAT(err, HasSubstr("nope"));
    }
  }
}

TEST_F(Timeline, LabelsAndCurrentLabel) {
  lib->add("steps", clip(6, {}, {{2, "a1"}, {4, "a2"}}));
  auto c = lib->make("steps");
  EXPECT_EQ(c->totalFrames(), 6);
  EXPECT_EQ(c->labels(), (std::vector<rt::FrameLabel>{{"a1", 2}, {"a2", 4}}));
  EXPECT_EQ(c->frameOfLabel("a2"), 4);
  EXPECT_FALSE(c->frameOfLabel("a3").has_value());
  // A label holds from its own frame up to the next label: frame 3 still reports a1 and frame 6
  // still a2. Frame 1 lies before the first label and reports an empty string.
  const std::vector<std::pair<int, std::string>> expected = {{1, ""}, {2, "a1"}, {3, "a1"}, {4, "a2"}, {6, "a2"}};
  for (const auto& [frame, label] : expected) {
    c->gotoAndStop(frame);
    EXPECT_EQ(c->currentLabel(), label) << "frame " << frame;
  }
  // Unlike currentLabel, currentFrameLabel does not look back: on frame 3 it is empty although
  // currentLabel is a1 there.
  c->gotoAndStop(3);
  EXPECT_EQ(c->currentFrameLabel(), "");
  c->gotoAndStop(4);
  EXPECT_EQ(c->currentFrameLabel(), "a2");
}

TEST_F(Timeline, AGotoInsideAnActionNestsBeforeTheOuterGotoReturns) {
  lib->add("steps", clip(5));
  auto c = lib->make("steps");
  // The clip is captured by reference, so the script stored in it holds no owning pointer back to
  // the clip.
  c->addFrameScript(2, [&] {
    log.push_back("f2 begins");
    c->gotoAndStop(4);
    log.push_back("f2 ends at " + std::to_string(c->currentFrame()));
  });
  c->addFrameScript(4, [&] {
    log.push_back("f4");
    c->gotoAndStop(4);  // the frame shown: nothing
  });
  // The go-to to 2 starts the first script, whose go-to to 4 runs the second one to its end before
  // returning. The outer script then resumes on frame 4, and the caller sees 4 as well, not the 2
  // it asked for.
  c->gotoAndStop(2);
  log.push_back("caller sees " + std::to_string(c->currentFrame()));
  EXPECT_THAT(log, ElementsAre("f2 begins", "f4", "f2 ends at 4", "caller sees 4"));
}

// Counts the places where part starts in text. The search resumes one character after the last
// match, so overlapping matches count too: "aa" is found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Each case places clips whose frames send clips back and forth on the main
// timeline and returns the go-to that starts the loop (null when building
// starts it). Scripts stop going after kRunaway runs, so that a loop the bound
// misses fails here instead of hanging.
TEST_F(Timeline, GotosSendingClipsBackAndForthAreRefusedPastTheNestingBound) {
  constexpr int kRunaway = 10000;
  int runs = 0;
  // Copies of this lambda share the one counter through the reference, so the runs of all scripts
  // in a case add up, whichever clip they belong to.
  auto going = [&runs] { return ++runs <= kRunaway; };
  struct Case {
    const char* name;
    // Sets the clips up in the given library and on main, then returns the go-to that starts the
    // loop, or null if making the clip has already run it.
    std::function<std::function<void()>(Library&)> build;
  };
  const std::vector<Case> cases = {
      {"authored actions of one clip",
       [&](Library& l) -> std::function<void()> {
         // Frame 1 sends the clip to 2 and frame 2 sends it back to 1. Frame 1's action runs
         // during make, so the loop is over before addChild. Authored actions do not call going,
         // so runs stays 0 in this case.
         content::ClipDef def = clip(2);
         def.actions[1].op = def.actions[2].op = content::FrameAction::Op::GotoAndPlay;
         def.actions[1].frame = 2;
         def.actions[2].frame = 1;
         l.add("pingpong", def);
         main->addChild(l.make("pingpong"));
         return nullptr;
       }},
      {"scripts of two clips that move each other",
       [&](Library& l) -> std::function<void()> {
         l.add("two", clip(2));
         auto a = l.make("two"), b = l.make("two");
         // On a two-frame clip 3 - currentFrame is the other frame: 1 gives 2 and 2 gives 1. Each
         // go-to is therefore a real arrival and runs the next script. The pointer is raw because
         // a and b hold scripts aimed at each other, and owning pointers would form a cycle; main
         // keeps the clips alive after build returns.
         auto toggle = [&](rt::MovieClip* c) {
           return [c, going] {
             if (going()) c->gotoAndStop(3 - c->currentFrame());
           };
         };
         for (int f : {1, 2}) {
           a->addFrameScript(f, toggle(b.get()));
           b->addFrameScript(f, toggle(a.get()));
         }
         main->addChild(a);
         main->addChild(b);
         return [c = a.get()] { c->gotoAndStop(3 - c->currentFrame()); };
       }},
      // Two go-tos per script: a nest that did not unwind at once after the
      // refusal would take 2^64 steps.
      {"scripts that go twice",
       [&](Library& l) -> std::function<void()> {
         l.add("three", clip(3));
         auto c = l.make("three");
         // Frame f goes to the next frame and then to the one after it, wrapping at 3: frame 1
         // goes to 2 and 3, frame 2 to 3 and 1, frame 3 to 1 and 2. Neither target is f itself.
         for (int f : {1, 2, 3})
           c->addFrameScript(f, [c = c.get(), f, going] {
             if (!going()) return;
             c->gotoAndStop(f % 3 + 1);
             c->gotoAndStop((f + 1) % 3 + 1);
           });
         main->addChild(c);
         return [c = c.get()] { c->gotoAndStop(c->currentFrame() % 3 + 1); };
       }},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Clips of the previous case leave the stage first, so the ticks below do not move them.
    main->removeChildren();
    auto l = std::make_shared<Library>();
    runs = 0;
    // The capture must be in place before build, because the first case runs into the bound while
    // its clip is being made.
    rt::log::Capture capture;
    std::function<void()> start = tc.build(*l);
    if (start) start();
    EXPECT_EQ(occurrences(capture.text(), "refused"), 1u) << capture.text();
    EXPECT_THAT(capture.text(), HasSubstr("nested 64 deep"));
    // The limit grows with the nesting depth, not with the number of branches. Scripts that went
    // on to their second go-to at each level after the refusal would run up to kRunaway instead.
    EXPECT_LE(runs, 2 * rt::MovieClip::kMaxGotoNesting);
    // The game goes on: ticks play and go-tos work; the same loop again is
    // refused again without saying so again.
    l->add("plain", clip(5));
    auto plain = l->make("plain");
    main->addChild(plain);
    // A new clip plays from frame 1, so three ticks take it over 2 and 3 to 4.
    for (int i = 0; i < 3; ++i) stage->tick();
    EXPECT_EQ(plain->currentFrame(), 4);
    plain->gotoAndStop(2);
    EXPECT_EQ(plain->currentFrame(), 2);
    // The capture still holds the text of the first run, so a count of 1 means that the repeat
    // added no report. The first case has no start function and repeats nothing.
    if (start) start();
    EXPECT_EQ(occurrences(capture.text(), "refused"), 1u) << capture.text();
  }
  // The scripts refer to the local counter runs, while main outlives this test body, so the clips
  // are taken off it here.
  main->removeChildren();
}

// ---------------------------------------------------------------- actions

TEST_F(Timeline, CreationRunsFrameOneWithChildrenBuiltAndTheirActionsFirst) {
  content::ClipDef kid = clip(2);
  kid.actions[1] = callAction("kid frame 1");
  // The factory supplies the object that the symbol is built into. Both symbols use Recorders
  // writing to the same log, which makes the order across parent and child visible.
  lib->add("kid", kid, [this] { return std::make_shared<Recorder>(&log); });
  content::ClipDef panel = clip(3, {place("kid", "kid")});
  panel.actions[1] = callAction("panel frame 1");
  lib->add("panel", panel, [this] { return std::make_shared<Recorder>(&log); });

  // No batch is open, so the frame 1 actions have run by the time make returns. The panel is not
  // yet on any list then, hence its "(no parent)"; the kid's entry lacks that suffix because it
  // already sits in the panel.
  auto p = lib->make("panel");
  // Every class of the tree sees its children before any action runs, the
  // child's action finds its parent, and children run before their parent.
  EXPECT_THAT(log, ElementsAre("ready:empty", "ready:with children", "kid frame 1", "panel frame 1 (no parent)"));
  EXPECT_EQ(p->currentFrame(), 1);
  EXPECT_TRUE(p->isPlaying());
}

TEST_F(Timeline, ABatchLetsANewTreeReachTheStageBeforeItsFirstActions) {
  lib->add("kid", clip(1));
  lib->add("movie", clip(2, {place("kid", "kid")}));
  std::shared_ptr<rt::MovieClip> movie;
  {
    // While the batch is open, frame 1 actions wait. That leaves time to attach scripts to frame 1
    // and to put the tree on the stage; without it make would run frame 1 before either could
    // happen.
    rt::FirstFrameBatch batch;
    movie = lib->make("movie");
    movie->addFrameScript(1, [&] { log.push_back(movie->stage() ? "movie on stage" : "movie off stage"); });
    auto kid = movie->child<rt::MovieClip>("kid");
    // The script gets a copy of this raw pointer, since the local kid ends with the inner block
    // while the script stays with the clip. The movie owns the kid.
    rt::MovieClip* k = kid.get();
    kid->addFrameScript(1, [&, k] { log.push_back(k->root() == main.get() ? "kid under root" : "kid alone"); });
    main->addChild(movie);
    EXPECT_THAT(log, IsEmpty());
    // The waiting actions run here, child before parent as in an ordinary creation, and now both
    // find themselves under the stage's root.
    batch.finish();
  }
  EXPECT_THAT(log, ElementsAre("kid under root", "movie on stage"));
}

TEST_F(Timeline, AuthoredActionsAreStopPlayGotoAndCalls) {
  content::ClipDef def = clip(6, {}, {{5, "five"}});
  def.actions[1] = stopAction();
  def.actions[3] = gotoStopLabel("five");
  def.actions[5] = callAction("arrived");
  def.actions[6] = callAction("missing");
  lib->add("auth", def, [this] { return std::make_shared<Recorder>(&log); });
  auto c = lib->make("auth");
  log.clear();
  EXPECT_FALSE(c->isPlaying()) << "frame 1 stops the clip at creation";
  // Three steps in one call: the arrival at 3 runs its authored go-to to the label "five", that
  // stops the clip on frame 5, and frame 5 calls "arrived". The nested stop comes after the outer
  // play, so the clip ends up stopped.
  c->gotoAndPlay(3);
  EXPECT_EQ(c->currentFrame(), 5);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_THAT(log, ElementsAre("arrived (no parent)"));

  // A call to an operation the clip does not have is reported by name on stderr, and the go-to
  // still returns normally.
  testing::internal::CaptureStderr();
  c->gotoAndStop(6);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("missing"));
}

TEST_F(Timeline, AnAttachedScriptReplacesTheAuthoredActionAndRemovingLeavesNone) {
  content::ClipDef def = clip(2);
  def.actions[2] = callAction("authored");
  lib->add("c", def, [this] { return std::make_shared<Recorder>(&log); });
  auto c = lib->make("c");
  log.clear();
  c->addFrameScript(2, logs("attached"));
  c->gotoAndStop(2);
  // Leaving frame 2 makes the next go-to to it a real arrival. On the frame already shown it would
  // run nothing, and the check after the removal would prove nothing.
  c->gotoAndStop(1);
  // Removing the attached script does not bring the authored action back: the frame is left with
  // no action, and the log keeps its single entry.
  c->removeFrameScript(2);
  EXPECT_FALSE(c->hasFrameAction(2));
  c->gotoAndStop(2);
  EXPECT_THAT(log, ElementsAre("attached"));
}

TEST_F(Timeline, CallOperationsRegisteredByName) {
  content::ClipDef def = clip(2);
  def.actions[2] = callAction("open");
  lib->add("c", def);
  auto c = lib->make("c");
  // The operation is registered after the clip was made, which is early enough because the name is
  // looked up when frame 2 is reached.
  c->registerOperation("open", logs("opened"));
  c->gotoAndStop(2);
  EXPECT_THAT(log, ElementsAre("opened"));
}

// ---------------------------------------------------------------- open arrivals

struct OpenCase {
  const char* name;
  int start;
  bool boundBefore;  // a1 already on frame 1 before the dispatch
  // Runs inside the dispatch with two scripts that differ in their key, so that a case can bind
  // the one that already ran or a new one.
  std::function<void(rt::MovieClip&, const rt::MovieClip::Script& a1, const rt::MovieClip::Script& other)> work;
  Log during;  // logged inside the dispatch
  // This is the whole log, entries of during included: {"a1"} in both means that nothing more ran
  // at the end, while {"a1"} and then {"a1", "other"} means that other ran there.
  Log after;   // logged once it has ended
};

// A go-to inside a dispatch, even to the frame shown, leaves that frame's arrival open. A script
// bound to the frame before the dispatch ends runs at its end, provided the clip is still there
// and the same script has not already run in this arrival.
TEST_F(Timeline, AGotoInADispatchLeavesTheArrivalOpenUntilItEnds) {
  using Script = rt::MovieClip::Script;
  const std::vector<OpenCase> cases = {
      {"same-frame go-to, then bind: runs once at the end", 1, false,
       [](rt::MovieClip& c, const Script& a1, const Script&) {
         c.gotoAndStop(1);
         c.addFrameScript(1, a1);
       },
       {}, {"a1"}},
      {"binding the same script twice runs it once", 1, false,
       [](rt::MovieClip& c, const Script& a1, const Script&) {
         c.gotoAndStop(1);
         c.addFrameScript(1, a1);
         c.addFrameScript(1, a1);
       },
       {}, {"a1"}},
      {"the go-to already ran it: binding it again runs nothing more", 3, true,
       [](rt::MovieClip& c, const Script& a1, const Script&) {
         c.gotoAndStop(1);
         c.addFrameScript(1, a1);
       },
       {"a1"}, {"a1"}},
      {"the go-to ran another script: the new one runs at the end", 3, true,
       [](rt::MovieClip& c, const Script&, const Script& other) {
         c.gotoAndStop(1);
         c.addFrameScript(1, other);
       },
       {"a1"}, {"a1", "other"}},
      {"no go-to in the dispatch: binding runs nothing", 1, false,
       [](rt::MovieClip& c, const Script& a1, const Script&) { c.addFrameScript(1, a1); }, {}, {}},
      {"the clip moved on before the end: nothing", 1, false,
       [](rt::MovieClip& c, const Script& a1, const Script&) {
         c.gotoAndStop(1);
         c.addFrameScript(1, a1);
         c.gotoAndStop(2);
       },
       {}, {}},
      {"bound to another frame: nothing", 1, false,
       [](rt::MovieClip& c, const Script& a1, const Script&) {
         c.gotoAndStop(1);
         c.addFrameScript(2, a1);
       },
       {}, {}},
      {"play from the frame shown, then bind", 1, false,
       [](rt::MovieClip& c, const Script& a1, const Script&) {
         c.gotoAndPlay(1);
         c.addFrameScript(1, a1);
       },
       {}, {"a1"}},
  };
  lib->add("steps", clip(4));
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    log.clear();
    auto c = lib->make("steps");
    // The key, made of the clip and a name, gives a script an identity. By it a second binding of
    // a1 counts as the same script, while other counts as a new one.
    Script a1 = Script::keyed(c.get(), "a1", logs("a1"));
    Script other = Script::keyed(c.get(), "other", logs("other"));
    // Bound while the clip is on frame 1, then the clip is sent to start. With start 3, the case's
    // go-to to frame 1 is a real arrival and runs a1 at once, inside the dispatch.
    if (tc.boundBefore) c->addFrameScript(1, a1);
    c->gotoAndStop(tc.start);
    log.clear();
    Log during;
    inDispatch([&] {
      tc.work(*c, a1, other);
      // The log must be copied while the dispatch is still running, because its end adds the
      // entries of the open arrival.
      during = log;
    });
    EXPECT_EQ(during, tc.during);
    EXPECT_EQ(log, tc.after);
  }
}

TEST_F(Timeline, AnOpenArrivalOfAFreshChildRunsItsStepAfterTheSetUp) {
  // A scene handler sends a placed step clip to frame 1 and binds it; the
  // step runs when the handler's dispatch is over, once.
  lib->add("coin", clip(3, {}, {{1, "a1"}, {3, "a2"}}));
  lib->add("scene", clip(2, {place("coin", "coin", 2, 2)}));
  auto scene = lib->make("scene");
  main->addChild(scene);
  scene->addFrameScript(2, [&] {
    auto coin = scene->child<rt::MovieClip>("coin");
    // The coin was made as the scene arrived at frame 2 and already shows frame 1. The go-to runs
    // nothing by itself, but it opens the arrival, and the script bound next through the label a1
    // (frame 1) waits for the end of the dispatch.
    coin->gotoAndStop(1);
    coin->addFrameScript("a1", rt::MovieClip::Script::keyed(coin.get(), "coinfun1", logs("coinfun1")));
    log.push_back("handler done");
  });
  inDispatch([&] { scene->gotoAndStop(2); });
  EXPECT_THAT(log, ElementsAre("handler done", "coinfun1"));
}

// ---------------------------------------------------------------- timeline children

TEST_F(Timeline, SpanChildrenLiveExactlyInTheirSpanAndComeBackFresh) {
  lib->add("box", clip(1));
  // The numbers after the names are the first and last frame of the span, then the position: prop
  // lives on frames 2 to 4 at (30, 40), deco on all six frames.
  lib->add("room", clip(6, {place("box", "prop", 2, 4, 30, 40), place("box", "deco", 1, 6)}));
  auto room = lib->make("room");
  main->addChild(room);
  EXPECT_EQ(room->getChildByName("prop"), nullptr);

  room->gotoAndStop(2);
  auto first = room->getChildByName("prop");
  ASSERT_NE(first, nullptr);
  auto deco = room->getChildByName("deco");
  int presses = 0;
  // The listener, the filter and the moved x mark this instance. None of them may turn up on the
  // one built when the span is entered again.
  first->addEventListener(rt::events::press, rt::DisplayObject::Listener::anonymous([&](rt::Event&) { ++presses; }));
  first->setFilters({rt::makeGlow(0xFFFF00)});
  first->setX(500);

  room->gotoAndStop(4);
  EXPECT_EQ(room->getChildByName("prop"), first) << "identity is kept within the span";
  room->gotoAndStop(3);
  EXPECT_EQ(room->getChildByName("prop"), first) << "also when going back within it";

  room->gotoAndStop(5);
  EXPECT_EQ(room->getChildByName("prop"), nullptr);
  EXPECT_EQ(first->parent(), nullptr);

  room->gotoAndStop(2);
  auto fresh = room->getChildByName("prop");
  ASSERT_NE(fresh, nullptr);
  // The variable first still holds the old object, so its address cannot have been reused and
  // different pointers do mean a new instance.
  EXPECT_NE(fresh, first);
  EXPECT_FALSE(fresh->hasEventListener(rt::events::press));
  EXPECT_TRUE(fresh->filters().empty());
  EXPECT_EQ(fresh->x(), 30);
  EXPECT_EQ(room->getChildByName("deco"), deco) << "a child placed on every frame stays";
}

TEST_F(Timeline, CodeChildrenStayAndPlacedChildrenKeepTheirAuthoredOrder) {
  lib->add("box", clip(1));
  lib->add("room", clip(4, {place("box", "A", 1, 4), place("box", "B", 2, 3), place("box", "C", 1, 4)}));
  auto room = lib->make("room");
  auto mine = std::make_shared<rt::Container>();
  mine->setName("code");
  // The room already has A and C from frame 1, so the code child is added above them.
  room->addChild(mine);
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& c : room->children()) out.push_back(c->name());
    return out;
  };
  EXPECT_THAT(names(), ElementsAre("A", "C", "code"));
  room->gotoAndStop(2);
  EXPECT_THAT(names(), ElementsAre("A", "B", "C", "code"));
  room->gotoAndStop(4);
  // B is gone on frame 4, so the order becomes code, A, C. Back on frame 2, B must go in after A,
  // now at index 2 rather than 1: its place follows its placed siblings, not a fixed index.
  room->setChildIndex(mine.get(), 0);
  room->gotoAndStop(2);
  EXPECT_THAT(names(), ElementsAre("code", "A", "B", "C"));
  room->gotoAndStop(1);
  EXPECT_THAT(names(), ElementsAre("code", "A", "C"));
}

TEST_F(Timeline, AFramesChildrenExistBeforeItsActionRuns) {
  lib->add("box", clip(1));
  lib->add("room", clip(3, {place("box", "prop", 2, 3)}));
  auto room = lib->make("room");
  // The lookup happens while the action runs, so it fails if the children of frame 2 are placed
  // after the action.
  room->addFrameScript(2, [&] { log.push_back(room->getChildByName("prop") ? "prop there" : "prop missing"); });
  room->gotoAndStop(2);
  EXPECT_THAT(log, ElementsAre("prop there"));
}

TEST_F(Timeline, AnUnknownPlacedSymbolIsReportedAndSkipped) {
  lib->add("box", clip(1));
  lib->add("room", clip(1, {place("nosuch", "ghost"), place("box", "real")}));
  // Children of frame 1 are placed during make, so the capture has to start before it.
  testing::internal::CaptureStderr();
  auto room = lib->make("room");
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("nosuch"));
  EXPECT_EQ(room->numChildren(), 1);
  EXPECT_NE(room->getChildByName("real"), nullptr);
}

// ---------------------------------------------------------------- ticks

TEST_F(Timeline, ATickAdvancesParentsBeforeChildrenBottomToTop) {
  lib->add("leaf", clip(3));
  // The children span all three frames, so they survive the wrap to frame 1 and keep the scripts
  // attached below.
  lib->add("mid", clip(3, {place("leaf", "g", 1, 3)}));
  lib->add("top", clip(3, {place("mid", "c1", 1, 3), place("leaf", "c2", 1, 3)}));
  auto top = lib->make("top");
  top->setName("top");
  main->addChild(top);
  auto c1 = top->child<rt::MovieClip>("c1");
  auto g = c1->child<rt::MovieClip>("g");
  auto c2 = top->child<rt::MovieClip>("c2");
  for (auto& [clip, tag] : std::vector<std::pair<rt::MovieClip*, std::string>>{
           {top.get(), "top"}, {c1.get(), "c1"}, {g.get(), "g"}, {c2.get(), "c2"}}) {
    for (int f = 1; f <= 3; ++f) clip->addFrameScript(f, logs(tag + "@" + std::to_string(f)));
  }
  stage->tick();
  // A clip's whole subtree comes before its next sibling: g, a grandchild, advances before c2.
  EXPECT_THAT(log, ElementsAre("top@2", "c1@2", "g@2", "c2@2"));
  log.clear();
  stage->tick();
  stage->tick();
  EXPECT_THAT(log, ElementsAre("top@3", "c1@3", "g@3", "c2@3", "top@1", "c1@1", "g@1", "c2@1"))
      << "the last frame wraps to frame 1";
}

TEST_F(Timeline, WhatATickLeavesAlone) {
  lib->add("one", clip(1));
  lib->add("three", clip(3));
  auto single = lib->make("one");
  single->addFrameScript(1, logs("single"));
  single->play();
  auto stopped = lib->make("three");
  stopped->stop();
  auto offList = lib->make("three");
  auto spawner = lib->make("three");
  std::shared_ptr<rt::MovieClip> spawned;
  // The first tick takes the spawner to frame 2, which builds a clip and adds it to the list that
  // this same tick is walking.
  spawner->addFrameScript(2, [&] {
    spawned = lib->make("three");
    spawner->addChild(spawned);
  });
  main->addChild(single);
  main->addChild(stopped);
  main->addChild(spawner);

  stage->tick();
  EXPECT_THAT(log, IsEmpty()) << "a single frame does not arrive again";
  EXPECT_EQ(stopped->currentFrame(), 1);
  EXPECT_EQ(offList->currentFrame(), 1) << "off the display list nothing plays";
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->currentFrame(), 1) << "built during the tick, not advanced in it";
  // The spawned clip is on the list when this tick begins, so now it moves from 1 to 2.
  stage->tick();
  EXPECT_EQ(spawned->currentFrame(), 2);
}

TEST_F(Timeline, TheLoopDrivesTicksAtItsFrameRate) {
  lib->add("long", clip(100));
  auto c = lib->make("long");
  main->addChild(c);
  loop.setFrameRate(24);
  // At 24 frames a second a tick falls due about every 41.7 ms, the 24th at 1000 ms and the 25th
  // near 1042 ms. Advancing by 1010 ms therefore gives 24 ticks and takes the clip from frame 1 to
  // 25, well short of its wrap at 100.
  loop.advance(1010);
  EXPECT_EQ(stage->tickCount(), 24u);
  EXPECT_EQ(c->currentFrame(), 25);
}

// A tick walks the display list only while some clip on the stage plays:
// stopped clips, single frames and playing clips off the stage leave it
// alone, and the first clip that plays on the stage (or comes onto it
// playing) is advanced at the next tick as always.
TEST_F(Timeline, ATickWalksTheListOnlyWhileAClipOnTheStagePlays) {
  lib->add("one", clip(1));
  lib->add("three", clip(3));
  auto single = lib->make("one");
  // A new clip plays, so this one has to be stopped by hand. The one made next is left playing,
  // which shows that a clip off the stage does not cause a walk.
  auto stopped = lib->make("three");
  stopped->stop();
  auto offStage = lib->make("three");
  main->addChild(single);
  main->addChild(stopped);
  // Walks are counted from here on, so the checks do not depend on walks made earlier.
  const std::uint64_t before = stage->walkCount();
  for (int k = 0; k < 10; ++k) stage->tick();
  EXPECT_FALSE(stage->clipsMove());
  EXPECT_EQ(stage->walkCount(), before) << "nothing plays on the stage";
  EXPECT_EQ(offStage->currentFrame(), 1);

  stopped->play();
  EXPECT_TRUE(stage->clipsMove());
  stage->tick();
  EXPECT_EQ(stage->walkCount(), before + 1);
  EXPECT_EQ(stopped->currentFrame(), 2);
  // Stopping the only clip that plays on the stage ends the walks again: the next tick leaves the
  // count at before + 1.
  stopped->gotoAndStop(1);
  stage->tick();
  EXPECT_EQ(stage->walkCount(), before + 1);

  main->addChild(offStage);
  stage->tick();
  EXPECT_EQ(offStage->currentFrame(), 2) << "a playing clip put on the stage moves";
  main->removeChild(offStage.get());
  // Taking the clip off the list and dropping the test's own pointer destroys it while it is still
  // playing. The count of playing clips must let go of it, or the next tick would walk for nothing
  // and reach before + 3.
  offStage.reset();
  stage->tick();
  EXPECT_EQ(stage->walkCount(), before + 2) << "a destroyed clip plays no more";
}

}  // namespace
}  // namespace dt

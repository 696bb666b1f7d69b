// Pointer, key and application events: targets, bubbling, fall-through,
// listener rules, clicks, drag, broadcasts and the dispatch around each event.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "display_fixture.h"

namespace dt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Listener = rt::DisplayObject::Listener;

// Sends pointer, key and application events in through the stage and checks who receives them and
// in what order. A test builds a tree under the main timeline, attaches listeners, drives the
// stage in stage coordinates and then compares the shared log. Entries pile up in that log until a
// test clears it, and they hold the current target and the target but not the event type, so tests
// that trace several types tell them apart by order and count.
class Input : public StageTest {
 protected:
  // Logs "<currentTarget>:<target>" for each delivery of type on object.
  void trace(rt::DisplayObject& object, const char* type) {
    // The listener is made here and not handed back, so a trace stays on its object for the rest
    // of the test.
    object.addEventListener(type, Listener::anonymous([this](rt::Event& e) {
      log.push_back(nameOf(e.currentTarget()) + ":" + nameOf(e.target()));
    }));
  }
  static std::string nameOf(const rt::DisplayObject* o) {
    if (!o) return "null";
    // The stage is given no name in these tests, so it shows up in the log by its class name,
    // "Stage".
    return o->name().empty() ? o->className() : o->name();
  }
  // Finds out who takes a press by listening on the stage, where a bubbling press arrives with its
  // original target still set. The result stays "nothing" if no press gets there.
  std::string pressTarget(double x, double y) {
    std::string hit = "nothing";
    auto l = Listener::anonymous([&](rt::Event& e) { hit = nameOf(e.target()); });
    stage->addEventListener(rt::events::press, l);
    stage->pointerDown(x, y);
    // Ends the press, so that the next call does not start with the pointer still down.
    stage->pointerUp(x, y);
    // The listener refers to a local string, so it has to come off before this function returns.
    stage->removeEventListener(rt::events::press, l);
    return hit;
  }
};

TEST_F(Input, APressBubblesFromTheTargetToTheStage) {
  auto panel = box("panel", 0, 0, 400, 400);
  auto btn = box("btn", 100, 100, 50, 50);
  panel->addChild(btn);
  main->addChild(panel);
  for (rt::DisplayObject* o : std::vector<rt::DisplayObject*>{btn.get(), panel.get(), main.get(), stage.get()})
    trace(*o, rt::events::press);
  stage->pointerDown(120, 120);
  EXPECT_THAT(log, ElementsAre("btn:btn", "panel:btn", "root:btn", "Stage:btn"));

  log.clear();
  // Stopping here keeps the event from the main timeline and the stage, but not from the trace
  // already on the panel itself.
  panel->addEventListener(rt::events::press, Listener::anonymous([](rt::Event& e) { e.stopPropagation(); }));
  stage->pointerDown(120, 120);
  EXPECT_THAT(log, ElementsAre("btn:btn", "panel:btn")) << "stopped after the panel's listeners";
}

TEST_F(Input, LocalCoordinatesFollowTheCurrentTarget) {
  auto panel = box("panel", 100, 50, 400, 400);
  auto btn = box("btn", 10, 20, 50, 50);
  btn->setScaleX(2);
  panel->addChild(btn);
  main->addChild(panel);
  std::vector<rt::Point> seen;
  // One listener on both objects records the same press twice, once in each object's own space.
  auto record = Listener::anonymous([&](rt::Event& e) { seen.push_back({e.localX, e.localY}); });
  btn->addEventListener(rt::events::press, record);
  panel->addEventListener(rt::events::press, record);
  stage->pointerDown(130, 80);
  ASSERT_EQ(seen.size(), 2u);
  // From the stage inwards: 130 - 100 - 10 = 20, halved by the button's scale to 10, and 80 - 50 -
  // 20 = 10. For the panel it is 130 - 100 = 30 and 80 - 50 = 30.
  EXPECT_EQ(seen[0], (rt::Point{10, 10}));
  EXPECT_EQ(seen[1], (rt::Point{30, 30}));
}

// One arrangement of the two upper boxes: setup changes them after they are in the tree, at is a
// stage position, and target is the name that pressTarget() must return.
struct FallCase {
  const char* name;
  std::function<void(rt::Container& over, rt::Container& knob)> setup;
  rt::Point at;
  const char* target;
};

TEST_F(Input, ThePressGoesToTheDeepestVisibleObjectThatTakesInput) {
  // under: 0,0 200x200; over on top of it: 50,50 100x100 with its own
  // child knob: 60,60 20x20 (global).
  const std::vector<FallCase> cases = {
      {"covered by another object", [](rt::Container&, rt::Container&) {}, {100, 100}, "over"},
      {"outside everything", [](rt::Container&, rt::Container&) {}, {500, 500}, "Stage"},
      {"the child that takes input", [](rt::Container&, rt::Container&) {}, {65, 65}, "knob"},
      {"input off: falls through", [](rt::Container& o, rt::Container&) { o.setMouseEnabled(false); }, {100, 100},
       "under"},
      {"input off: its children still take it", [](rt::Container& o, rt::Container&) { o.setMouseEnabled(false); },
       {65, 65}, "knob"},
      {"input off: its own drawing over a child lets the press reach the child",
       [](rt::Container& o, rt::Container&) {
         o.setMouseEnabled(false);
         // Added last, so it lies above the knob and covers 50..90 on the stage, the press point
         // included. It counts as part of its container, which takes no input, so the press goes
         // on down to the knob.
         o.addChild(shapeOf(rectItem(0, 0, 40, 40)));
       },
       {65, 65}, "knob"},
      {"children off: the container takes its whole content",
       [](rt::Container& o, rt::Container&) { o.setMouseChildren(false); }, {65, 65}, "over"},
      {"both off: fully transparent",
       [](rt::Container& o, rt::Container&) {
         // With both switches off neither the container nor the knob can be a target, so the press
         // lands on the box beneath.
         o.setMouseEnabled(false);
         o.setMouseChildren(false);
       },
       {65, 65}, "under"},
      {"invisible takes nothing", [](rt::Container& o, rt::Container&) { o.setVisible(false); }, {65, 65}, "under"},
      {"alpha 0 still takes presses", [](rt::Container& o, rt::Container&) { o.setAlpha(0); }, {100, 100}, "over"},
      {"an invisible child is passed over", [](rt::Container&, rt::Container& k) { k.setVisible(false); }, {65, 65},
       "over"},
      {"a child without input leaves it to its parent",
       [](rt::Container&, rt::Container& k) { k.setMouseEnabled(false); }, {65, 65}, "over"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The tree is built afresh for every case, so a flag set by one setup cannot leak into the
    // next.
    main->removeChildren();
    auto under = box("under", 0, 0, 200, 200);
    auto over = box("over", 50, 50, 100, 100);
    // Placed relative to its parent: 50 + 10 puts it at 60, 60 on the stage, so 65, 65 is on the
    // knob while 100, 100 is on its parent alone.
    auto knob = box("knob", 10, 10, 20, 20);
    over->addChild(knob);
    main->addChild(under);
    main->addChild(over);
    tc.setup(*over, *knob);
    EXPECT_EQ(pressTarget(tc.at.x, tc.at.y), tc.target);
  }
}

TEST_F(Input, HitsFollowTheDrawnShapeNotTheBox) {
  auto under = box("under", 0, 0, 300, 300);
  auto round = std::make_shared<rt::Container>();
  round->setName("round");
  round->addChild(shapeOf(ellipseItem(0, 0, 100, 100)));
  auto tri = std::make_shared<rt::Container>();
  tri->setName("tri");
  tri->setX(150);
  content::ShapeItem poly;
  poly.kind = content::ShapeItem::Kind::Polygon;
  // A right triangle whose long side is the line x + y = 100. With the container at x 150, the
  // press at 160, 10 is local 10, 10 and inside; 240, 90 is local 90, 90, which is in the box but
  // past that line.
  poly.points = {0, 0, 100, 0, 0, 100};
  poly.fill = content::Paint{0xFF0000, 0.0};  // transparent, still drawn
  tri->addChild(shapeOf(poly));
  // It is given no text, so what takes the press is the field's 80 x 30 box and not any letters.
  auto label = std::make_shared<rt::TextField>();
  label->setName("label");
  label->setWidth(80);
  label->setHeight(30);
  label->setY(200);
  main->addChild(under);
  main->addChild(round);
  main->addChild(tri);
  main->addChild(label);
  EXPECT_EQ(pressTarget(50, 50), "round");
  // 5, 5 is 45 from the centre on both axes, about 64 in all, against a radius of 50.
  EXPECT_EQ(pressTarget(5, 5), "under") << "inside the ellipse's box, outside the ellipse";
  EXPECT_EQ(pressTarget(160, 10), "tri");
  EXPECT_EQ(pressTarget(240, 90), "under") << "beyond the triangle's diagonal";
  EXPECT_EQ(pressTarget(70, 220), "label") << "a text field by its box";
}

TEST_F(Input, TheStageWideSwitchStopsPointerEvents) {
  auto btn = box("btn", 0, 0, 100, 100);
  main->addChild(btn);
  trace(*btn, rt::events::press);
  trace(*btn, rt::events::move);
  stage->setInputEnabled(false);
  stage->pointerDown(10, 10);
  stage->pointerMove(20, 20);
  EXPECT_THAT(log, IsEmpty());
  stage->setInputEnabled(true);
  stage->pointerDown(10, 10);
  // A single entry: the listeners outlived the switch, and the press made while input was off was
  // dropped, not kept for later.
  EXPECT_THAT(log, ElementsAre("btn:btn"));
}

TEST_F(Input, AFlagChangedDuringDispatchDoesNotStopTheEventInFlight) {
  auto panel = box("panel", 0, 0, 400, 400);
  auto btn = box("btn", 0, 0, 50, 50);
  panel->addChild(btn);
  main->addChild(panel);
  // Hides the target and shuts off its parent in the middle of the dispatch. The event must still
  // climb the path it set out on, or the panel and the main timeline would miss it.
  btn->addEventListener(rt::events::press, Listener::anonymous([&](rt::Event&) {
    panel->setMouseChildren(false);
    panel->setMouseEnabled(false);
    btn->setVisible(false);
  }));
  trace(*panel, rt::events::press);
  trace(*main, rt::events::press);
  stage->pointerDown(10, 10);
  EXPECT_THAT(log, ElementsAre("panel:btn", "root:btn"));
  log.clear();
  stage->pointerDown(10, 10);
  // Neither the button nor the panel can be hit now, so the stage itself is the target and the
  // main timeline is not on the way.
  EXPECT_THAT(log, IsEmpty()) << "the next press sees the flags: the stage takes it";
}

TEST_F(Input, ListenersAreIdempotentAndAddedOnesMissTheEventInFlight) {
  struct Counter {
    int n = 0;
    void onPress(rt::Event&) { ++n; }
  } counter;
  auto btn = box("btn", 0, 0, 50, 50);
  main->addChild(btn);
  auto handler = Listener::method(&counter, &Counter::onPress);
  btn->addEventListener(rt::events::press, handler);
  // Adding the same listener for the same type again has no effect, so a press counts once and a
  // single removal is enough.
  btn->addEventListener(rt::events::press, handler);
  btn->removeEventListener(rt::events::release, handler);  // never added: nothing
  EXPECT_TRUE(btn->hasEventListener(rt::events::press, handler));
  stage->pointerDown(10, 10);
  EXPECT_EQ(counter.n, 1);

  int late = 0;
  // Made once, outside the listener that adds it. That listener runs on every press, and since it
  // passes the same object each time, the repeated adds do not pile up.
  auto lateListener = Listener::anonymous([&](rt::Event&) { ++late; });
  btn->addEventListener(rt::events::press, Listener::anonymous([&](rt::Event&) {
    btn->addEventListener(rt::events::press, lateListener);
    main->addEventListener(rt::events::press, lateListener);
  }));
  stage->pointerDown(10, 10);
  EXPECT_EQ(late, 0) << "added during the dispatch, on the target and on an ancestor still to come";
  stage->pointerDown(10, 10);
  // One call on the button and one on the main timeline, both from listeners added during the
  // press before.
  EXPECT_EQ(late, 2);

  btn->removeEventListener(rt::events::press, handler);
  EXPECT_FALSE(btn->hasEventListener(rt::events::press, handler));
  int before = counter.n;
  stage->pointerDown(10, 10);
  EXPECT_EQ(counter.n, before);
}

TEST_F(Input, AListenerRemovedDuringDispatchIsNotCalled) {
  auto btn = box("btn", 0, 0, 50, 50);
  main->addChild(btn);
  // Declared before the first listener, which captures it by reference in order to remove it. It
  // is registered second, so it would have been next in line when it is taken off.
  auto second = Listener::anonymous([&](rt::Event&) { log.push_back("second"); });
  btn->addEventListener(rt::events::press, Listener::anonymous([&](rt::Event&) {
    log.push_back("first");
    btn->removeEventListener(rt::events::press, second);
  }));
  btn->addEventListener(rt::events::press, second);
  stage->pointerDown(10, 10);
  EXPECT_THAT(log, ElementsAre("first"));
}

TEST_F(Input, ReleaseGoesUnderThePointerAndClickNeedsTheSameObject) {
  auto a = box("a", 0, 0, 50, 50);
  auto b = box("b", 100, 0, 50, 50);
  main->addChild(a);
  main->addChild(b);
  for (auto* o : {a.get(), b.get()}) {
    trace(*o, rt::events::release);
    trace(*o, rt::events::click);
  }
  stage->pointerDown(10, 10);
  stage->pointerUp(110, 10);
  // Object a hears nothing at all: the release belongs to whatever is under the pointer, and a
  // click needs the press and the release on the same object.
  EXPECT_THAT(log, ElementsAre("b:b")) << "a release on b, no click";
  log.clear();
  stage->pointerDown(10, 10);
  stage->pointerUp(20, 20);
  // Two entries for one object, its release and its click; the positions may differ as long as
  // both are on it.
  EXPECT_THAT(log, ElementsAre("a:a", "a:a"));
}

TEST_F(Input, MovesAndTheStageLeave) {
  auto a = box("a", 0, 0, 50, 50);
  main->addChild(a);
  trace(*a, rt::events::move);
  trace(*main, rt::events::stageLeave);
  trace(*stage, rt::events::stageLeave);
  stage->pointerMove(10, 10);
  stage->pointerMove(500, 500);
  stage->pointerLeave();
  // The move to 500, 500 is off the box and leaves no entry there. The leave event goes to the
  // stage alone, so the trace on the main timeline stays silent.
  EXPECT_THAT(log, ElementsAre("a:a", "Stage:Stage"));
}

TEST_F(Input, DragKeepsTheGrabOffsetAndItsBounds) {
  main->setX(10);  // the dragged object's parent is offset
  auto item = box("item", 100, 100, 60, 60);
  main->addChild(item);
  item->addEventListener(rt::events::press, Listener::anonymous([&](rt::Event&) { item->startDrag(); }));
  // In the parent's space the pointer is at 120, 140, so the item is held 20, 40 from its origin.
  // The move to 230, 240 is 220, 240 there, and taking off the grab offset gives 200, 200.
  stage->pointerDown(130, 140);
  stage->pointerMove(230, 240);
  EXPECT_EQ(item->x(), 200);
  EXPECT_EQ(item->y(), 200);
  item->stopDrag();
  stage->pointerMove(300, 300);
  EXPECT_EQ(item->x(), 200) << "stopped";

  item->setX(100);
  item->setY(100);
  // The item was put back by hand, so the pointer returns to the first grab point before the drag
  // starts. The drag then takes up the same 20, 40 offset.
  stage->pointerMove(130, 140);
  item->startDrag(false, rt::Rect{0, 0, 150, 150});
  // Without limits this would give 590 - 20 = 570 and 30 - 40 = -10. The rectangle limits the
  // item's position in its parent's space, so these become 150 and 0.
  stage->pointerMove(600, 30);
  EXPECT_EQ(item->x(), 150);
  EXPECT_EQ(item->y(), 0);
  EXPECT_EQ(stage->dragTarget(), item.get());

  // Starting again replaces the drag in progress, limits included: x becomes 600 - 10 = 590, well
  // past the earlier 150, without waiting for another move.
  item->startDrag(true);
  EXPECT_EQ(item->x(), 590) << "lock centre puts the origin on the pointer at once";
  EXPECT_EQ(item->y(), 30);
  item->stopDrag();
  EXPECT_EQ(stage->dragTarget(), nullptr);
}

TEST_F(Input, TheBackKeyCanBeSuppressed) {
  int seen = 0;
  auto handler = Listener::anonymous([&](rt::Event& e) {
    ++seen;
    if (e.key == rt::keys::back) e.preventDefault();
  });
  // The return value says whether the default action should go ahead.
  EXPECT_TRUE(stage->keyDown(rt::keys::back)) << "nobody listens: the default happens";
  stage->addEventListener(rt::events::keyDown, handler);
  EXPECT_FALSE(stage->keyDown(rt::keys::back));
  EXPECT_TRUE(stage->keyDown(rt::keys::enter));
  // Two and not three, because the first key came before the listener was added. The enter key was
  // heard too, but its default was left alone.
  EXPECT_EQ(seen, 2);
}

TEST_F(Input, ActivationAndFramesAreBroadcastToEveryListener) {
  auto onList = box("onList", 0, 0, 10, 10);
  main->addChild(onList);
  // Never added to the tree, so it shows that broadcasts go to listeners wherever their objects
  // are, on the stage or off it.
  auto offList = box("offList", 0, 0, 10, 10);
  for (auto* o : {onList.get(), offList.get()}) {
    trace(*o, rt::events::activate);
    trace(*o, rt::events::deactivate);
    trace(*o, rt::events::enterFrame);
  }
  stage->deactivate();
  stage->activate();
  // The first pair comes from the deactivation and the second from the activation, each in the
  // order the listeners were added.
  EXPECT_THAT(log, ElementsAre("onList:onList", "offList:offList", "onList:onList", "offList:offList"));
  log.clear();
  stage->tick();
  EXPECT_THAT(log, ElementsAre("onList:onList", "offList:offList")) << "once per tick";

  log.clear();
  int late = 0;
  // Adds a new listener on every tick. After two ticks the count is 1: the listener from the first
  // tick has run, and the one from the second is still waiting.
  onList->addEventListener(rt::events::enterFrame, Listener::anonymous([&](rt::Event&) {
    offList->addEventListener(rt::events::enterFrame, Listener::anonymous([&](rt::Event&) { ++late; }));
  }));
  stage->tick();
  EXPECT_EQ(late, 0) << "a frame listener added during the broadcast waits for the next";
  stage->tick();
  EXPECT_EQ(late, 1);
}

TEST_F(Input, EachEventIsOneDispatchSoDispatchEndWorkFollowsIt) {
  auto btn = box("btn", 0, 0, 50, 50);
  main->addChild(btn);
  // The hook and the listener write to the same log, so their order there shows that the hook runs
  // after the listener and not in the middle of the event.
  auto hook = loop.addDispatchEndHook([&] { log.push_back("dispatch end"); });
  btn->addEventListener(rt::events::press, Listener::anonymous([&](rt::Event&) {
    EXPECT_TRUE(loop.inDispatch());
    log.push_back("press");
  }));
  stage->pointerDown(10, 10);
  loop.removeDispatchEndHook(hook);
  EXPECT_THAT(log, ElementsAre("press", "dispatch end"));
}

TEST_F(Input, StageMembershipEventsReachTheWholeSubtree) {
  auto panel = box("panel", 0, 0, 10, 10);
  auto inner = box("inner", 0, 0, 5, 5);
  panel->addChild(inner);
  for (auto* o : {panel.get(), inner.get()}) {
    trace(*o, rt::events::addedToStage);
    trace(*o, rt::events::removedFromStage);
  }
  main->addChild(panel);
  // The parent hears of it before its child, and the child is told although it was not itself
  // added.
  EXPECT_THAT(log, ElementsAre("panel:panel", "inner:inner"));
  log.clear();
  auto other = box("other", 0, 0, 10, 10);
  // The new parent is not on the stage, so this one call both moves the panel and takes its whole
  // subtree off the stage.
  other->addChild(panel);  // moved off the stage
  EXPECT_THAT(log, ElementsAre("panel:panel", "inner:inner"));
  EXPECT_EQ(inner->stage(), nullptr);
  EXPECT_EQ(inner->root(), nullptr);
  // Adding the outer box puts everything below it back on the stage. The root is then the main
  // timeline, not the stage above it.
  main->addChild(other);
  EXPECT_EQ(inner->root(), main.get());
  EXPECT_EQ(inner->stage(), stage.get());
}

}  // namespace
}  // namespace dt

/*
 * Tests rt::TouchScroller by feeding it finger positions and clock steps directly, without pointer
 * events. startDrag sets the anchor, drag moves the content by the distance from it, and
 * throwContent ends the drag with a glide that the tween manager runs on the loop's frames. The
 * finger's speed depends on the times of the moves, so tests advance the clock between calls to
 * drag. Bounds limit both the drag and the glide.
 */
#include "runtime/tween/touch_scroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tween_fixture.h"

namespace {

using rt::Point;
using rt::Rect;
using rt::ScrollAxis;
using tw::box;

// A 200 x 1000 list in a panel at (100, 50) showing a 200 x 300 window:
// the list may rest anywhere from y -700 to y 0.
class Scroller : public tw::TweenTest {
 protected:
  std::shared_ptr<rt::Container> panel = box("panel", 100, 50, 0, 0);
  std::shared_ptr<rt::Container> list = box("list", 0, 0, 200, 1000);
  rt::TouchScroller scroller{loop, tweens};

  void SetUp() override {
    // The base sets the frame rate that frames() and the glide timings rely on.
    TweenTest::SetUp();
    stage->addChild(panel);
    panel->addChild(list);
    scroller.setContent(list);
    scroller.setBounds(Rect{0, 0, 200, 300});
  }

  // A swipe of `steps` moves of dy stage pixels, one every 20 ms, from (150, 400).
  void swipe(int steps, double dy) {
    scroller.startDrag(Point{150, 400});
    for (int i = 1; i <= steps; ++i) {
      advanceTo(loop.nowMs() + 20);
      // Each point is measured from the press, not from the previous move: with dy -20 and five
      // steps the finger ends at 300.
      scroller.drag(Point{150, 400 + dy * i});
    }
  }
};

TEST_F(Scroller, DragFollowsTheFingerAlongItsAxisWithinTheBounds) {
  const struct {
    ScrollAxis axis;
    Point size;  // of the content
    Rect area;
    std::vector<Point> moves;      // stage points after a press at (400, 400)
    std::vector<double> expected;  // content position along the axis after each
  } cases[] = {
      {ScrollAxis::Vertical,
       {200, 1000},
       {0, 0, 200, 300},
       {{400, 350}, {430, 250}, {400, 450}, {400, -900}, {400, 390}},
       {-50, -150, 0, -700, -10}},
      {ScrollAxis::Horizontal,
       {1000, 200},
       {0, 0, 300, 200},
       {{350, 400}, {250, 430}, {450, 400}, {-900, 400}, {390, 400}},
       {-50, -150, 0, -700, -10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis == ScrollAxis::Vertical ? "vertical" : "horizontal");
    auto content = box("content", 0, 0, c.size.x, c.size.y);
    panel->addChild(content);
    // A separate scroller for each case, because the fixture's own is built with default options.
    rt::TouchScroller s(loop, tweens, rt::TouchScrollerOptions{.axis = c.axis});
    s.setContent(content);
    s.setBounds(c.area);
    s.startDrag(Point{400, 400});
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      s.drag(c.moves[i]);
      const double along = c.axis == ScrollAxis::Vertical ? content->y() : content->x();
      const double across = c.axis == ScrollAxis::Vertical ? content->x() : content->y();
      // Position comes from the total distance since the press, clamped afterwards. The finger at
      // -900 asks for -1300 and gets -700, yet at 390 the content is at -10, so overshoot is not
      // carried along. The moves to 430 across the axis have no effect.
      EXPECT_EQ(along, c.expected[i]) << "move " << i;
      EXPECT_EQ(across, 0) << "move " << i;
    }
  }
}

TEST_F(Scroller, LimitsKeepTheContentCoveringTheVisibleArea) {
  const struct {
    const char* name;
    Rect drawn;  // the content's drawing, in its own space
    Rect area;
    double lo, hi;
  } cases[] = {
      {"taller than the area", {0, 0, 200, 1000}, {0, 0, 200, 300}, -700, 0},
      {"area lower down", {0, 0, 200, 1000}, {0, 100, 200, 300}, -600, 100},
      {"drawing starts below the origin", {0, 40, 200, 1000}, {0, 0, 200, 300}, -740, -40},
      {"shorter than the area", {0, 0, 200, 100}, {0, 0, 200, 300}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto content = std::make_shared<rt::Container>();
    auto shape = std::make_shared<rt::Shape>();
    shape->addRect(c.drawn.x, c.drawn.y, c.drawn.width, c.drawn.height, 0);
    content->addChild(shape);
    panel->addChild(content);
    scroller.setContent(content);
    scroller.setBounds(c.area);
    // The low limit is the area's end less the drawing's end, the high one the area's start less
    // the drawing's start. For the drawing that starts at 40 this gives 300 - 1040 = -740 and 0 -
    // 40 = -40. For the short one the low limit would be 200, above the high one, so both become 0
    // and the content stays at the area's start.
    auto l = scroller.limits();
    ASSERT_TRUE(l.has_value());
    EXPECT_DOUBLE_EQ(l->first, c.lo);
    EXPECT_DOUBLE_EQ(l->second, c.hi);
  }
}

TEST_F(Scroller, GivingBoundsAtRestBringsTheContentInside) {
  // Bounds are cleared first so that the list can be placed outside them; setting them again is
  // what moves it, to the nearer limit.
  scroller.clearBounds();
  list->setY(80);
  scroller.setBounds(Rect{0, 0, 200, 300});
  EXPECT_EQ(list->y(), 0);
  scroller.clearBounds();
  list->setY(-2000);
  scroller.setBounds(Rect{0, 0, 200, 300});
  EXPECT_EQ(list->y(), -700);
}

TEST_F(Scroller, WithoutBoundsTheContentMovesFreely) {
  scroller.clearBounds();
  scroller.startDrag(Point{0, 0});
  scroller.drag(Point{0, 250});
  EXPECT_EQ(list->y(), 250);
  EXPECT_FALSE(scroller.limits().has_value());
}

TEST_F(Scroller, FingerTravelIsMeasuredInTheContentsParentSpace) {
  panel->setScaleY(2);
  scroller.startDrag(Point{150, 400});
  // 40 stage pixels up are 20 units in a parent scaled by 2.
  scroller.drag(Point{150, 360});
  EXPECT_DOUBLE_EQ(list->y(), -20);
}

TEST_F(Scroller, TheContentStaysPutInsideTheHoldArea) {
  scroller.setOptions(rt::TouchScrollerOptions{.holdArea = 10});
  scroller.startDrag(Point{150, 400});
  // The offsets are 5, -8 and 10, so a finger exactly at the edge of the area still counts as
  // inside.
  for (double y : {405.0, 392.0, 410.0}) {
    scroller.drag(Point{150, y});
    EXPECT_EQ(list->y(), 0) << "finger at " << y;
  }
  // Leaving the area moves the content by the full 20, not by the 10 beyond the edge. After that
  // the area no longer applies: 395 is back within 10 of the press and still gives -5.
  scroller.drag(Point{150, 380});
  EXPECT_EQ(list->y(), -20) << "once out of the hold area it sticks to the finger";
  scroller.drag(Point{150, 395});
  EXPECT_EQ(list->y(), -5);
}

TEST_F(Scroller, AThrowGlidesOnFromTheFingersSpeedWithExponentialEaseOut) {
  advanceTo(100);
  swipe(5, -20);  // 1 px/ms upwards, last move at 200 ms
  ASSERT_EQ(list->y(), -100);
  EXPECT_DOUBLE_EQ(scroller.velocity(), -1);
  scroller.throwContent();
  EXPECT_FALSE(scroller.dragging());
  EXPECT_TRUE(scroller.gliding());
  // A glide that leaves at the finger's speed: distance = v * duration / slope.
  const double distance = -1 * 500 / (10 * std::log(2.0));
  // The distance is about -72.1. A fifth of the way through, ExpoOut is at 1 - 2^-2 = 0.75, so the
  // list should be near -154.1, and it ends near -172.1, well inside the bounds.
  frames();  // 300 ms: 100 of 500 ms
  EXPECT_NEAR(list->y(), -100 + distance * rt::ease(rt::Ease::ExpoOut, 0.2), 1e-6);
  frames(4);  // 700 ms: the end
  EXPECT_NEAR(list->y(), -100 + distance, 1e-6);
  EXPECT_FALSE(scroller.gliding());
}

TEST_F(Scroller, VelocityIsThatOfTheLastMoves) {
  const struct {
    const char* name;
    double restBeforeMs;  // between the press and the first move
    int moves;
    double stepMs, stepPx;
    double velocity;
  } cases[] = {
      {"a flick after a long hold", 500, 5, 20, -20, -1},
      {"a steady drag", 0, 20, 20, -10, -0.5},
      {"two moves far apart", 0, 2, 300, -30, -0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scroller.stop();
    list->setY(0);
    scroller.startDrag(Point{150, 400});
    advanceTo(loop.nowMs() + c.restBeforeMs);
    for (int i = 1; i <= c.moves; ++i) {
      advanceTo(loop.nowMs() + c.stepMs);
      scroller.drag(Point{150, 400 + c.stepPx * i});
    }
    // Averaged from the press, the flick would come out near -0.17, as the 500 ms hold would
    // count; only recent moves may. Moves 300 ms apart must still give a speed, so a gap between
    // moves alone does not make it zero.
    EXPECT_DOUBLE_EQ(scroller.velocity(), c.velocity);
  }
}

TEST_F(Scroller, AFingerThatRestedBeforeLettingGoThrowsNothing) {
  swipe(5, -20);
  // Unlike a gap between moves, time passing since the last one brings the speed to 0, so letting
  // go starts no glide.
  advanceTo(loop.nowMs() + 150);
  EXPECT_EQ(scroller.velocity(), 0);
  scroller.throwContent();
  EXPECT_FALSE(scroller.gliding());
  frames(10);
  EXPECT_EQ(list->y(), -100);
}

TEST_F(Scroller, AThrowStopsAtTheBoundsAndNeverPassesThem) {
  // The drag reaches -450, and at this speed the glide would go about 541 further, to -991. The
  // loop looks at each frame, since the final value alone would hide an overshoot that springs
  // back.
  swipe(3, -150);  // 7.5 px/ms: far past the end
  scroller.throwContent();
  double lowest = 0;
  for (int i = 0; i < 8; ++i) {
    frames();
    lowest = std::min(lowest, list->y());
  }
  EXPECT_EQ(list->y(), -700);
  EXPECT_GE(lowest, -700);

  swipe(3, 200);  // back down hard
  scroller.throwContent();
  frames(8);
  EXPECT_EQ(list->y(), 0);
}

TEST_F(Scroller, ContentLeftOutOfBoundsByTheDragGlidesBackInside) {
  swipe(35, -20);
  ASSERT_EQ(list->y(), -700);
  // The low limit rises from -700 to -400, which leaves the list 300 outside. The jump that
  // setBounds makes at rest has to wait while a finger holds the content.
  scroller.setBounds(Rect{0, 0, 200, 600});  // during the drag: no jump
  EXPECT_EQ(list->y(), -700);
  // The rest brings the speed to 0, so the glide comes only from being out of bounds.
  advanceTo(loop.nowMs() + 150);
  scroller.throwContent();
  EXPECT_TRUE(scroller.gliding());
  frames(8);
  EXPECT_EQ(list->y(), -400);
}

TEST_F(Scroller, APressDuringAGlideStopsItWhereItIs) {
  swipe(5, -20);
  scroller.throwContent();
  frames();
  const double caught = list->y();
  scroller.startDrag(Point{150, 400});
  EXPECT_FALSE(scroller.gliding());
  // 600 ms is longer than the 500 ms glide, so a tween left running would have shown itself.
  frames(6);
  EXPECT_EQ(list->y(), caught);
  scroller.drag(Point{150, 390});
  // The new drag starts from where the list was caught, not from where the first one began.
  EXPECT_EQ(list->y(), caught - 10);
}

TEST_F(Scroller, CallsOutsideADragAndWithoutContentDoNothing) {
  scroller.drag(Point{150, 100});
  scroller.throwContent();
  EXPECT_EQ(list->y(), 0);
  EXPECT_FALSE(scroller.dragging());

  scroller.startDrag(Point{150, 400});
  panel->removeChild(list.get());
  // The panel's reference and the fixture's are both gone now, and each call below has to cope
  // with content that no longer exists, frames included.
  list.reset();  // the list is gone mid-drag
  scroller.drag(Point{150, 300});
  scroller.throwContent();
  scroller.setBounds(Rect{0, 0, 10, 10});
  EXPECT_FALSE(scroller.dragging());
  EXPECT_FALSE(scroller.limits().has_value());
  frames(3);
}

}  // namespace

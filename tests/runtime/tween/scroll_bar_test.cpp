/*
 * Tests rt::ScrollBar through a stage, with pointer events sent to a clip built from named boxes.
 * The fixture binds one bar to a fresh clip and collects what the callback receives, so a test can
 * compare the reported positions with where the thumb ended up. Positions run from 0 to 1 over the
 * thumb's travel, and the geometry is written as distances along the bar, so the same numbers
 * serve vertical and horizontal bars. The bar must be bound before a press or drag can have an
 * effect.
 */
#include "runtime/tween/scroll_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tween_fixture.h"

namespace {

using rt::ScrollAxis;
using tw::box;

struct Layout {
  bool vertical = true;
  bool thumbInTrack = true;
  bool omit[4] = {false, false, false, false};  // up, down, track, thumb
};

// A scroll-bar clip at (100, 100) as content places it: arrows at both ends
// of a 200-long track that starts 30 in, and a 50-long thumb at the track's
// start, inside the track or beside it. The thumb travels 150.
std::shared_ptr<rt::Container> makeBarClip(const Layout& l) {
  auto clip = std::make_shared<rt::Container>();
  clip->setName("_mcScrollbar");
  clip->setX(100);
  clip->setY(100);
  // Turns a distance along the bar and one across it into x and y, so the layout below is written
  // once for both orientations.
  auto at = [&](double along, double across = 0) {
    return l.vertical ? rt::Point{across, along} : rt::Point{along, across};
  };
  auto size = [&](double along, double across) {
    return l.vertical ? rt::Point{across, along} : rt::Point{along, across};
  };
  // Along the axis the arrows cover 0 to 20 and 240 to 260, the track 30 to 230 and the thumb at
  // first 30 to 80. The tests rely on this: 10 and 250 hit the middles of the arrows, and 40 lies
  // on the thumb.
  const rt::Point up = at(0), down = at(240), trackAt = at(30), arrow = size(20, 20);
  const rt::Point trackSize = size(200, 20), thumbSize = size(50, 20);
  if (!l.omit[0]) clip->addChild(box("mcUpLeft", up.x, up.y, arrow.x, arrow.y));
  std::shared_ptr<rt::Container> track;
  if (!l.omit[2]) {
    track = box("mcTrack", trackAt.x, trackAt.y, trackSize.x, trackSize.y);
    clip->addChild(track);
  }
  if (!l.omit[3]) {
    // Without a track the thumb goes on the clip instead, so omitting the track leaves only that
    // one part out.
    if (l.thumbInTrack && track)
      track->addChild(box("mcDrag", 0, 0, thumbSize.x, thumbSize.y));
    else
      clip->addChild(box("mcDrag", trackAt.x, trackAt.y, thumbSize.x, thumbSize.y));
  }
  if (!l.omit[1]) clip->addChild(box("mcDownRight", down.x, down.y, arrow.x, arrow.y));
  return clip;
}

class Bar : public tw::TweenTest {
 protected:
  std::shared_ptr<rt::ScrollBar> bar = std::make_shared<rt::ScrollBar>();
  std::shared_ptr<rt::Container> clip;
  std::vector<double> reports;
  Layout layout;

  void build(Layout l = {}) {
    layout = l;
    // The old clip sits at the same stage position, so it has to leave before the new one is added
    // or both would lie under the pointer.
    if (clip) stage->removeChild(clip.get());
    clip = makeBarClip(l);
    stage->addChild(clip);
    // A failed assertion returns from build only, not from the calling test, and the callback is
    // then not set.
    ASSERT_TRUE(bar->bind(clip));
    bar->setCallback([this](double p) { reports.push_back(p); });
  }
  // A stage point `along` the bar's axis from the clip's origin, in the middle across it.
  rt::Point point(double along) const {
    return layout.vertical ? rt::Point{110, 100 + along} : rt::Point{100 + along, 110};
  }
  void press(double along) {
    auto p = point(along);
    stage->pointerDown(p.x, p.y);
    stage->pointerUp(p.x, p.y);
  }
  double thumbAlong() const {
    // The result is in the space of the thumb's parent: at the start of the track it is 0 for a
    // thumb inside the track and 30 for one beside it.
    auto t = clip->findPath(layout.thumbInTrack ? "mcTrack.mcDrag" : "mcDrag");
    return layout.vertical ? t->y() : t->x();
  }
};

void expectReports(const std::vector<double>& got, const std::vector<double>& want) {
  // Returns on a count mismatch, so the loop cannot index past the end of want.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "report " << i;
}

TEST_F(Bar, BindingNeedsAllFourPartsByName) {
  const struct {
    const char* name;
    int omitted;
  } cases[] = {{"no mcUpLeft", 0}, {"no mcDownRight", 1}, {"no mcTrack", 2}, {"no mcDrag", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Layout l;
    l.omit[c.omitted] = true;
    auto incomplete = makeBarClip(l);
    // The same bar is used for all four cases, so a refused bind has to leave it unbound and at 0,
    // not half attached.
    EXPECT_FALSE(bar->bind(incomplete));
    EXPECT_FALSE(bar->bound());
    EXPECT_EQ(bar->position(), 0);
  }
  EXPECT_FALSE(bar->bind(nullptr));
  EXPECT_FALSE(bar->bind(std::make_shared<rt::Shape>()));
  EXPECT_TRUE(bar->bind(makeBarClip(Layout{.thumbInTrack = false})));
  EXPECT_EQ(bar->className(), "Scrollbar");
}

TEST_F(Bar, TheAxisFollowsTheTracksShape) {
  for (bool vertical : {true, false}) {
    build(Layout{.vertical = vertical});
    EXPECT_EQ(bar->axis(), vertical ? ScrollAxis::Vertical : ScrollAxis::Horizontal);
    auto t = bar->travel();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->first, 0);
    // Travel is the track's length less the thumb's: 200 - 50.
    EXPECT_EQ(t->second, 150);
  }
}

TEST_F(Bar, ArrowsStepThePositionAndReportEachChange) {
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    reports.clear();
    build(Layout{.vertical = vertical});
    bar->setArrowStep(0.4);
    for (int i = 0; i < 4; ++i) press(250);  // mcDownRight
    // Four presses give three reports: the third would reach 1.2 and is clamped to 1, and the
    // fourth changes nothing, so it reports nothing. The way back goes the same: 0.6, 0.2, then 0
    // once.
    expectReports(reports, {0.4, 0.8, 1.0});
    EXPECT_EQ(thumbAlong(), 150);
    reports.clear();
    for (int i = 0; i < 4; ++i) press(10);  // mcUpLeft
    expectReports(reports, {0.6, 0.2, 0});
    EXPECT_EQ(thumbAlong(), 0);
  }
}

TEST_F(Bar, DraggingTheThumbReportsItsPlaceAlongTheTrack) {
  const struct {
    Layout layout;
    const char* name;
  } cases[] = {
      {Layout{.vertical = true, .thumbInTrack = true}, "vertical, thumb in the track"},
      {Layout{.vertical = true, .thumbInTrack = false}, "vertical, thumb beside the track"},
      {Layout{.vertical = false, .thumbInTrack = true}, "horizontal, thumb in the track"},
      {Layout{.vertical = false, .thumbInTrack = false}, "horizontal, thumb beside the track"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    build(c.layout);
    const double start = thumbAlong();
    auto grab = point(40);  // 10 into the thumb
    stage->pointerDown(grab.x, grab.y);
    EXPECT_TRUE(bar->dragging());
    // The grip stays 10 into the thumb. At 115 the thumb's start is at 105, which is 75 past the
    // track's start at 30, so the position is 75 / 150 = 0.5. At 500 and -300 it is clamped to 1
    // and 0, and 70 gives 30 / 150 = 0.2. The last value shows that pulling past an end leaves no
    // offset behind.
    for (double along : {115.0, 500.0, -300.0, 70.0}) {
      auto p = point(along);
      // Off to the side of the bar too: only the axis counts.
      stage->pointerMove(p.x + (layout.vertical ? 300 : 0), p.y + (layout.vertical ? 0 : 300));
    }
    auto end = point(70);
    stage->pointerUp(end.x, end.y);
    EXPECT_FALSE(bar->dragging());
    expectReports(reports, {0.5, 1.0, 0.0, 0.2});
    EXPECT_EQ(thumbAlong(), start + 30);
    stage->pointerMove(point(160).x, point(160).y);
    EXPECT_EQ(reports.size(), 4u) << "released: moves no longer drag";
  }
}

TEST_F(Bar, TheThumbIsNoPartOfTheTracksLength) {
  build();
  auto thumb = clip->findPath("mcTrack.mcDrag");
  // The thumb now reaches 230, so the track measured with its children would be 230 long and the
  // travel 180. Counting only the track's own 200 keeps the travel at 150, and a thumb at 180
  // reads as position 1.
  thumb->setY(180);  // placed overhanging the track's end
  auto t = bar->travel();
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->second, 150);
  EXPECT_EQ(bar->position(), 1);
  bar->setPosition(0.5);
  EXPECT_EQ(thumb->y(), 75);
}

TEST_F(Bar, SetPositionMovesTheThumbWithoutAReport) {
  build();
  bar->setPosition(0.25);
  EXPECT_EQ(thumbAlong(), 37.5);
  EXPECT_DOUBLE_EQ(bar->position(), 0.25);
  bar->setPosition(3);
  EXPECT_EQ(bar->position(), 1);
  bar->setPosition(std::numeric_limits<double>::quiet_NaN());
  // NaN is ignored and keeps the previous position, while numbers out of range are clamped.
  EXPECT_EQ(bar->position(), 1);
  bar->setPosition(-1);
  EXPECT_EQ(bar->position(), 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(Bar, AThumbWithoutTravelStaysAtZero) {
  build();
  auto thumb = clip->findPath("mcTrack.mcDrag");
  // Track less thumb is now -50, so there is no distance to divide a drag by. Both the arrow and
  // the drag have to leave the position at 0 without a report.
  thumb->setScaleY(5);  // 250 long on a 200 track
  press(250);
  auto grab = point(40);
  stage->pointerDown(grab.x, grab.y);
  stage->pointerMove(grab.x, grab.y + 100);
  stage->pointerUp(grab.x, grab.y + 100);
  EXPECT_EQ(bar->position(), 0);
  EXPECT_EQ(thumb->y(), 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(Bar, ABarGoneOrReboundLeavesNoListenerBehind) {
  build();
  auto grab = point(40);
  stage->pointerDown(grab.x, grab.y);  // a drag in progress
  // This clip is not put on the stage, so the pointer events below still land on the first one. A
  // report would mean that the bar still listens there.
  auto second = makeBarClip(Layout{});
  ASSERT_TRUE(bar->bind(second));  // rebinding ends the drag and lets go of the old clip
  EXPECT_FALSE(bar->dragging());
  stage->pointerMove(grab.x, grab.y + 50);
  press(250);
  EXPECT_TRUE(reports.empty());

  build();
  stage->pointerDown(grab.x, grab.y);
  // The clip stays on the stage and outlives the bar, so events keep reaching its parts; listeners
  // left on them would call into a destroyed object.
  bar.reset();  // destroyed mid-drag
  stage->pointerMove(grab.x, grab.y + 50);
  stage->pointerUp(grab.x, grab.y + 50);
  press(250);
  press(10);
  EXPECT_TRUE(reports.empty());
}

}  // namespace

// The stage's damage: each change to a small display tree marks the stage
// rectangles it should, and nothing else.
//
// The tree, on the stage (stage coordinates in brackets):
//   root
//   ├─ group at 100,100
//   │  ├─ a:    10 x 10 rectangle at 0,0          [100,100 10x10]
//   │  └─ t:    text field 40 x 20 at 50,0        [150,100 40x20]
//   ├─ clip at 400,0: two frames; "f1" (10 x 10) on frame 1 only, "f2"
//   │                 (20 x 5 at 0,50) on frame 2 only
//   └─ hidden at 600,600, invisible
//      └─ h:    10 x 10 rectangle at 0,0          [600,600 10x10, not shown]
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/runtime/display/display_fixture.h"

namespace {

using dt::rectItem;
using dt::shapeOf;

std::string text(std::vector<rt::Rect> rects) {
  std::sort(rects.begin(), rects.end(), [](const rt::Rect& p, const rt::Rect& q) {
    return std::tie(p.x, p.y, p.width, p.height) < std::tie(q.x, q.y, q.width, q.height);
  });
  std::string out;
  for (const rt::Rect& r : rects)
    out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
           " " + std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
  return out;
}

// The tree above on a stage, its first damage taken.
struct Scene {
  Scene() {
    stage->setMainTimeline(main);
    group = std::make_shared<rt::Container>();
    group->setX(100);
    group->setY(100);
    a = shapeOf(rectItem(0, 0, 10, 10));
    group->addChild(a);
    t = std::make_shared<rt::TextField>();
    t->setX(50);
    t->setWidth(40);
    t->setHeight(20);
    t->setText("12:00");
    group->addChild(t);
    main->addChild(group);

    lib->add("f1", rt::content::ShapeDef{{rectItem(0, 0, 10, 10)}});
    lib->add("f2", rt::content::ShapeDef{{rectItem(0, 0, 20, 5)}});
    lib->add("twoFrames", dt::clip(2, {dt::place("f1", "f1", 1, 1), dt::place("f2", "f2", 2, 2, 0, 50)}));
    clip = lib->make("twoFrames");
    clip->setX(400);
    clip->stop();
    main->addChild(clip);

    hidden = std::make_shared<rt::Container>();
    hidden->setX(600);
    hidden->setY(600);
    hidden->setVisible(false);
    h = shapeOf(rectItem(0, 0, 10, 10));
    hidden->addChild(h);
    main->addChild(hidden);

    // The first take damages the whole stage.
    EXPECT_EQ(text(stage->takeDamage().rects()), "0,0 1920x1100");
  }
  std::string damage() { return text(stage->takeDamage().rects()); }

  rt::EventLoop loop{rt::ClockMode::Virtual};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop);
  std::shared_ptr<dt::Library> lib = std::make_shared<dt::Library>();
  std::shared_ptr<rt::MovieClip> main = std::make_shared<rt::MovieClip>();
  std::shared_ptr<rt::Container> group, hidden;
  std::shared_ptr<rt::Shape> a, h;
  std::shared_ptr<rt::TextField> t;
  std::shared_ptr<rt::MovieClip> clip;
};

TEST(Damage, EachChangeMarksItsOldAndNewBounds) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    const char* damaged;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](Scene&) {}, ""},
      {"a value set again", [](Scene& f) { f.a->setX(0); f.t->setText("12:00"); f.a->setVisible(true); }, ""},
      {"move", [](Scene& f) { f.a->setX(20); }, "100,100 10x10 120,100 10x10"},
      {"move onto its old place", [](Scene& f) { f.a->setX(5); }, "100,100 15x10"},
      {"hide", [](Scene& f) { f.a->setVisible(false); }, "100,100 10x10"},
      {"alpha", [](Scene& f) { f.a->setAlpha(0.5); }, "100,100 10x10"},
      {"transparent", [](Scene& f) { f.a->setAlpha(0); }, "100,100 10x10"},
      {"scale", [](Scene& f) { f.a->setScaleX(2); }, "100,100 20x10"},
      {"text change", [](Scene& f) { f.t->setText("12:01"); }, "150,100 40x20"},
      {"shape redrawn", [](Scene& f) { f.a->addItem(rectItem(30, 0, 5, 5)); }, "100,100 35x10"},
      {"glow", [](Scene& f) { f.a->setFilters({rt::makeGlow(0xFFCC00, 1, 6, 6, 2, 1)}); }, "95,95 20x20"},
      {"frame change", [](Scene& f) { f.clip->gotoAndStop(2); }, "400,0 10x10 400,50 20x5"},
      {"child added",
       [](Scene& f) {
         auto b = shapeOf(rectItem(0, 0, 5, 5));
         b->setX(300);
         b->setY(300);
         f.group->addChild(b);
       },
       "400,400 5x5"},
      {"child removed", [](Scene& f) { f.group->removeChild(f.a.get()); }, "100,100 10x10"},
      {"child moved to the top", [](Scene& f) { f.group->setChildIndex(f.a.get(), 1); }, "100,100 10x10"},
      {"group moved", [](Scene& f) { f.group->setY(200); }, "100,100 90x20 100,200 90x20"},
      {"change under a hidden parent", [](Scene& f) { f.h->setX(50); f.h->addItem(rectItem(0, 0, 30, 30)); }, ""},
      {"hidden parent shown", [](Scene& f) { f.hidden->setVisible(true); }, "600,600 10x10"},
      {"off the stage", [](Scene& f) { f.a->setX(5000); }, "100,100 10x10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene f;
    c.change(f);
    EXPECT_EQ(f.damage(), c.damaged);
    // Taken: the next frame has nothing.
    EXPECT_EQ(f.damage(), "");
  }
}

// A change under a hidden parent is seen once the parent shows again.
TEST(Damage, WhatChangedUnderAHiddenParentShowsWhereItIsNow) {
  Scene f;
  f.h->setX(50);
  EXPECT_EQ(f.damage(), "");
  f.hidden->setVisible(true);
  EXPECT_EQ(f.damage(), "650,600 10x10");
  f.hidden->setVisible(false);
  EXPECT_EQ(f.damage(), "650,600 10x10");
}

// A subtree taken off the stage and put back elsewhere damages where it was
// and where it is.
TEST(Damage, ARemovedSubtreeDamagesWhereItWasAndWhereItComesBack) {
  Scene f;
  f.main->removeChild(f.group.get());
  EXPECT_EQ(f.damage(), "100,100 90x20");
  f.group->setX(1000);
  EXPECT_EQ(f.damage(), "");
  f.main->addChild(f.group);
  EXPECT_EQ(f.damage(), "1000,100 90x20");
}

// Many scattered changes are merged into a few rectangles that still hold them all.
TEST(Damage, ManyChangesStayAFewRectangles) {
  Scene f;
  std::vector<rt::Rect> changed;
  for (int i = 0; i < 40; ++i) {
    auto s = shapeOf(rectItem(0, 0, 4, 4));
    s->setX(40.0 * i);
    s->setY(25.0 * (i % 7) + 700);
    f.main->addChild(s);
    changed.push_back(rt::Rect{40.0 * i, 25.0 * (i % 7) + 700, 4, 4});
  }
  rt::Damage d = f.stage->takeDamage();
  EXPECT_LE(d.rects().size(), rt::Damage::kMaxRects);
  for (const rt::Rect& r : changed) {
    bool held = std::any_of(d.rects().begin(), d.rects().end(), [&](const rt::Rect& q) {
      return q.x <= r.x && q.y <= r.y && q.right() >= r.right() && q.bottom() >= r.bottom();
    });
    EXPECT_TRUE(held) << r.x << "," << r.y;
  }
}

}  // namespace

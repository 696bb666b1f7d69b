// Display objects and containers: properties, bounds, hit tests, spaces,
// the tree, names and paths, open members, filters and owners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "display_fixture.h"

namespace dt {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Pins down the geometry, tree structure, path lookup, open members, filters, timer ownership and
// symbol building of display objects. Tests that need the stage, the main timeline or the virtual
// loop use this fixture, while the plain ones build loose objects with no stage. Much of the
// content comes from box(), which puts a rectangle in as child 0, so a child added later starts at
// index 1 and a box always has bounds of its own.
class Objects : public StageTest {};

TEST(Rotation, ReadsBackInTheHalfOpenRangeAroundZero) {
  // Pairs of the angle set and the angle read back, which lies above -180 and up to 180 inclusive.
  // Whole turns are dropped: 725 - 720 = 5, 270 - 360 = -90 and -190 + 360 = 170, while -180 reads
  // as 180.
  const std::vector<std::pair<double, double>> cases = {
      {0, 0},     {90, 90},   {180, 180}, {270, -90}, {-180, 180}, {-90, -90},
      {540, 180}, {725, 5},   {-190, 170}, {360, 0},  {-359.5, 0.5},
  };
  rt::Shape s;
  for (const auto& [set, read] : cases) {
    s.setRotation(set);
    EXPECT_DOUBLE_EQ(s.rotation(), read) << "set " << set;
  }
  // A nonzero angle goes in first, so that ignoring the NaN can be told from falling back to 0.
  s.setRotation(45);
  s.setRotation(std::nan(""));
  EXPECT_EQ(s.rotation(), 45) << "a non-finite value is ignored";
}

TEST(Properties, SettingWidthAndHeightScales) {
  auto c = std::make_shared<rt::Container>();
  c->addChild(shapeOf(rectItem(0, 0, 100, 50)));
  auto offset = shapeOf(rectItem(0, 0, 20, 20));
  offset->setX(100);
  c->addChild(offset);  // the content spans 0..120 x 0..50
  EXPECT_EQ(c->width(), 120);
  // The size setters work through the scale, relative to the unscaled content: 240 / 120 = 2
  // across and 25 / 50 = 0.5 down.
  c->setWidth(240);
  c->setHeight(25);
  EXPECT_DOUBLE_EQ(c->scaleX(), 2);
  EXPECT_DOUBLE_EQ(c->scaleY(), 0.5);
  EXPECT_DOUBLE_EQ(c->width(), 240);
  EXPECT_DOUBLE_EQ(c->height(), 25);

  // With no content the width is 0 and gives no ratio to scale by, so the scale has to stay at 1
  // instead of becoming infinite.
  auto empty = std::make_shared<rt::Container>();
  empty->setWidth(100);
  EXPECT_EQ(empty->scaleX(), 1) << "nothing to scale";

  rt::TextField field;
  field.setWidth(300);
  EXPECT_EQ(field.scaleX(), 1) << "a text field sizes its box";
  EXPECT_EQ(field.width(), 300);
}

TEST(Properties, AlphaIsClampedAndRotatedBoundsAreAxisAligned) {
  rt::Shape s;
  s.setAlpha(1.5);
  EXPECT_EQ(s.alpha(), 1);
  s.setAlpha(-2);
  EXPECT_EQ(s.alpha(), 0);

  auto r = shapeOf(rectItem(0, 0, 100, 50));
  // A quarter turn takes (x, y) to (-y, x), so the 100 x 50 rectangle covers x from -50 to 0 and y
  // from 0 to 100. Width and height are those of this upright box, not of the rectangle before
  // turning.
  r->setRotation(90);
  EXPECT_DOUBLE_EQ(r->width(), 50);
  EXPECT_DOUBLE_EQ(r->height(), 100);
  EXPECT_EQ(r->getBounds(nullptr), (rt::Rect{-50, 0, 50, 100}));
  r->setRotation(45);
  // At 45 degrees both sides add to the width: (100 + 50) / sqrt(2), about 106.07. The tolerance
  // absorbs the rounding of the sine and cosine.
  EXPECT_NEAR(r->width(), 150 / std::sqrt(2.0), 1e-9);
}

TEST_F(Objects, LocalAndGlobalCoordinatesConvertBothWays) {
  auto outer = box("outer", 100, 50, 10, 10);
  outer->setScaleX(2);
  auto inner = box("inner", 10, 10, 10, 10);
  inner->setRotation(90);
  outer->addChild(inner);
  main->addChild(outer);
  // Traced outwards: (5, 0) turned by 90 degrees is (0, 5), moved by inner's position (10, 15),
  // stretched by outer's scale (20, 15), moved by outer's position (120, 65).
  rt::Point g = inner->localToGlobal({5, 0});
  EXPECT_DOUBLE_EQ(g.x, 120);
  EXPECT_DOUBLE_EQ(g.y, 65);
  rt::Point back = inner->globalToLocal(g);
  EXPECT_NEAR(back.x, 5, 1e-12);
  EXPECT_NEAR(back.y, 0, 1e-12);
  // In outer's space the turned rectangle spans -10..0 by 0..10 before inner's offset of 10, 10 is
  // added. Outer's own scale of 2 plays no part, since the target space lies inside it.
  EXPECT_EQ(inner->getBounds(outer.get()), (rt::Rect{0, 10, 10, 10}));
  outer->setScaleY(0);
  EXPECT_TRUE(std::isnan(inner->globalToLocal({0, 0}).x)) << "a collapsed space has no inverse";
}

TEST_F(Objects, OverlapIsOfBoundingBoxesInACommonSpaceIgnoringVisibility) {
  auto hud = box("hud", 1000, 0, 10, 10);
  auto zone = box("zone", 0, 0, 100, 100);
  hud->addChild(zone);  // global 1000..1100
  // Covers 1090..1140 by 90..140 on the stage, a 10 x 10 overlap with the zone's corner. The two
  // have different parents, so comparing their local positions would find no overlap.
  auto item = box("item", 1090, 90, 50, 50);
  main->addChild(hud);
  main->addChild(item);
  EXPECT_TRUE(zone->hitTestObject(*item));
  EXPECT_TRUE(item->hitTestObject(*zone));
  zone->setVisible(false);
  EXPECT_TRUE(item->hitTestObject(*zone)) << "hidden drop points are still tested";
  item->setX(1100);
  EXPECT_FALSE(item->hitTestObject(*zone)) << "touching edges do not overlap";
  item->setX(1099);
  EXPECT_TRUE(item->hitTestObject(*zone));
}

TEST_F(Objects, HitTestPointByBoundsOrByShape) {
  auto round = std::make_shared<rt::Container>();
  round->addChild(shapeOf(ellipseItem(0, 0, 100, 100)));
  round->setX(200);
  main->addChild(round);
  struct Case {
    double x, y;
    bool byBox, byShape;
  };
  // The circle has its centre at 250, 50 and a radius of 50. The point 205, 5 is 45 away on both
  // axes, about 64 in all, so it is in the box but not in the shape; 350 is past the box's right
  // edge at 300.
  for (const Case& c : std::vector<Case>{{205, 5, true, false}, {250, 50, true, true}, {350, 50, false, false}}) {
    EXPECT_EQ(round->hitTestPoint(c.x, c.y, false), c.byBox) << c.x << "," << c.y;
    EXPECT_EQ(round->hitTestPoint(c.x, c.y, true), c.byShape) << c.x << "," << c.y;
  }

  content::ShapeItem line;
  line.kind = content::ShapeItem::Kind::Line;
  line.points = {0, 0, 100, 0};
  line.stroke = content::Paint{0, 1};
  // A stroke of 4 reaches 2 to either side of the line, so 1.5 hits and 3 misses. The bounds also
  // grow by 2 at both ends, which makes them 104 wide and 4 high.
  line.strokeWidth = 4;
  auto stroke = shapeOf(line);
  EXPECT_TRUE(stroke->hitTestPoint(50, 1.5, true));
  EXPECT_FALSE(stroke->hitTestPoint(50, 3, true));
  EXPECT_EQ(stroke->getBounds(nullptr), (rt::Rect{-2, -2, 104, 4}));
}

TEST_F(Objects, AddingMovesAndTheLastAddedIsOnTop) {
  auto a = box("a", 0, 0, 1, 1), b = box("b", 0, 0, 1, 1), c = box("c", 0, 0, 1, 1);
  auto other = box("other", 0, 0, 1, 1);
  for (auto& o : {a, b, c}) main->addChild(o);
  // Lists the names from index 0 upwards, which is from the bottom of the stack to the top.
  auto order = [&] {
    std::vector<std::string> out;
    for (const auto& k : main->children()) out.push_back(k->name());
    return out;
  };
  EXPECT_THAT(order(), ElementsAre("a", "b", "c"));
  main->addChild(a);
  EXPECT_THAT(order(), ElementsAre("b", "c", "a")) << "adding again moves to the top";
  other->addChild(b);
  EXPECT_THAT(order(), ElementsAre("c", "a")) << "one parent: adding elsewhere moves it";
  EXPECT_EQ(b->parent(), other.get());
  // Takes b back from its other parent, which is left with just the rectangle that box() gave it.
  main->addChildAt(b, 0);
  EXPECT_THAT(order(), ElementsAre("b", "c", "a"));
  EXPECT_EQ(other->numChildren(), 1);
  main->setChildIndex(a.get(), 0);
  EXPECT_THAT(order(), ElementsAre("a", "b", "c"));
  EXPECT_EQ(main->getChildIndex(c.get()), 2);
  EXPECT_EQ(main->getChildAt(1), b);
  EXPECT_EQ(main->getChildAt(7), nullptr);
  EXPECT_EQ(main->getChildByName("c"), c);
  EXPECT_TRUE(main->contains(main.get()));
  EXPECT_TRUE(stage->contains(c.get()));
  EXPECT_FALSE(main->contains(other.get()));
}

TEST_F(Objects, TreeErrorsAreReportedAndChangeNothing) {
  auto a = box("a", 0, 0, 1, 1);
  auto inner = box("inner", 0, 0, 1, 1);
  a->addChild(inner);
  main->addChild(a);
  testing::internal::CaptureStderr();
  // Inner already sits inside a, so accepting this would close a loop in the tree.
  EXPECT_EQ(inner->addChild(a), nullptr) << "an ancestor cannot become a child";
  EXPECT_EQ(a->addChild(a), nullptr);
  EXPECT_EQ(main->removeChild(inner.get()), nullptr) << "not a direct child";
  EXPECT_EQ(main->removeChildAt(5), nullptr);
  EXPECT_EQ(main->addChild(nullptr), nullptr);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("removeChild"));
  // The parents are checked again because a refused add must not first detach the child from where
  // it was.
  EXPECT_EQ(inner->parent(), a.get());
  EXPECT_EQ(a->parent(), main.get());
}

TEST_F(Objects, NamesPathsAndLookupByPath) {
  auto gameMc = box("gameMc", 0, 0, 1, 1);
  auto panell = box("panell", 0, 0, 1, 1);
  auto n12 = box("n12", 0, 0, 1, 1);
  // Having no name, it appears in a path as # and its index within its parent.
  auto unnamed = std::make_shared<rt::Container>();
  main->addChild(gameMc);
  gameMc->addChild(panell);
  panell->addChild(n12);
  n12->addChild(unnamed);  // after n12's own shape: index 1
  // A path leaves out the main timeline's own name. A lookup from the stage starts one level
  // higher, which is why it has to begin with "root".
  EXPECT_EQ(n12->path(), "gameMc.panell.n12");
  EXPECT_EQ(unnamed->path(), "gameMc.panell.n12.#1");
  EXPECT_EQ(main->findPath("gameMc.panell.n12"), n12);
  EXPECT_EQ(main->findPath("gameMc.panell.n12.#1"), unnamed);
  EXPECT_EQ(stage->findPath("root.gameMc"), gameMc);
  EXPECT_EQ(main->find<rt::Container>("gameMc.panell"), panell);
  // In turn: an unknown name, an empty step, an index past the end, an index that is no number,
  // and a step below n12's rectangle, which is a shape and has no children.
  for (const char* bad : {"gameMc.nope", "gameMc..panell", "gameMc.#9", "gameMc.#x", "gameMc.panell.n12.#0.deeper"})
    EXPECT_EQ(main->findPath(bad), nullptr) << bad;
  EXPECT_THAT(n12->describe(), HasSubstr("gameMc.panell.n12"));
  EXPECT_EQ(n12->root(), main.get());
}

TEST(OpenMembers, PresenceAndValues) {
  rt::MovieClip clip;
  EXPECT_FALSE(clip.members().has("placed"));
  clip.members().set("placed", true);
  clip.members().set("homeX", 120.5);
  EXPECT_TRUE(clip.members().has("placed"));
  EXPECT_EQ(clip.members().getNumber("homeX"), 120.5);
  // The reference is to the object's own members, not a copy, so a value set through it shows up
  // on the clip.
  rt::ObjectRef held = clip.membersRef();
  held->set("later", 1);
  EXPECT_TRUE(clip.members().has("later")) << "the members object is shared";
}

TEST(Filters, AGlowIsSharedAndClearedByAnEmptyList) {
  rt::Shape a, b;
  rt::GlowFilterRef glow = rt::makeGlow(0xFFFF00, 1, 10, 10, 3);
  a.setFilters({glow});
  b.setFilters({glow});
  // Both shapes hold the same filter object, so changing it after it was assigned reaches them
  // both. Clearing one shape's list further down leaves the other's alone.
  glow->colour = 0x00FF00;
  EXPECT_EQ(a.filters().at(0)->colour, 0x00FF00u);
  EXPECT_EQ(b.filters().at(0).get(), glow.get());
  a.setFilters({});
  EXPECT_TRUE(a.filters().empty());
  EXPECT_EQ(b.filters().size(), 1u);
}

TEST_F(Objects, TimersOfAnObjectEndWithIt) {
  int fired = 0;
  {
    // The panel dies at the end of this block, before the loop has advanced at all, so its timer
    // must be gone by the time the 100 is reached.
    auto panel = box("panel", 0, 0, 1, 1);
    loop.setTimeout(panel->owner(loop), 100, [&] { ++fired; });
    EXPECT_EQ(panel->owner(loop), panel->owner(loop)) << "one owner per object";
  }
  auto kept = box("kept", 0, 0, 1, 1);
  loop.setTimeout(kept->owner(loop), 100, [&] { fired += 10; });
  loop.advance(200);
  EXPECT_EQ(fired, 10);
  kept->releaseOwner();
  // An object can ask for an owner again after a release. This timer is dropped by the second
  // release before time moves on, so the count stays at 10.
  loop.setTimeout(kept->owner(loop), 100, [&] { fired += 100; });
  kept->releaseOwner();
  loop.advance(200);
  EXPECT_EQ(fired, 10);
}

TEST(Factory, SymbolsBecomeTheirKindsAndMisfitsAreRefused) {
  // Held by a shared pointer because instantiate() passes shared_from_this() on as the resolver
  // for nested placements.
  auto lib = std::make_shared<Library>();
  content::ClipDef group = clip(1, {place("dot", "d1")});
  // This flag is what makes the symbol a plain container; without it a clip definition becomes a
  // movie clip.
  group.container = true;
  lib->add("group", group);
  content::ShapeDef dot;
  dot.items.push_back(rectItem(0, 0, 4, 4));
  lib->add("dot", dot);
  content::TextDef text;
  text.text = "hello";
  lib->add("label", text);

  auto g = lib->instantiate("group");
  EXPECT_NE(std::dynamic_pointer_cast<rt::Container>(g), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(g), nullptr);
  EXPECT_NE(lib->make<rt::Container>("group")->child<rt::Shape>("d1"), nullptr);
  EXPECT_EQ(lib->make<rt::TextField>("label")->text(), "hello");

  // Built by hand and kept out of the library, so that it can be applied to objects that already
  // exist. A text body fits a text field but not a movie clip, and the misfit is refused with a
  // message.
  auto sym = std::make_shared<content::SymbolDef>();
  sym->name = "label";
  sym->className = "TitleText";
  sym->body = text;
  rt::MovieClip wrong;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(rt::applySymbol(wrong, sym, lib));
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("text field"));
  rt::TextField right;
  EXPECT_TRUE(rt::applySymbol(right, sym, lib));
  EXPECT_EQ(right.className(), "TitleText");
}

}  // namespace
}  // namespace dt

// Finding display objects by the names frame scripts use.
#include "runtime/display/lookup.h"

#include <gtest/gtest.h>

#include "runtime/display/container.h"
#include "runtime/display/text_field.h"
#include "runtime/value/value.h"

namespace {

template <class T = rt::Container>
std::shared_ptr<T> named(const std::string& name) {
  auto object = std::make_shared<T>();
  object->setName(name);
  return object;
}

}  // namespace

TEST(Lookup, PathsGoThroughChildrenThenDisplayObjectMembers) {
  // root ─ hud ─ hcount ─ tCoin_txt;  root.members: panel (off the list), hud (shadowed), count (a number)
  auto root = named("root");
  auto hud = named("hud");
  auto hcount = named("hcount");
  auto coins = named<rt::TextField>("tCoin_txt");
  root->addChild(hud);
  hud->addChild(hcount);
  hcount->addChild(coins);
  auto panel = named("panel");
  auto closeBtn = named("closeBtn");
  panel->addChild(closeBtn);
  root->members().set("panel", rt::Value(std::static_pointer_cast<rt::DisplayObject>(panel)));
  root->members().set("hud", rt::Value(std::static_pointer_cast<rt::DisplayObject>(named("otherHud"))));
  root->members().set("count", rt::Value(3));

  struct Case {
    const char* path;
    std::shared_ptr<rt::DisplayObject> expected;
  };
  const Case cases[] = {
      {"hud", hud},                      // a child wins over a member of the same name
      {"hud.hcount.tCoin_txt", coins},   // step by step
      {"panel", panel},                  // a display-object member
      {"panel.closeBtn", closeBtn},      // and on through its children
      {"count", nullptr},                // a member that is no display object
      {"hud.missing.tCoin_txt", nullptr},
      {"hud.", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::pathOf(root, c.path), c.expected) << c.path;
  EXPECT_EQ(rt::pathOf(nullptr, "hud"), nullptr);
  EXPECT_EQ(rt::pathAs<rt::TextField>(root, "hud.hcount.tCoin_txt"), coins);
  EXPECT_EQ(rt::pathAs<rt::TextField>(root, "hud.hcount"), nullptr) << "not a text field";
}

TEST(Lookup, NumberTextIsSetOnlyOnTextFields) {
  auto field = named<rt::TextField>("t");
  EXPECT_TRUE(rt::setNumberText(field, 40));
  EXPECT_EQ(field->text(), "40");
  EXPECT_TRUE(rt::setNumberText(field, 2.5));
  EXPECT_EQ(field->text(), "2.5");
  EXPECT_FALSE(rt::setNumberText(named("box"), 1));
  EXPECT_FALSE(rt::setNumberText(nullptr, 1));
}

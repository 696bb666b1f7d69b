// The counter refresh: which balance texts it writes on which screen, what it
// asks of the running level, and the currency keys it saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/level_container.h"
#include "support/fake_level.h"
#include "platform/storage/storage.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/container.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/amf3.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "tests/support/inline_hub.h"

namespace fs = std::filesystem;

namespace {

// The hub's timeline with the counters of the menu screens and the panels
// that exist from the menu entry frame on; every text starts as "-".
constexpr const char* kHubMovie = R"(duskhollow-movie 1
movie coinshub
root hub
clip hub behaviour BareHub
  frames 19
  label 2 declaration
  label 9 Maintitle
  label 10 Title
  label 13 "game page"
  label 17 selectionLevel
  label 19 chapterselects
  place layer name MC1
  place coinbox name coins_mc
  place coinbox name coins_mc3
  place counter name starTextslc
  place keybox name keyvaluet
  place silvercoins name scmc
  place silverkeys name skmc
  place slpopup name slrewardadpopup
  place minipage name minigametitle
end
container layer
end
text counter
  text "-"
end
container coinbox
  place counter name txtCoins
end
container keybox
  place counter name starTextslk
end
container silvercoins
  place counter name sctxt
end
container silverkeys
  place counter name sktxt
end
container slpopup
  place counter name slcoinsss
end
container minipage
  place counter name sctxt
  place counter name sktxt
end
container earn class EarnPage
  place earninner name mcEarnCoins
end
container earninner
  place counter name TtxtCoins1
  place counter name TtxtCoins2
  place counter name TtxtCoins3
  place counter name TtxtCoins4
end
end-movie
)";

// A level movie: the container with its level timeline, play HUD and
// level-complete panel.
constexpr const char* kLevelMovie = R"(duskhollow-movie 1
movie DE_coins
root levelRoot
clip levelRoot
  place container name gamecontainer
end
clip container behaviour CountingContainer
  place timeline name gameMc
  place hud name mcGamePlayUI
  place cong name mcGameCong
end
clip timeline
  frames 8
  label 1 add
  label 2 start
  label 3 game
  label 4 cong
  label 5 empty
  label 6 inst
  label 7 zoom51
  label 8 main3
  action 1 stop
end
text counter
  text "-"
end
container tcoin
  place counter name tCoin_txt
end
container scoin
  place counter name SCoin_txt
end
container silverc
  place counter name silverc_txt
end
container silverk
  place counter name silverk_txt
end
container hud
  place tcoin name store1
  place tcoin name hcount
  place scoin name Scount
  place tcoin name scount
  place tcoin name vcount
  place silverc name slivercount
  place silverk name sliverkcount
end
container cong
  place counter name starText
  place counter name starTextkey
  place counter name silverc_txt
  place silverk name congslkvalue
end
end-movie
)";

using Texts = std::map<std::string, std::string>;

// Gives null when the parent is null or is not a container, because the cast then yields null.
// Calls can therefore be nested along a path and checked once at the end.
std::shared_ptr<rt::DisplayObject> childOf(const std::shared_ptr<rt::DisplayObject>& from, const std::string& name) {
  auto c = std::dynamic_pointer_cast<rt::Container>(from);
  return c ? c->getChildByName(name) : nullptr;
}

// Every text field below the object that no longer shows "-", by dotted path.
void collect(const std::shared_ptr<rt::DisplayObject>& at, const std::string& prefix, Texts& out) {
  // A null object ends here without an entry, which lets written() pass on holders that the
  // current screen does not have.
  auto c = std::dynamic_pointer_cast<rt::Container>(at);
  if (!c) return;
  for (int i = 0; i < c->numChildren(); ++i) {
    std::shared_ptr<rt::DisplayObject> kid = c->getChildAt(i);
    // The path grows by one name per level, so a walk started with "level" reports the gold
    // counter as "level.mcGamePlayUI.hcount.tCoin_txt". An empty prefix adds no leading dot.
    std::string path = prefix.empty() ? kid->name() : prefix + "." + kid->name();
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(kid)) {
      if (text->text() != "-") out[path] = text->text();
    } else {
      collect(kid, path, out);
    }
  }
}

// The level container: records what the refresh asks of it, and what the
// HUD's gold-coin counter showed at that moment.
class CountingContainer : public test_support::FakeLevel {
 public:
  // The text stored with the call fixes its place in the refresh. "SupFun:-" followed by
  // "updateCoins:123" means that SupFun ran before the HUD's gold counter was written and
  // updateCoins ran after it.
  void SupFun() override { calls.push_back("SupFun:" + hudGold()); }
  void updateCoins() override { calls.push_back("updateCoins:" + hudGold()); }
  std::vector<std::string> calls;

 private:
  // Returns "?" when the counter cannot be reached, so that a broken path is not mistaken for "-",
  // a counter not yet written.
  std::string hudGold() {
    auto hud = childOf(self(), "mcGamePlayUI");
    auto text = std::dynamic_pointer_cast<rt::TextField>(childOf(childOf(hud, "hcount"), "tCoin_txt"));
    return text ? text->text() : "?";
  }
};

// The texts come from the balances set in CoinsHarness: 123 gold coins, 4 gold keys, 56 silver
// coins and 7 silver keys. They all differ, so a counter fed from the wrong balance fails the
// comparison.
const Texts kTitle = {{"coins_mc.txtCoins", "123"},
                      {"coins_mc3.txtCoins", "4"},
                      {"starTextslc", "56"},
                      {"keyvaluet.starTextslk", "7"}};
// The level selection's four counters.
const Texts kSelection = {{"coins_mc.txtCoins", "123"},
                          {"coins_mc3.txtCoins", "4"},
                          {"scmc.sctxt", "56"},
                          {"skmc.sktxt", "7"}};
// Expected on each tested screen from "Maintitle" on, as long as the panels are visible. Despite
// its name, slcoinsss carries the silver key count, 7, and not the 56 silver coins.
const Texts kPanels = {{"slrewardadpopup.slcoinsss", "7"},
                       {"minigametitle.sctxt", "56"},
                       {"minigametitle.sktxt", "7"},
                       {"earn.mcEarnCoins.TtxtCoins1", "123"},
                       {"earn.mcEarnCoins.TtxtCoins2", "4"},
                       {"earn.mcEarnCoins.TtxtCoins3", "56"},
                       {"earn.mcEarnCoins.TtxtCoins4", "7"}};
// Scount and scount differ only in case but show different fields: silvercoin, whose 2.5 must keep
// its fraction, and NewTotalSkipCount, 8. Both store1 and vcount show TotalGemCount, so a mix-up
// between those two would go unnoticed.
const Texts kHud = {{"level.mcGamePlayUI.store1.tCoin_txt", "9"},
                    {"level.mcGamePlayUI.hcount.tCoin_txt", "123"},
                    {"level.mcGamePlayUI.Scount.SCoin_txt", "2.5"},
                    {"level.mcGamePlayUI.scount.tCoin_txt", "8"},
                    {"level.mcGamePlayUI.vcount.tCoin_txt", "9"},
                    {"level.mcGamePlayUI.slivercount.silverc_txt", "56"},
                    {"level.mcGamePlayUI.sliverkcount.silverk_txt", "7"}};
// Replaces the HUD set on the "cong" label: there the HUD's texts must stay at "-" and the
// container must receive no calls.
const Texts kCong = {{"level.mcGameCong.starText", "123"},
                     {"level.mcGameCong.starTextkey", "4"},
                     {"level.mcGameCong.silverc_txt", "56"},
                     {"level.mcGameCong.congslkvalue.silverk_txt", "7"}};

// On a duplicate path insert keeps the value of the earlier part. The sets joined here share no
// path, so their order makes no difference.
Texts join(std::initializer_list<Texts> parts) {
  Texts all;
  for (const Texts& p : parts) all.insert(p.begin(), p.end());
  return all;
}

// A hub on its own storage with the counters' screens, and on request a
// loaded level.
class CoinsHarness : public test_support::InlineHub {
 public:
  // If the hub movie fails to load, the constructor returns early with hub null and the balances
  // unset. A constructor cannot stop the test with ASSERT, so each test checks hub first.
  CoinsHarness() : InlineHub({.globalDomain = "coins-global", .storage = true}) {
    registry.add<CountingContainer>("CountingContainer");
    hubDomain_ = rt::ClassDomain::create("hub", global);
    hub = loadHub(kHubMovie, hubDomain_);
    if (!hub) return;
    hub->sharedobj3 = rt::makeObject();
    hub->NewTotalHintCount = 123;
    // Starts apart from NewTotalHintCount, so the test of the mirror can tell a copied 123 from an
    // untouched value.
    hub->TotalHintCount = 0;
    hub->NewTotalKeyCount = 4;
    hub->TotalsilvercoinCount = 56;
    hub->TotalsilverkeyCount = 7;
    hub->NewTotalSkipCount = 8;
    hub->TotalGemCount = 9;
    hub->silvercoin = 2.5;
    hub->totalCoins = 40;
    // The earn page is not placed on the hub's timeline. It is created by its class name from the
    // hub's own domain and reached only through this field, which is why written() collects it
    // separately.
    hub->mcEarnCoins = std::dynamic_pointer_cast<rt::DisplayObject>(hubDomain_->instantiate("EarnPage"));
  }

  // Loads the level movie into the level layer, as the level road does.
  std::shared_ptr<CountingContainer> loadLevel(const std::string& label) {
    std::shared_ptr<rt::DisplayObject> root = load(kLevelMovie, rt::ClassDomain::create("DE_coins", global));
    if (!root) return nullptr;
    // The refresh finds a level by the child of this layer. Setting MainRefMc alone is not enough,
    // as ALevelLayerWithoutAChildIsNoLevel shows.
    std::dynamic_pointer_cast<rt::Container>(childOf(hub, "MC1"))->addChild(root);
    hub->MainRefMc = root;
    level_ = root;
    auto container = std::dynamic_pointer_cast<CountingContainer>(childOf(root, "gamecontainer"));
    auto timeline = std::dynamic_pointer_cast<rt::MovieClip>(childOf(container, "gameMc"));
    // EXPECT is used because ASSERT needs a function returning void. A missing label is reported
    // here and the test goes on; a missing container comes back as null for the caller to assert.
    EXPECT_TRUE(timeline && timeline->gotoAndStop(label)) << label;
    return container;
  }

  // Visibility plays no part here, so a text written into a hidden panel is still reported. MC1 is
  // left out of the names because the level is collected below under its own "level" prefix.
  Texts written() {
    Texts all;
    for (const char* name :
         {"coins_mc", "coins_mc3", "starTextslc", "keyvaluet", "scmc", "skmc", "slrewardadpopup", "minigametitle"}) {
      auto kid = childOf(hub, name);
      // starTextslc is a text field directly on the hub. collect() only looks at the children of
      // what it is given and would miss it.
      if (auto text = std::dynamic_pointer_cast<rt::TextField>(kid)) {
        if (text->text() != "-") all[name] = text->text();
      } else {
        collect(kid, name, all);
      }
    }
    collect(hub->mcEarnCoins, "earn", all);
    if (level_) collect(childOf(level_, "gamecontainer"), "level", all);
    return all;
  }

  std::shared_ptr<shell::GameShell> hub;

 private:
  std::shared_ptr<rt::ClassDomain> hubDomain_;
  // Keeps the level reachable after a test takes it out of MC1, so written() can still show that
  // its counters were left alone.
  std::shared_ptr<rt::DisplayObject> level_;
};

class UpdateCoinsTest : public ::testing::Test, public CoinsHarness {};

// A plain TEST, since each row builds its own harness. Texts written for one screen stay in place,
// and on a shared hub they would show up as written in the next row.
TEST(UpdateCoins, WritesTheCountersOfTheScreensThatAreUp) {
  struct Case {
    const char* screen;
    const char* levelLabel;  // null: no level loaded
    Texts expected;
    std::vector<std::string> levelCalls;
  };
  // The level's label decides between the rows on "game page": "game", "zoom51" and "main3" get
  // the HUD and both calls, "cong" gets the complete panel, and the remaining labels get neither.
  const std::vector<Case> cases = {
      {"declaration", nullptr, {}, {}},
      {"Maintitle", nullptr, kPanels, {}},
      {"Title", nullptr, join({kTitle, kPanels}), {}},
      {"chapterselects", nullptr, join({kTitle, kPanels}), {}},
      {"selectionLevel", nullptr, join({kSelection, kPanels}), {}},
      {"game page", "game", join({kPanels, kHud}), {"SupFun:-", "updateCoins:123"}},
      {"game page", "zoom51", join({kPanels, kHud}), {"SupFun:-", "updateCoins:123"}},
      {"game page", "main3", join({kPanels, kHud}), {"SupFun:-", "updateCoins:123"}},
      {"game page", "cong", join({kPanels, kCong}), {}},
      {"game page", "add", kPanels, {}},
      {"game page", "start", kPanels, {}},
      {"game page", "empty", kPanels, {}},
      {"game page", "inst", kPanels, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " / " + (c.levelLabel ? c.levelLabel : "no level"));
    CoinsHarness fresh;
    ASSERT_TRUE(fresh.hub);
    ASSERT_TRUE(fresh.hub->gotoAndStop(std::string(c.screen)));
    std::shared_ptr<CountingContainer> container;
    if (c.levelLabel) {
      container = fresh.loadLevel(c.levelLabel);
      ASSERT_TRUE(container);
    }
    fresh.hub->updateCoins();
    EXPECT_EQ(fresh.written(), c.expected);
    if (container) {
      EXPECT_EQ(container->calls, c.levelCalls);
    }
  }
}

// Hides the three holders behind kPanels. The selection's own four counters are still written, so
// the check is made per panel and does not stop the whole refresh.
TEST_F(UpdateCoinsTest, HiddenPanelsKeepTheirTexts) {
  ASSERT_TRUE(hub);
  hub->gotoAndStop(std::string("selectionLevel"));
  childOf(hub, "slrewardadpopup")->setVisible(false);
  childOf(hub, "minigametitle")->setVisible(false);
  hub->mcEarnCoins->setVisible(false);
  hub->updateCoins();
  EXPECT_EQ(written(), kSelection);
}

TEST_F(UpdateCoinsTest, ALevelLayerWithoutAChildIsNoLevel) {
  ASSERT_TRUE(hub);
  hub->gotoAndStop(std::string("game page"));
  std::shared_ptr<CountingContainer> container = loadLevel("game");
  ASSERT_TRUE(container);
  // Only the layer loses the level. MainRefMc, level_ and the local pointer still hold it, so the
  // empty call list and the untouched texts come from the refresh passing it over, not from the
  // level being gone.
  std::dynamic_pointer_cast<rt::Container>(childOf(hub, "MC1"))->removeChildAt(0);
  hub->updateCoins();
  EXPECT_TRUE(container->calls.empty());
  EXPECT_EQ(written(), kPanels);
}

TEST_F(UpdateCoinsTest, SetsTheMirrorAndTheCurrencyKeysAndWritesTheRecord) {
  ASSERT_TRUE(hub);
  // A key the refresh knows nothing about: it must reach the file, so the record is added to and
  // not rebuilt from the currency keys alone.
  hub->sharedobj3->set("keptKey", rt::Value("kept"));
  hub->updateCoins();

  EXPECT_EQ(hub->TotalHintCount, 123);
  const std::map<std::string, double> expected = {
      {"tcoin", 40},           {"TotalHintCount", 123},      {"NewTotalHintCount", 123},
      {"TotalGemCount", 9},    {"NewTotalSkipCount", 8},     {"NewTotalKeyCount", 4},
      {"TotalsilvercoinCount", 56}, {"TotalsilverkeyCount", 7}};
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(hub->sharedobj3->getNumber(key), value) << key;
  }

  // Reading the file back shows that updateCoins() itself saves; the test calls nothing else that
  // would write the record.
  plat::ReadResult file = storage->read("duskhollow.conf");
  ASSERT_TRUE(file.ok()) << file.message;
  rt::amf3::DecodeResult decoded = rt::amf3::decode(file.bytes);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  ASSERT_TRUE(decoded.value.isObject());
  const rt::Object& record = *decoded.value.object();
  for (const auto& [key, value] : expected) EXPECT_EQ(record.getNumber(key), value) << key;
  // The loop compares numbers only; this also pins the stored kind of tcoin to an integer.
  EXPECT_TRUE(record.get("tcoin").isInt());
  EXPECT_EQ(record.getText("keptKey"), "kept");

  // A later balance change reaches the file with the next refresh.
  hub->NewTotalHintCount = 200;
  hub->updateCoins();
  decoded = rt::amf3::decode(storage->read("duskhollow.conf").bytes);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.value.object()->getNumber("NewTotalHintCount"), 200);
  // The mirror must be copied before the record is written. In the opposite order the file would
  // still hold the earlier 123 here.
  EXPECT_EQ(decoded.value.object()->getNumber("TotalHintCount"), 200);
}

}  // namespace

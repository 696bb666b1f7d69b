// The link confirmation askpanel and the exit promotion's tiles: which link
// each yes opens, what a yes does to the promotion flags and the record, the
// tiles' analytics by context, and that a tile opens only https links to the
// store. The unit tests call the entries as their callers do; the main movie's
// own pop-up is checked for its parts through a headless run.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/service_doubles.h"
#include "platform/services/settings.h"
#include "platform/sound/sound_system.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/value/amf3.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/saved_keys.h"
#include "tests/support/headless_run.h"
#include "tests/support/inline_hub.h"

namespace {

// A hub with the pop-up's parts (message with a language clip on each frame,
// captions, yes and no), the new-game promotion's holder and the click sound.
constexpr const char* kHubMovie = R"(duskhollow-movie 1
movie linkshub
root hub
clip hub behaviour BareHub
  frames 19
  place panel name askpanel hidden
  place holder name NG
end
clip languages
  frames 2
  label 1 english
  label 2 french
  action 1 stop
end
clip message
  frames 2
  action 1 stop
  place languages name txt1 frame 1
  place languages name txt1 frame 2
end
clip caption
  place languages name txt
end
clip button
end
clip holder
end
clip panel
  place message name txt1
  place caption name yes1
  place caption name EbtnClose
  place button name yes
  place button name no
end
sound click class arrowsnd
  tone 880 60
end
end-movie
)";

// A promotion movie: the new-game promotion's or the exit promotion's.
constexpr const char* kPromotionMovie = R"(duskhollow-movie 1
movie promo
root promoRoot
clip promoRoot
end
end-movie
)";

// The two links differ in host and path, so the recorded call shows which of the hub's link fields
// a yes used: UrlGet holds this one in the tests, UrlSGet1 the walkthrough.
constexpr const char* kDeveloperPage = "https://store.example.com/apps/developer?id=Maker";
constexpr const char* kWalkthrough = "https://walkthrough.example.com/duskhollow/level4";

// Each test gets its own hub built from kHubMovie. A test sets the hub's fields, calls an entry,
// presses yes, and reads the outcome back from the service doubles, the sound records, or the
// record file in storage.
class OutboundLinksTest : public ::testing::Test, public test_support::InlineHub {
 protected:
  // A failed settings load is recorded with EXPECT, since the ASSERT macros cannot be used in a
  // constructor.
  OutboundLinksTest() : InlineHub({.globalDomain = "links-global", .storage = true}) {
    plat::SettingsResult loaded = plat::Settings::load(plat::Settings::shippedPath());
    EXPECT_TRUE(loaded) << loaded.error;
    settings = std::move(loaded.settings);
    shell::Environment& env = shell::Environment::current();
    // The environment gets a raw pointer into the fixture's own settings member, so that member
    // must not be reset or replaced while a test runs.
    env.settings = &*settings;
    auto domain = rt::ClassDomain::create("shell", global);
    env.shellDomain = domain;
    hub = loadHub(kHubMovie, domain);
    hub->declarationDefaults();
    // Set here so that the click counts do not rest on whatever the defaults leave in the flag; it
    // must come after declarationDefaults().
    hub->effctsound = true;
    panel = rt::partOf(hub, "askpanel");
    // Drops the calls recorded while the hub was being built, so opened() starts empty in each
    // test.
    doubles().clearCalls();
  }

  plat::ServiceDoubles& doubles() { return *shell::Environment::current().services->doubles(); }
  std::vector<std::string> opened() { return doubles().calls("links"); }
  // Counts over the whole life of the fixture. clearCalls() is not relied on to reset it, so a
  // test with several steps must compare against an earlier count.
  std::size_t clicks() {
    std::size_t n = 0;
    for (const plat::SoundRecord& r : shell::Environment::current().sound->records()) n += r.name == "arrowsnd";
    return n;
  }
  // Sends the press straight to the button without looking at the panel's visibility, which lets a
  // test press yes again after the pop-up has been hidden.
  void pressYes() {
    rt::Event press(rt::events::press);
    rt::partOf(panel, "yes")->dispatchEvent(press);
  }
  // The movie gets a class domain of its own beneath the global one, apart from the hub's. The
  // loop has to run before loaded() is checked, so that the loader's pending work gets its turn.
  std::shared_ptr<rt::MovieLoader> promotionMovie() {
    rt::MovieLoader::Options options;
    options.registry = &registry;
    auto loader = std::make_shared<rt::MovieLoader>(loop, ".", options);
    loader->loadBytes(std::string(kPromotionMovie), rt::ClassDomain::create("promo", global));
    loop.runDue();
    EXPECT_TRUE(loader->loaded());
    return loader;
  }
  // Reads and decodes the file anew on each call, so it shows what was really written and not what
  // the hub holds in memory. It gives null when the file cannot be read; callers assert on the
  // result before using it.
  rt::ObjectRef recordOnDisk() {
    plat::ReadResult file = storage->read("duskhollow.conf");
    if (!file) return nullptr;
    rt::amf3::DecodeResult decoded = rt::amf3::decode(file.bytes);
    EXPECT_TRUE(decoded.ok) << decoded.error;
    return decoded.value.object();
  }
  std::vector<plat::AnalyticsEvent> promoEvents() { return doubles().analyticsEvents(); }

  std::optional<plat::Settings> settings;
  std::shared_ptr<shell::GameShell> hub;
  std::shared_ptr<rt::DisplayObject> panel;
};

// askFun() works on UrlGet and askFun1() on UrlSGet1. With both links pending, the yes must follow
// the entry called last and leave the other field alone.
TEST_F(OutboundLinksTest, AYesOpensOnlyTheLinkOfTheLastEntry) {
  hub->UrlGet = kDeveloperPage;
  hub->askFun();
  EXPECT_TRUE(panel->visible());
  // no: the pop-up's own script hides it; the request stays pending.
  panel->setVisible(false);
  hub->UrlSGet1 = kWalkthrough;
  hub->askFun1();
  pressYes();
  EXPECT_EQ(opened(), std::vector<std::string>{std::string("links.open ") + kWalkthrough});
  EXPECT_FALSE(panel->visible());
  // The yes uses up its link, which is why the second press below has nothing to open even though
  // UrlGet is still filled.
  EXPECT_EQ(hub->UrlSGet1, "");
  EXPECT_EQ(hub->UrlGet, std::optional<std::string>(kDeveloperPage));
  EXPECT_EQ(clicks(), 1u);
  // A second press opens nothing more.
  pressYes();
  EXPECT_EQ(opened().size(), 1u);
}

// askFun1() and askFun2() mirror each other. For askFun1(), a set videoB1 is cleared and the link
// dropped, while a set videoB blocks the yes and keeps the link. For askFun2() the two flags
// change roles, and no click is heard.
TEST_F(OutboundLinksTest, EachEntrysYesFollowsItsFlags) {
  struct Case {
    const char* what;
    int entry;  // 0 askFun, 1 askFun1, 2 askFun2
    bool videoB, videoB1;
    const char* link;
    bool opens;
    bool videoBAfter, videoB1After;
    std::size_t clicks;
    // Defaulted, so just the two blocked rows name it. In the other askFun1 and askFun2 rows
    // UrlSGet1 must end up empty, whether or not the link was opened.
    bool keepsLink = false;  // the link stays pending
  } cases[] = {
      {"askFun opens the request", 0, true, false, kDeveloperPage, true, false, false, 1},
      {"askFun1 opens the link", 1, false, false, kWalkthrough, true, false, false, 1},
      {"askFun1 with videoB1 only clears it", 1, false, true, kWalkthrough, false, false,
       false, 1},
      {"askFun1 while videoB opens nothing", 1, true, false, kWalkthrough, false, true,
       false, 1, true},
      {"askFun1 with an empty link", 1, false, false, "", false, false, false, 1},
      {"askFun2 opens the link, silently", 2, false, false, kWalkthrough, true, false, false,
       0},
      {"askFun2 with videoB only clears it", 2, true, false, kWalkthrough, false, false,
       false, 0},
      {"askFun2 while videoB1 opens nothing", 2, false, true, kWalkthrough, false, false,
       true, 0, true},
  };
  // All rows share one hub, so each sets both flags itself. The UrlGet of the first row is not
  // reset by the later ones, which must not open it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doubles().clearCalls();
    // Clicks add up from row to row, so each row is judged by the difference.
    const std::size_t clicksBefore = clicks();
    hub->videoB = c.videoB;
    hub->videoB1 = c.videoB1;
    if (c.entry == 0) hub->UrlGet = c.link;
    else hub->UrlSGet1 = c.link;
    if (c.entry == 0) hub->askFun();
    if (c.entry == 1) hub->askFun1();
    if (c.entry == 2) hub->askFun2();
    pressYes();
    // Comparing the whole list catches an extra link as well as a wrong one.
    EXPECT_EQ(opened(), c.opens ? std::vector<std::string>{std::string("links.open ") + c.link}
                                : std::vector<std::string>{});
    EXPECT_EQ(hub->videoB, c.videoBAfter);
    EXPECT_EQ(hub->videoB1, c.videoB1After);
    EXPECT_EQ(clicks() - clicksBefore, c.clicks);
    EXPECT_FALSE(panel->visible());
    // The askFun row never sets UrlSGet1, so there is nothing to check for it.
    if (c.entry != 0) {
      EXPECT_EQ(hub->UrlSGet1, c.keepsLink ? c.link : "");
    }
  }
}

TEST_F(OutboundLinksTest, ThePopUpShowsTheGeneralMessageInTheLanguage) {
  auto message = rt::pathAs<rt::MovieClip>(panel, "txt1");
  // Frame 2 stands for a message some caller has chosen. Starting away from frame 1 makes the
  // later reset visible.
  message->gotoAndStop(2);
  hub->Language = "french";
  hub->videoB1 = true;  // a walkthrough caller keeps its own message
  hub->askFun1();
  EXPECT_EQ(message->currentFrame(), 2);
  // With videoB1 cleared the same entry puts the message back on frame 1, the general text.
  hub->videoB1 = false;
  hub->askFun1();
  EXPECT_EQ(message->currentFrame(), 1);
  // The language clips start on frame 1, labelled english, so a part still showing english was not
  // switched. The first path lies inside the message, which places a language clip on each of its
  // frames.
  for (const char* part : {"txt1.txt1", "yes1.txt", "EbtnClose.txt"}) {
    SCOPED_TRACE(part);
    EXPECT_EQ(rt::pathAs<rt::MovieClip>(panel, part)->currentLabel(), "french");
  }
}

TEST_F(OutboundLinksTest, TheNewGameInstallLinkIsNeverOfferedAgain) {
  std::shared_ptr<rt::MovieLoader> promotion = promotionMovie();
  auto holder = rt::pathAs<rt::Container>(hub, "NG");
  // The promotion is put in place by hand: its content in the NG holder and its loader on the hub,
  // so that the yes has something to take down.
  holder->addChild(promotion->content());
  hub->NewGameLoader = promotion;
  hub->UrlSGet1 = "https://store.example.com/apps/details?id=com.example.moonwell";
  // Marks the pending link as the new-game promotion's. The yes must set it back to 0, or a later
  // link would be taken for an install.
  hub->idvalue = 1;
  hub->askFun1();
  pressYes();
  EXPECT_EQ(opened(), std::vector<std::string>{"links.open https://store.example.com/apps/details?id=com.example.moonwell"});
  rt::ObjectRef record = recordOnDisk();
  ASSERT_TRUE(record);
  // Comparing with a filled optional makes a missing value fail as well as a false one.
  EXPECT_EQ(record->get("dont_showN").getBool(), std::optional<bool>(true));
  EXPECT_EQ(record->get("get_now").getBool(), std::optional<bool>(true));
  EXPECT_FALSE(holder->contains(promotion->content().get()));
  EXPECT_EQ(hub->idvalue, 0);
}

TEST_F(OutboundLinksTest, ATileOpensItsStoreLinkAndLogsItsGameByContext) {
  // The stubbed answer must be in place before initialise() asks for it.
  ASSERT_TRUE(doubles().stub("analytics", "init", "ok"));
  shell::Environment::current().services->analytics().initialise();
  hub->exitPromoLoader = promotionMovie();
  auto root = std::dynamic_pointer_cast<rt::MovieClip>(hub->exitPromoLoader->content());
  rt::ListRef trending = rt::makeList();
  for (const char* name : {"Moonwell", "Ashgrove"}) trending->push(rt::Value(name));
  rt::ListRef latest = rt::makeList();
  latest->push(rt::Value("Tidewater"));
  root->members().set("TrendingGameGame_Name", rt::Value(trending));
  root->members().set("LatestGameGame_Name", rt::Value(latest));
  // The counters run one ahead of the list index. Trending 2 names entry 1, Ashgrove, and latest 1
  // names entry 0, Tidewater.
  hub->Trending_promo_count = 2;
  hub->Latest_promo_count = 1;

  // Every row passes this same link, so the Tidewater row shows that the logged name comes from
  // the lists and not from the link.
  const std::string link = "https://store.example.com/apps/details?id=com.example.ashgrove";
  struct Case {
    const char* what;
    bool latestTile;
    // Several contexts may be set at once. The rows fix that congratulation wins over the other
    // three, and pause over deactivate and exit.
    bool congrate, pause, deactivate, exit;
    const char* event;  // nullptr: nothing logged
    const char* game;
  } cases[] = {
      {"exit context only", false, false, false, false, true, "EXIT_PROMO", "Ashgrove"},
      {"latest tile", true, false, false, false, true, "EXIT_PROMO", "Tidewater"},
      {"congratulation first", false, true, true, true, true, "CONG_PROMO", "Ashgrove"},
      {"pause before deactivate", false, false, true, true, true, "PAUSE_PROMO", "Ashgrove"},
      {"deactivate", false, false, false, true, false, "DEACTIVATE_PROMO", "Ashgrove"},
      {"no context", false, false, false, false, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doubles().clearCalls();
    // Taken after clearCalls(), so the check holds whether or not that call also empties the event
    // list.
    const std::size_t before = promoEvents().size();
    hub->congrate_promo = c.congrate;
    hub->pause_promo = c.pause;
    hub->deactivate_promo = c.deactivate;
    hub->Exit_promo = c.exit;
    if (c.latestTile) hub->Gplay_btn_clicked_Latest(link);
    else hub->Gplay_btn_clicked_Trending(link);
    EXPECT_EQ(opened(), std::vector<std::string>{"links.open " + link});
    const std::vector<plat::AnalyticsEvent> events = promoEvents();
    // Without a context the link still opens; just the event is left out.
    if (!c.event) {
      EXPECT_EQ(events.size(), before);
      continue;
    }
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back().name, c.event);
    ASSERT_FALSE(events.back().params.empty());
    EXPECT_EQ(events.back().params[0].key, "level_name");
    EXPECT_EQ(events.back().params[0].value, c.game);
  }
  // A counter past its list: the link opens, the event has no game name.
  hub->Exit_promo = true;
  // Index 8 lies past the two names, so the event carries an empty one. The last row left all
  // contexts off, hence Exit_promo is set again to get an event at all.
  hub->Trending_promo_count = 9;
  hub->Gplay_btn_clicked_Trending(link);
  EXPECT_EQ(promoEvents().back().params[0].value, "");
}

TEST_F(OutboundLinksTest, ATileOpensNothingButHttpsLinksToTheStore) {
  // The rows below are written against the host of the shipped store page. If that setting
  // changes, this fails first and the rows must change with it.
  ASSERT_EQ(settings->storePage(), "https://store.example.com/apps/details?id=com.example.duskhollow");
  hub->Exit_promo = true;
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {
      {"https://store.example.com/apps/details?id=com.example.moonwell", true},
      {"HTTPS://Store.Example.com/apps/details?id=com.example.moonwell", true},
      {"http://store.example.com/apps/details?id=com.example.moonwell", false},
      {"https://evil.example.org/apps/details?id=com.example.moonwell", false},
      {"https://store.example.com.evil.example.org/apps", false},
      {"https://store.example.com@evil.example.org/apps", false},
      {"https://store.example.com:8443/apps", false},
      {"https:store.example.com/apps", false},
      {"mailto:someone@store.example.com", false},
      {"javascript:alert(1)", false},
      {"https://store.example.com\\@evil.example.org/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    doubles().clearCalls();
    // A new capture for each row, so a refusal logged by an earlier row cannot satisfy this one.
    rt::log::Capture log;
    hub->Gplay_btn_clicked_Trending(c.link);
    hub->Gplay_btn_clicked_Latest(c.link);
    if (c.opens) {
      // One call from each of the two tiles.
      EXPECT_EQ(opened().size(), 2u);
      EXPECT_FALSE(log.contains("refused"));
    } else {
      EXPECT_TRUE(opened().empty());
      EXPECT_TRUE(log.contains("refused")) << log.text();
    }
  }
}

TEST_F(OutboundLinksTest, PromotionCountersAreKeptForTheNextWriteOnly) {
  // Writes the record once, so that there is a file to compare with before the counters change.
  hub->MainStorage();
  hub->Trending_promo_count = 4;
  hub->Latest_promo_count = 5;
  hub->Recomanded_promo_count = 6;
  hub->newrelease_promo_count = 7;
  hub->promocategory = 3;
  hub->promo_variable_save();
  // The values all differ, so a counter stored under another's key would show.
  const std::pair<const char*, int> keys[] = {{"Trending_promo_count", 4},
                                              {"Latest_promo_count", 5},
                                              {"Recomanded_promo_count", 6},
                                              {"newrelease_promo_count", 7},
                                              {"promocategory", 3}};
  rt::ObjectRef onDisk = recordOnDisk();
  ASSERT_TRUE(onDisk);
  for (const auto& [key, value] : keys) {
    SCOPED_TRACE(key);
    // promo_variable_save() changes the record in memory; the file keeps its old values until
    // MainStorage() writes again.
    EXPECT_EQ(hub->sharedobj3->get(key).toInt(), value);
    EXPECT_NE(onDisk->get(key).toInt(), value);
  }
  hub->MainStorage();
  // The earlier object was decoded before the second write and does not follow the file, so it is
  // read again.
  onDisk = recordOnDisk();
  for (const auto& [key, value] : keys) EXPECT_EQ(onDisk->get(key).toInt(), value) << key;
}

// Runs the packaged main movie through the headless driver, where the tests above use the small
// inline hub.
class MainMovieAskPanel : public HeadlessRunTest {};

TEST_F(MainMovieAskPanel, HasItsMessageCaptionsAndButtons) {
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  for (const char* part : {"askpanel.txt1", "askpanel.txt1.txt1", "askpanel.yes", "askpanel.no", "askpanel.yes1.txt",
                           "askpanel.EbtnClose.txt"}) {
    SCOPED_TRACE(part);
    ask(d, std::string("get ") + part);
  }
  EXPECT_FALSE(ask(d, "get askpanel")["visible"]);
}

// The pop-up's own no: the click sound, the pop-up hidden, no promotion link
// marked pending, and nothing opened.
TEST_F(MainMovieAskPanel, NoHidesItAndClearsThePromotionMark) {
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  // A plain pointer into the application that d owns, valid as long as d lives.
  auto* hub = dynamic_cast<shell::GameShell*>(d.application()->mainTimeline());
  ASSERT_NE(hub, nullptr);
  hub->effctsound = true;
  hub->UrlSGet1 = "https://store.example.com/apps/details?id=com.example.moonwell";
  hub->idvalue = 1;
  hub->askFun1();
  ASSERT_TRUE(ask(d, "get askpanel")["visible"]);
  // Counted after the pop-up is up, so just the sound made by the press on no is measured.
  const std::size_t soundsBefore = d.application()->sound().records().size();
  ask(d, "click askpanel.no");
  EXPECT_FALSE(ask(d, "get askpanel")["visible"]);
  EXPECT_EQ(hub->idvalue, 0);
  EXPECT_EQ(d.application()->sound().records().size(), soundsBefore + 1);
  // The calls are not cleared beforehand, so this covers the whole run.
  EXPECT_TRUE(ask(d, "calls links")["calls"].empty());
}

}  // namespace

namespace {

// A page opened without asking: only an http or https link leaves the game.
TEST_F(OutboundLinksTest, AWebLinkOpensOnlyOverHttp) {
  // Unlike the tiles, this entry is not tied to the store's host: any of these hosts will do if
  // the scheme is http or https, in either case.
  const std::pair<const char*, bool> cases[] = {{"https://store.example.com/apps/details?id=a", true},
                                                {"HTTP://social.example.com/maker", true},
                                                {"javascript:alert(1)", false},
                                                {"file:///etc/passwd", false},
                                                {"mailto:someone@example.com", false},
                                                {"store.example.com/no-scheme", false},
                                                {"", false}};
  for (const auto& [link, opens] : cases) {
    SCOPED_TRACE(link);
    // Calls pile up over the rows, so the size before each one is subtracted.
    const std::size_t before = opened().size();
    hub->openWebLink(link);
    EXPECT_EQ(opened().size() - before, opens ? 1u : 0u);
  }
}

}  // namespace

/*
 * Tests the scripted service doubles and, in the last test, the desktop bundle. A test sets an
 * outcome with stub(), calls the service as the program would, and turns the loop; the listeners
 * then write what they hear into log. Until loop.runDue() runs, no listener has fired, so several
 * calls can be lined up and their order checked in one go. Service commands are also recorded as
 * text in calls(), which shows what was asked for, apart from what came of it.
 */
#include "platform/services/service_doubles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/loop/event_loop.h"
#include "tests/support/temp_folder.h"

namespace {

// Each test gets a new fixture, so stubs and recorded calls do not carry over from one test to the
// next. loop must stay above services, whose initialiser uses it.
class Doubles : public ::testing::Test {
 protected:
  rt::EventLoop loop;
  std::unique_ptr<plat::ServiceDoubles> services = plat::Services::createDoubles(loop);
  std::vector<std::string> log;
};

TEST_F(Doubles, StubWordsAreCheckedWithClearErrors) {
  struct Case {
    const char *service, *event, *outcome;
    std::string error;
  };
  // Each row gets one word further before it is refused: "adz" fails as a service, "banner" as an
  // event of a known service, "maybe" as an outcome of a known event. The message lists the words
  // accepted at that point, services and events in alphabetical order.
  const Case cases[] = {
      {"adz", "interstitial", "nofill",
       "unknown service \"adz\" (known: ads, analytics, consent, games, links, mail, net, push, servertime, share, "
       "store)"},
      {"ads", "banner", "nofill",
       "unknown event \"banner\" of ads (known: interstitial, mediation, rewarded, rewardedinterstitial, supported)"},
      {"games", "signin", "maybe", "unknown outcome \"maybe\" of games signin (known: ok, fail)"},
  };
  for (const Case& c : cases) {
    const plat::StubResult r = services->stub(c.service, c.event, c.outcome);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, c.error);
  }
  EXPECT_EQ(services->stubbed("ads", "interstitial"), "fill") << "a refused stub changes nothing";
}

TEST_F(Doubles, StubWordsIgnoreCaseAndTheCurrentOutcomeCanBeRead) {
  // The outcome is stored in its listed spelling: "NoFill" reads back as "nofill".
  ASSERT_TRUE(services->stub("ADS", "Interstitial", "NoFill"));
  EXPECT_EQ(services->stubbed("ads", "interstitial"), "nofill");
  // Reading an unknown event gives an empty optional, whereas stubbing one gives an error text.
  EXPECT_EQ(services->stubbed("ads", "nothing"), std::nullopt);
}

// Uses the help text as the list of what can be stubbed, so the help and the accepted words cannot
// drift apart. A line holds service, event and outcomes separated by blanks, with the outcomes
// joined by bars: "games signin ok|fail" is tried as "ok" and then "fail".
TEST_F(Doubles, EveryListedOutcomeCanBeStubbedAndReadBack) {
  std::istringstream help(services->stubHelp());
  for (std::string line; std::getline(help, line);) {
    std::istringstream words(line);
    std::string service, event, outcomes;
    words >> service >> event >> outcomes;
    std::istringstream each(outcomes);
    for (std::string outcome; std::getline(each, outcome, '|');) {
      const plat::StubResult r = services->stub(service, event, outcome);
      ASSERT_TRUE(r) << line << ": " << r.error;
      EXPECT_EQ(services->stubbed(service, event), outcome) << line;
    }
  }
}

TEST_F(Doubles, DefaultsBeforeAnyStub) {
  // The first text of a pair holds service and event together and is split at the blank below.
  // These values are relied on by tests that set no stub, so changing a default changes what those
  // tests mean.
  const std::pair<const char*, const char*> defaults[] = {
      {"ads interstitial", "fill"}, {"consent status", "notrequired"},    {"games signedin", "no"},
      {"games available", "ok"},    {"push permission", "notdetermined"}, {"store update", "none"},
      {"net status", "up"},         {"servertime query", "ok"},           {"share available", "yes"},
  };
  for (const auto& [event, outcome] : defaults) {
    std::istringstream words(event);
    std::string service, name;
    words >> service >> name;
    EXPECT_EQ(services->stubbed(service, name), outcome) << event;
  }
}

TEST_F(Doubles, PushAuthorisationAndRegistration) {
  auto& push = services->push();
  push.onAuthorisationChanged.add(rt::Callback<plat::PushPermission>::anonymous(
      [this](plat::PushPermission p) { log.push_back(std::string("permission ") + plat::pushPermissionName(p)); }));
  push.onRegistering.add(rt::Callback<>::anonymous([this] { log.push_back("registering"); }));
  push.onRegisterSuccess.add(
      rt::Callback<const std::string&>::anonymous([this](const std::string& t) { log.push_back("registered " + t); }));
  push.onRegisterFailed.add(
      rt::Callback<const std::string&>::anonymous([this](const std::string& w) { log.push_back("failed " + w); }));
  push.onNotification.add(rt::Callback<const plat::PushNotification&>::anonymous(
      [this](const plat::PushNotification& n) { log.push_back("notification " + n.title); }));

  plat::PushSetup setup;
  setup.categories.push_back(
      {"INVITE_CATEGORY", {{"ACCEPT_IDENTIFIER", "Accept", false}, {"DELETE_IDENTIFIER", "Delete", true}}});
  setup.channels.push_back({"test_channel", "Test Channel"});
  push.setup(setup);
  // This first registration must fail even though permission is granted before the loop turns:
  // outcomes follow the order of the calls, not the state at the time of delivery.
  push.registerDevice();  // not yet authorised
  push.requestAuthorisation();
  // Made before the "permission granted" event has been delivered, yet it succeeds, because the
  // request ahead of it already counts.
  push.registerDevice();
  push.requestAuthorisation();  // asked before: nothing more
  // Queued behind the earlier events, so it arrives last.
  services->deliverNotification(plat::PushNotification{"1", "Hello", "", "", ""});
  // Nothing may reach a listener from inside the calls themselves; a caller can finish its own
  // work before it hears back.
  EXPECT_TRUE(log.empty());
  loop.runDue();
  EXPECT_EQ(log,
            (std::vector<std::string>{"registering", "failed notifications are not authorised", "permission granted",
                                      "registering", "registered test-device-token", "notification Hello"}));
  // Setup is the first entry although five listeners were added before it, so adding a listener
  // leaves no record. The record names categories and channels by id, without their titles or
  // actions.
  EXPECT_EQ(services->calls().front(), "push.setup category:INVITE_CATEGORY channel:test_channel");
}

TEST_F(Doubles, PushRefusedOrFailing) {
  ASSERT_TRUE(services->stub("push", "authorisation", "deny"));
  ASSERT_TRUE(services->stub("push", "register", "fail"));
  auto& push = services->push();
  push.requestAuthorisation();
  loop.runDue();
  EXPECT_EQ(push.permission(), plat::PushPermission::Denied);
  // Permission is put back to granted so that the failure below can only come from the "register"
  // stub. Otherwise the text would be the one about missing authorisation.
  ASSERT_TRUE(services->stub("push", "permission", "granted"));
  push.onRegisterFailed.add(
      rt::Callback<const std::string&>::anonymous([this](const std::string& w) { log.push_back(w); }));
  push.registerDevice();
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"registration failed"}));
}

TEST_F(Doubles, StoreUpdateCheckOutcomes) {
  struct Case {
    const char* outcome;
    std::string expected;
  };
  // "unsupported" has to stay last: the check after the loop reads the support flag that this row
  // leaves behind.
  const Case cases[] = {
      {"none", "success no update"},
      {"available", "success update 99.0.0"},
      {"fail", "failed the update check failed"},
      {"unsupported", "failed the update service is not supported"},
  };
  auto& store = services->store();
  // The listeners are added once, outside the loop over the cases. Adding them per case would log
  // every later result several times.
  store.onUpdateCheckSuccess.add(
      rt::Callback<const plat::UpdateCheckResult&>::anonymous([this](const plat::UpdateCheckResult& r) {
        log.push_back(r.updateAvailable ? "success update " + r.availableVersion : "success no update");
      }));
  store.onUpdateCheckFailed.add(
      rt::Callback<const std::string&>::anonymous([this](const std::string& w) { log.push_back("failed " + w); }));
  for (const Case& c : cases) {
    log.clear();
    ASSERT_TRUE(services->stub("store", "update", c.outcome));
    store.checkForUpdate();
    loop.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{c.expected})) << c.outcome;
  }
  EXPECT_FALSE(store.isUpdateServiceSupported());
}

TEST_F(Doubles, ReviewPromptAndRatingRegistration) {
  auto& store = services->store();
  store.onReviewFinished.add(rt::Callback<>::anonymous([this] { log.push_back("reviewed"); }));
  store.registerRatingApp("com.example.duskhollow");
  store.requestReview();
  loop.runDue();
  // With review support off, a request is still recorded in calls() but no finished event follows,
  // so log keeps its single entry while calls() shows two requests.
  ASSERT_TRUE(services->stub("store", "review", "no"));
  EXPECT_FALSE(store.isReviewSupported());
  store.requestReview();
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"reviewed"}));
  EXPECT_EQ(services->calls(), (std::vector<std::string>{"store.registerRatingApp com.example.duskhollow",
                                                         "store.requestReview", "store.requestReview"}));
}

TEST_F(Doubles, ShareSheetOutcomes) {
  auto& share = services->share();
  share.onShareFinished.add(
      rt::Callback<bool>::anonymous([this](bool done) { log.push_back(done ? "shared" : "not shared"); }));
  const plat::ShareContent content{"Download now", "https://store.example.com/apps/details?id=com.example.duskhollow",
                                   ""};
  share.share(content);
  ASSERT_TRUE(services->stub("share", "result", "cancel"));
  share.share(content);
  ASSERT_TRUE(services->stub("share", "available", "no"));
  EXPECT_FALSE(share.isAvailable());
  // The result goes back to "ok" so that the third share can only fail because sharing is
  // unavailable. It also shows that the second share keeps its "cancel", set when it was called,
  // although the stub has changed by the time the loop runs.
  ASSERT_TRUE(services->stub("share", "result", "ok"));
  share.share(content);
  EXPECT_TRUE(log.empty());
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"shared", "not shared", "not shared"}));
  EXPECT_EQ(services->calls()[0],
            "share.share Download now https://store.example.com/apps/details?id=com.example.duskhollow");
}

TEST(DesktopBundle, ShareIsNotAvailableAndTheReviewOpensTheStorePage) {
  rt::EventLoop loop;
  const auto settings = plat::Settings::load(plat::Settings::shippedPath());
  ASSERT_TRUE(settings) << settings.error;
  std::vector<std::vector<std::string>> launched;
  plat::DesktopServiceOptions options;
  // Stands in for starting a process: it keeps the argument list and reports success, so no
  // browser opens during the test.
  options.launcher = [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return plat::LaunchResult{true, ""};
  };
  test_support::TempFolder folder{"dh-desktop-bundle"};
  const auto storage = folder.path();
  auto services = plat::Services::createDesktop(loop, *settings.settings, storage, options);
  EXPECT_FALSE(services->share().isAvailable());
  // Starts as true so that the false expected below proves the listener was called; an unset flag
  // would look the same as a refusal.
  bool shared = true;
  services->share().onShareFinished.add(rt::Callback<bool>::anonymous([&](bool s) { shared = s; }));
  services->share().share({"Download now", settings.settings->storePage(), ""});
  services->store().requestReview();
  loop.runDue();
  EXPECT_FALSE(shared);
  // One launch for two calls: the refused share starts nothing, and the review request opens the
  // store page through xdg-open.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", settings.settings->storePage()}));
  std::filesystem::remove_all(storage);
}

}  // namespace

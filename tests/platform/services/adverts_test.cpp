/*
 * Checks adverts and consent against the scripted service doubles, and the desktop advert service
 * against a fake presenter. The tests turn each event into a line of text and compare whole
 * transcripts, so a missing, repeated or misplaced event fails as surely as a wrong one. Requests
 * only start work; outcomes arrive when the loop runs, which is why nearly every step is followed
 * by runDue() or advance(). Time is virtual, so delays such as 500 or 1000 ms can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/local_adverts.h"
#include "platform/services/service_doubles.h"
#include "runtime/loop/event_loop.h"
#include "tests/support/temp_folder.h"

namespace {

using plat::AdKind;

// Writes every event of an advert into one transcript, with the loop time.
void watch(plat::Advert& ad, rt::EventLoop& loop, std::vector<std::string>& log) {
  // Gives entries such as "reward@500"; the cast drops fractions of a millisecond. Each listener
  // copies this helper but refers to the caller's loop and log, so both must outlive any event of
  // the advert.
  const auto at = [&loop](const std::string& what) { return what + "@" + std::to_string(int(loop.nowMs())); };
  ad.onLoaded.add(rt::Callback<>::anonymous([&log, at] { log.push_back(at("loaded")); }));
  ad.onLoadError.add(rt::Callback<const std::string&>::anonymous(
      [&log, at](const std::string& why) { log.push_back(at("loadError " + why)); }));
  ad.onShown.add(rt::Callback<>::anonymous([&log, at] { log.push_back(at("shown")); }));
  ad.onShowFailed.add(rt::Callback<const std::string&>::anonymous(
      [&log, at](const std::string& why) { log.push_back(at("showFailed " + why)); }));
  ad.onReward.add(rt::Callback<const plat::AdReward&>::anonymous(
      [&log, at](const plat::AdReward&) { log.push_back(at("reward")); }));
  ad.onDismissed.add(rt::Callback<>::anonymous([&log, at] { log.push_back(at("dismissed")); }));
}

class AdvertDoubles : public ::testing::Test {
 protected:
  rt::EventLoop loop;
  // Built from the loop and declared after it, so the services are destroyed while the loop still
  // exists.
  std::unique_ptr<plat::ServiceDoubles> services = plat::Services::createDoubles(loop);
  std::vector<std::string> log;

  plat::AdvertRef make(AdKind kind) {
    auto ad = services->ads().createAdvert(kind, "unit-1");
    // createAdvert returns null for an unsupported kind, and there is nothing to watch then.
    if (ad) watch(*ad, loop, log);
    return ad;
  }
  // Loads, shows and lets the advert run to its end.
  void loadAndShow(plat::Advert& ad) {
    ad.load();
    loop.runDue();
    ad.show();
    // The default advert is dismissed 1000 ms after it is shown, so 2000 ms covers the whole run
    // and would also reveal events that come too late.
    loop.advance(2000);
  }
};

TEST_F(AdvertDoubles, LoadOutcomeArrivesOnALaterTurnNotInsideTheCall) {
  auto ad = make(AdKind::Interstitial);
  ad->load();
  // Callers may attach listeners after load() returns, because the outcome is not reported within
  // the call.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(ad->isLoaded());
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"loaded@0"}));
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdvertDoubles, DefaultRewardedAdvertShowsRewardsThenDismissesOnVirtualTime) {
  auto ad = make(AdKind::Rewarded);
  loadAndShow(*ad);
  // Load and show take no virtual time; the reward follows 500 ms after the show and the dismissal
  // another 500 ms later.
  EXPECT_EQ(log, (std::vector<std::string>{"loaded@0", "shown@0", "reward@500", "dismissed@1000"}));
  EXPECT_FALSE(ad->isLoaded()) << "a shown advert must be loaded again";
}

TEST_F(AdvertDoubles, InterstitialNeverRewards) {
  auto ad = make(AdKind::Interstitial);
  loadAndShow(*ad);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded@0", "shown@0", "dismissed@1000"}));
}

TEST_F(AdvertDoubles, StubbedOutcomesOfEachKind) {
  struct Case {
    AdKind kind;
    const char* outcome;
    std::vector<std::string> expected;
  };
  // In each nofill case show() is still called after the failed load, so the transcript ends with
  // a second error, "no advert loaded". With showfail the load succeeds and only the show fails.
  const Case cases[] = {
      {AdKind::Interstitial, "nofill", {"loadError no fill@0", "showFailed no advert loaded@0"}},
      {AdKind::Interstitial, "showfail", {"loaded@0", "showFailed the advert failed to show@0"}},
      {AdKind::Rewarded, "noreward", {"loaded@0", "shown@0", "dismissed@1000"}},
      {AdKind::Rewarded, "nofill", {"loadError no fill@0", "showFailed no advert loaded@0"}},
      {AdKind::RewardedInterstitial, "fill", {"loaded@0", "shown@0", "reward@500", "dismissed@1000"}},
      {AdKind::RewardedInterstitial, "showfail", {"loaded@0", "showFailed the advert failed to show@0"}},
  };
  for (const Case& c : cases) {
    // A fresh loop and fresh doubles for each case: the times start again at 0 and no stubbed
    // outcome carries over to the next row.
    rt::EventLoop caseLoop;
    auto doubles = plat::Services::createDoubles(caseLoop);
    ASSERT_TRUE(doubles->stub("ads", plat::adKindName(c.kind), c.outcome)) << c.outcome;
    std::vector<std::string> seen;
    auto ad = doubles->ads().createAdvert(c.kind, "unit");
    ASSERT_NE(ad, nullptr);
    watch(*ad, caseLoop, seen);
    ad->load();
    caseLoop.runDue();
    // Called whatever the load gave, since a show without a loaded advert has to report a failure
    // too.
    ad->show();
    caseLoop.advance(2000);
    EXPECT_EQ(seen, c.expected) << plat::adKindName(c.kind) << " " << c.outcome;
  }
}

TEST_F(AdvertDoubles, StubAppliesToLaterRequestsUntilChangedAgain) {
  // Created before the stub is set: the outcome is taken from the stub in force at the time of the
  // load, not from when the advert was made.
  auto ad = make(AdKind::Interstitial);
  ASSERT_TRUE(services->stub("ads", "interstitial", "nofill"));
  ad->load();
  loop.runDue();
  // A failed load leaves the advert usable, so the same object can simply ask again.
  ad->load();
  loop.runDue();
  ASSERT_TRUE(services->stub("ads", "interstitial", "fill"));
  ad->load();
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"loadError no fill@0", "loadError no fill@0", "loaded@0"}));
}

TEST_F(AdvertDoubles, UnsupportedKindMakesNoAdvertAndOtherKindsStay) {
  ASSERT_TRUE(services->stub("ads", "rewarded", "unsupported"));
  EXPECT_FALSE(services->ads().supports(AdKind::Rewarded));
  EXPECT_EQ(services->ads().createAdvert(AdKind::Rewarded, "u"), nullptr);
  EXPECT_NE(services->ads().createAdvert(AdKind::Interstitial, "u"), nullptr);
  // Unlike the stub for one kind above, this one switches off the service as a whole, so the
  // interstitial that could still be made a moment ago is now refused as well.
  ASSERT_TRUE(services->stub("ads", "supported", "no"));
  EXPECT_FALSE(services->ads().isSupported());
  EXPECT_EQ(services->ads().createAdvert(AdKind::Interstitial, "u"), nullptr);
}

TEST_F(AdvertDoubles, SecondLoadWhileLoadingReportsOnce) {
  auto ad = make(AdKind::Interstitial);
  ad->load();
  // The first request is still pending, so this one joins it instead of producing a second
  // "loaded".
  ad->load();
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"loaded@0"}));
}

TEST_F(AdvertDoubles, TwoRewardedSlotsWithOneUnitAreIndependent) {
  auto slot1 = make(AdKind::Rewarded);
  // Same kind and same unit id as the first slot, yet each advert keeps its own loaded state:
  // showing one must not use up the other.
  auto slot2 = services->ads().createAdvert(AdKind::Rewarded, "unit-1");
  slot1->load();
  slot2->load();
  loop.runDue();
  slot1->show();
  loop.advance(2000);
  EXPECT_TRUE(slot2->isLoaded());
  EXPECT_FALSE(slot1->isLoaded());
}

TEST_F(AdvertDoubles, CallsAreRecorded) {
  services->ads().initialise();
  auto ad = make(AdKind::Interstitial);
  ad->load();
  loop.runDue();
  ad->show();
  // No loop turn runs after show(), so calls are recorded when they are made, not when their
  // outcome arrives. The unit id appears only in the create entry.
  EXPECT_EQ(services->calls(), (std::vector<std::string>{"ads.initialise", "ads.createInterstitial unit-1",
                                                         "ads.loadInterstitial", "ads.showInterstitial"}));
}

TEST_F(AdvertDoubles, AdvertKeptAfterTheServicesAreGoneDoesNothing) {
  auto ad = make(AdKind::Rewarded);
  ad->load();
  // The load is still pending at this point. Neither its outcome nor the show() that follows may
  // reach the listeners or touch the destroyed services.
  services.reset();
  ad->show();
  loop.advance(2000);
  EXPECT_TRUE(log.empty());
}

// ---- the desktop advert service with its presenter ----

class FakePresenter : public plat::AdPresenter {
 public:
  // Set to false to play a presenter that refuses. A refused advert is not counted and leaves the
  // last presentation as it was.
  bool accept = true;
  int presented = 0, dismissed = 0, rewards = 0;
  plat::AdPresentation last;
  // The service's own callback, kept so that a test can press the close button whenever it likes.
  std::function<void()> close;

  bool present(const plat::AdPresentation& p, std::function<void()> closePressed) override {
    if (!accept) return false;
    ++presented;
    last = p;
    close = std::move(closePressed);
    return true;
  }
  void rewardEarned() override { ++rewards; }
  void dismiss() override { ++dismissed; }
};

class DesktopAdverts : public ::testing::Test {
 protected:
  rt::EventLoop loop;
  FakePresenter presenter;
  // Holds a pointer to the presenter above, which therefore has to be declared first. The reward
  // falls due after 5000 ms.
  plat::LocalAdService service{loop, std::make_shared<plat::AdBehaviour>(), &presenter, 5000, nullptr};
  std::vector<std::string> log;

  // Takes an advert to the point where it is on screen, or where its show has failed, with every
  // event logged.
  plat::AdvertRef shown(AdKind kind) {
    auto ad = service.createAdvert(kind, "desk-unit");
    watch(*ad, loop, log);
    ad->load();
    loop.runDue();
    ad->show();
    loop.runDue();
    return ad;
  }
};

TEST_F(DesktopAdverts, ClosingAfterTheCountdownEarnsTheReward) {
  auto ad = shown(AdKind::Rewarded);
  EXPECT_EQ(presenter.last.rewardAfterMs, 5000);
  loop.advance(5000);
  EXPECT_EQ(presenter.rewards, 1);
  // The press is delivered from within the loop, and the runDue() that follows lets the dismissal
  // come through.
  loop.dispatch([&] { presenter.close(); });
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"loaded@0", "shown@0", "reward@5000", "dismissed@5000"}));
  EXPECT_EQ(presenter.dismissed, 1);
}

TEST_F(DesktopAdverts, ClosingBeforeTheCountdownEarnsNothing) {
  auto ad = shown(AdKind::RewardedInterstitial);
  // One millisecond short of the 5000 ms the reward needs, the closest a player can come without
  // earning it.
  loop.advance(4999);
  loop.dispatch([&] { presenter.close(); });
  // Long enough for a reward timer that was not cancelled to fire.
  loop.advance(10000);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded@0", "shown@0", "dismissed@4999"}));
  EXPECT_EQ(presenter.rewards, 0);
}

TEST_F(DesktopAdverts, CloseIsHandledOnceAndOnlyWhileShowing) {
  auto ad = shown(AdKind::Interstitial);
  // Zero tells the presenter that there is no reward to count down to.
  EXPECT_EQ(presenter.last.rewardAfterMs, 0);
  // A copy, so that the same callback can be pressed twice in one turn and once more after the
  // advert has gone. Only the first press may count.
  auto close = presenter.close;
  close();
  close();
  loop.runDue();
  close();
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"loaded@0", "shown@0", "dismissed@0"}));
}

TEST_F(DesktopAdverts, WithoutAPresenterTheShowFails) {
  presenter.accept = false;
  auto ad = shown(AdKind::Interstitial);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded@0", "showFailed no advert presenter@0"}));
  // Having no presenter at all must end in the same message as one that refuses.
  service.setPresenter(nullptr);
  ad->load();
  loop.runDue();
  ad->show();
  loop.runDue();
  // The second load adds its own "loaded" entry first, so a failure at the end of the log must
  // come from the second show.
  EXPECT_EQ(log.back(), "showFailed no advert presenter@0");
}

TEST(DesktopServicesBundle, ConsentNeedsNoFormAndAdvertsGoThroughTheLatePresenter) {
  rt::EventLoop loop;
  const auto settings = plat::Settings::load(plat::Settings::shippedPath());
  ASSERT_TRUE(settings) << settings.error;
  test_support::TempFolder folder{"dh-desktop-ads"};
  const auto dir = folder.path();
  // Built from the shipped settings and a temporary folder, without a presenter, which is handed
  // over further down once the services are already running.
  auto services = plat::Services::createDesktop(loop, *settings.settings, dir);
  EXPECT_EQ(services->doubles(), nullptr);
  bool updated = false;
  services->consent().onInfoUpdateSuccess.add(rt::Callback<>::anonymous([&] { updated = true; }));
  services->consent().requestInfoUpdate();
  loop.runDue();
  EXPECT_TRUE(updated);
  EXPECT_EQ(services->consent().status(), plat::ConsentStatus::NotRequired);
  EXPECT_FALSE(services->consent().isFormAvailable());

  FakePresenter presenter;
  services->setAdPresenter(&presenter);
  auto ad = services->ads().createAdvert(AdKind::Rewarded, settings.settings->rewardedUnit());
  ad->load();
  loop.runDue();
  ad->show();
  // Checked without a loop turn in between: the presenter is called within show().
  EXPECT_EQ(presenter.presented, 1);
  // The unit id has travelled from the settings through the advert to the presenter.
  EXPECT_EQ(presenter.last.unitId, "example-rewarded-unit");
  EXPECT_EQ(presenter.last.rewardAfterMs, plat::kDesktopRewardAfterMs);
}

// ---- consent ----

class ConsentDoubles : public ::testing::Test {
 protected:
  rt::EventLoop loop;
  std::unique_ptr<plat::ServiceDoubles> services = plat::Services::createDoubles(loop);
  std::vector<std::string> log;

  // Every consent event goes into the one log, so the tests can check the order across update,
  // load and dismissal.
  void SetUp() override {
    auto& c = services->consent();
    c.onInfoUpdateSuccess.add(rt::Callback<>::anonymous([this] { log.push_back("updated"); }));
    c.onInfoUpdateFailure.add(rt::Callback<const std::string&>::anonymous(
        [this](const std::string& why) { log.push_back("updateFailed " + why); }));
    c.onFormLoaded.add(rt::Callback<>::anonymous([this] { log.push_back("formLoaded"); }));
    c.onFormLoadFailure.add(rt::Callback<const std::string&>::anonymous(
        [this](const std::string& why) { log.push_back("formLoadFailed " + why); }));
    // An empty text means that the form closed normally; otherwise the text says why it could not
    // be shown.
    c.onFormDismissed.add(rt::Callback<const std::string&>::anonymous(
        [this](const std::string& error) { log.push_back("dismissed" + (error.empty() ? "" : " " + error)); }));
  }
};

TEST_F(ConsentDoubles, DefaultUpdateSucceedsWithConsentNotRequired) {
  // Unknown until the first update has completed; the request alone does not change it.
  EXPECT_EQ(services->consent().status(), plat::ConsentStatus::Unknown);
  services->consent().requestInfoUpdate();
  EXPECT_TRUE(log.empty());
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"updated"}));
  EXPECT_EQ(services->consent().status(), plat::ConsentStatus::NotRequired);
}

TEST_F(ConsentDoubles, RequiredConsentIsObtainedThroughTheForm) {
  // The default status is NotRequired, so the form path has to be asked for.
  ASSERT_TRUE(services->stub("consent", "status", "required"));
  auto& c = services->consent();
  c.requestInfoUpdate();
  loop.runDue();
  ASSERT_EQ(c.status(), plat::ConsentStatus::Required);
  ASSERT_TRUE(c.isFormAvailable());
  c.loadForm();
  loop.runDue();
  c.showForm();
  EXPECT_EQ(log.back(), "formLoaded") << "dismissal must not come inside showForm";
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"updated", "formLoaded", "dismissed"}));
  EXPECT_EQ(c.status(), plat::ConsentStatus::Obtained);
  // The stub still says "required", so this update would undo the answer if the stored consent did
  // not take precedence.
  c.requestInfoUpdate();
  loop.runDue();
  EXPECT_EQ(c.status(), plat::ConsentStatus::Obtained) << "the player's answer is kept";
}

TEST_F(ConsentDoubles, FailuresOfUpdateAndForm) {
  struct Case {
    const char* event;
    const char* outcome;
    std::vector<std::string> expected;
  };
  // A failed update ends the sequence after one entry. In the two form cases the update succeeds
  // first and the failure comes from the load.
  const Case cases[] = {
      {"update", "fail", {"updateFailed consent information update failed"}},
      {"form", "unavailable", {"updated", "formLoadFailed no consent form available"}},
      {"form", "loadfail", {"updated", "formLoadFailed the consent form failed to load"}},
  };
  for (const Case& c : cases) {
    rt::EventLoop caseLoop;
    auto doubles = plat::Services::createDoubles(caseLoop);
    ASSERT_TRUE(doubles->stub("consent", c.event, c.outcome));
    std::vector<std::string> seen;
    auto& consent = doubles->consent();
    consent.onInfoUpdateSuccess.add(rt::Callback<>::anonymous([&] { seen.push_back("updated"); }));
    consent.onInfoUpdateFailure.add(rt::Callback<const std::string&>::anonymous(
        [&](const std::string& w) { seen.push_back("updateFailed " + w); }));
    consent.onFormLoadFailure.add(rt::Callback<const std::string&>::anonymous(
        [&](const std::string& w) { seen.push_back("formLoadFailed " + w); }));
    consent.requestInfoUpdate();
    caseLoop.runDue();
    // After a failed update the status is still Unknown, and asking for a form then could add an
    // entry that the first case does not expect.
    if (consent.status() != plat::ConsentStatus::Unknown) {
      consent.loadForm();
      caseLoop.runDue();
    }
    EXPECT_EQ(seen, c.expected) << c.event << " " << c.outcome;
  }
}

TEST_F(ConsentDoubles, ShowingAFormThatIsNotLoadedReportsWhy) {
  // There is no separate event for a failed show: the reason arrives through the dismissal event,
  // so a caller waiting for the form to close is still released.
  services->consent().showForm();
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"dismissed the consent form is not loaded"}));
}

}  // namespace

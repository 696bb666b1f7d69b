/*
 * Tests the placeholder advert that is drawn on the stage itself. The fixture connects a
 * virtual-time loop, a stage with a game layer, the presenter and the local advert service, so an
 * advert passes from the service to the presenter and its clip, and a press on the close button
 * travels back the same way. Rewards, dismissals and presses that reach the game go into one
 * shared log, which shows both their order and what the cover holds back. Loop turns have to be
 * run between load, show and close for the outcomes to arrive.
 */
#include "platform/services/ad_clip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/local_adverts.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"

namespace {

using plat::DisplayAdPresenter;

class PlaceholderAdvert : public ::testing::Test {
 protected:
  // Declaration order matters: the presenter needs the loop and the stage, and the service keeps a
  // pointer to the presenter. Members are destroyed in reverse, so the service goes before what it
  // points to.
  rt::EventLoop loop;
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop);
  std::shared_ptr<rt::Container> game = std::make_shared<rt::Container>();
  DisplayAdPresenter presenter{loop, stage};
  plat::LocalAdService service{loop, std::make_shared<plat::AdBehaviour>(), &presenter, 5000, nullptr};
  std::vector<std::string> log;

  void SetUp() override {
    // The game is added first, so that a clip added later lies above it and can take its presses.
    stage->addChild(game);
    game->addEventListener(rt::events::press,
                           rt::Callback<rt::Event&>::anonymous([this](rt::Event&) { log.push_back("game pressed"); }));
  }
  // Listens before loading so that no event is missed, and runs the loop after load() because
  // show() needs the load to have finished.
  plat::AdvertRef showing(plat::AdKind kind) {
    auto ad = service.createAdvert(kind, "desk-unit");
    ad->onReward.add(
        rt::Callback<const plat::AdReward&>::anonymous([this](const plat::AdReward&) { log.push_back("reward"); }));
    ad->onDismissed.add(rt::Callback<>::anonymous([this] { log.push_back("dismissed"); }));
    ad->load();
    loop.runDue();
    ad->show();
    loop.runDue();
    return ad;
  }
  std::string countdown() const {
    auto clip = presenter.clip();
    return clip ? clip->child<rt::TextField>("countdown")->text() : "(no clip)";
  }
  void pressClose() {
    // The button's centre: half its size plus the margin in from the right edge, and the same
    // distance down from the top.
    const double c = rt::Stage::kWidth - DisplayAdPresenter::kCloseMargin - DisplayAdPresenter::kCloseSize / 2;
    stage->pointerDown(c, DisplayAdPresenter::kCloseMargin + DisplayAdPresenter::kCloseSize / 2);
    stage->pointerUp(c, DisplayAdPresenter::kCloseMargin + DisplayAdPresenter::kCloseSize / 2);
    loop.runDue();
  }
};

TEST_F(PlaceholderAdvert, CoversTheStageOnTopAndCountsDownToTheReward) {
  auto ad = showing(plat::AdKind::Rewarded);
  ASSERT_NE(presenter.clip(), nullptr);
  EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), presenter.clip());
  EXPECT_EQ(presenter.clip()->child<rt::TextField>("unit")->text(), "rewarded video - desk-unit");
  EXPECT_EQ(countdown(), "Reward in 5 s");
  loop.advance(1000);
  EXPECT_EQ(countdown(), "Reward in 4 s");
  // Together with the first second this makes the full 5000 ms given to the service.
  loop.advance(4000);
  EXPECT_EQ(countdown(), "Reward earned");

  stage->pointerDown(400, 900);  // on the cover, not on the button
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"reward"})) << "the game below takes no press";
  pressClose();
  EXPECT_EQ(log, (std::vector<std::string>{"reward", "dismissed"}));
  EXPECT_EQ(presenter.clip(), nullptr);
  EXPECT_EQ(stage->getChildByName("adPlaceholder"), nullptr);
}

TEST_F(PlaceholderAdvert, CloseBeforeTheCountdownGivesNoReward) {
  auto ad = showing(plat::AdKind::RewardedInterstitial);
  loop.advance(2000);
  pressClose();
  // Runs well past the 5000 ms mark, so a reward timer that survived the close would show up in
  // the log.
  loop.advance(10000);
  EXPECT_EQ(log, (std::vector<std::string>{"dismissed"}));
}

TEST_F(PlaceholderAdvert, InterstitialHasNoCountdownAndOneClipAtATime) {
  auto first = showing(plat::AdKind::Interstitial);
  EXPECT_EQ(countdown(), "");
  // The advert from showing() is still up, so a second one is refused. After the close the same
  // call succeeds.
  EXPECT_FALSE(presenter.present(plat::AdPresentation{}, [] {}));
  pressClose();
  EXPECT_EQ(log, (std::vector<std::string>{"dismissed"}));
  EXPECT_TRUE(presenter.present(plat::AdPresentation{}, [] {}));
  presenter.dismiss();
  // Only the game layer is left, so dismiss() has removed the clip.
  EXPECT_EQ(stage->numChildren(), 1);
}

TEST(PlaceholderAdvertLayer, GoneLayerCannotPresent) {
  rt::EventLoop loop;
  auto layer = std::make_shared<rt::Container>();
  DisplayAdPresenter presenter(loop, layer);
  // Drops the last owner of the layer. The presenter must not keep it alive, and has to notice
  // that it is gone when asked to present.
  layer.reset();
  EXPECT_FALSE(presenter.present(plat::AdPresentation{}, [] {}));
}

}  // namespace

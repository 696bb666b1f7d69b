/*
 * Ties the clip classes of this folder to the behaviour names they are registered under. Classes
 * with one fixed name are added here by their kBehaviour, while CoinFlyClip and Decoration add one
 * name for each row of their own tables.
 */
#include "panels/register.h"

#include "panels/ads_panel.h"
#include "panels/decorations.h"
#include "panels/logo_clip.h"
#include "panels/news_panel.h"
#include "panels/popups.h"
#include "panels/reward_clips.h"
#include "panels/screen_clips.h"
#include "runtime/content/class_registry.h"

namespace panels {

void registerClasses(rt::ClassRegistry& registry) {
  registry.add<LogoClip>(LogoClip::kBehaviour);
  registry.add<IntroClip>(IntroClip::kBehaviour);
  registry.add<CreditsRoll>(CreditsRoll::kBehaviour);
  registry.add<LoadingClip>(LoadingClip::kBehaviour);
  registry.add<SelfHidingClip>(SelfHidingClip::kBehaviour);
  // PausePopup adds no code to its base, but its own kBehaviour hides the inherited one, so it
  // needs an entry of its own.
  registry.add<PausePopup>(PausePopup::kBehaviour);
  registry.add<SignInPopup>(SignInPopup::kBehaviour);
  registry.add<ExitPanel>(ExitPanel::kBehaviour);
  registry.add<LinkConfirmPopup>(LinkConfirmPopup::kBehaviour);
  registry.add<ContactPanel>(ContactPanel::kBehaviour);
  registry.add<ConvertorPopup>(ConvertorPopup::kBehaviour);
  registry.add<RetrievePopup>(RetrievePopup::kBehaviour);
  registry.add<SyncChoicePopup>(SyncChoicePopup::kBehaviour);
  registry.add<ConsentWaitPopup>(ConsentWaitPopup::kBehaviour);
  registry.add<ConsentWaitTimeout>(ConsentWaitTimeout::kBehaviour);
  registry.add<AchievementPopup>(AchievementPopup::kBehaviour);
  registry.add<RewardBox>(RewardBox::kBehaviour);
  registry.add<SilverKeyReward>(SilverKeyReward::kBehaviour);
  registry.add<IdleClip>(IdleClip::kBehaviour);
  // These two constructors take a table row, so the classes supply their own factories: seven
  // names here and nine for Decoration.
  CoinFlyClip::registerAll(registry);
  Decoration::registerAll(registry);
  registry.add<NewsPanel>(NewsPanel::kBehaviour);
  registry.add<AdsPanel>(AdsPanel::kBehaviour);
}

}  // namespace panels

// The economy's part of the hub: currencies, help panels, adverts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class DisplayObject;
class Event;
}  // namespace rt

namespace plat {
class ConsentService;
}

namespace economy {

class EconomyPart : public shell::ShellPart<EconomyPart> {
 public:
  EconomyPart();

  // The earn-coins page (made by the earn page's own code); its inner clip
  // `mcEarnCoins` carries the balance texts.
  std::shared_ptr<rt::DisplayObject> mcEarnCoins;

  // Shows every balance on the screens that are up (level selection, title,
  // the silver reward pop-up, the mini-game page, the earn page, the play HUD
  // or the level-complete panel of a loaded level), sets the currency keys of
  // the save record and writes it.
  void updateCoins();

  // ---- the start-up's fields and calls of the economy ----
  // Advert unit identifiers (frame "admob"; deployment configuration).
  std::string videoads;
  std::string Rewaredvideoads;
  std::string Rewaredvideoads1;
  std::string RewaredInterstitialAd1;
  bool rewardbtnclk = false;
  bool IWantToSeeVideoNow = false;
  // The advert service's consent information (frame "promote"); `s` is
  // false until the advert service has been initialised.
  plat::ConsentService* consentInformation = nullptr;
  bool s = false;
  // The copy the player chose in the cloud choice pop-up (0 none).
  std::uint32_t CloudOrLocal = 0;
  // "Maintitle": the daily reward's claims, the convertor's defaults and the
  // help panels' state.
  std::int32_t RewardCountHint = 0;
  std::int32_t RewardCountKey = 0;
  std::int32_t minsilverkeyvalue = 0;
  std::int32_t mingoldkeyvalue = 0;
  std::int32_t convalue = 0;
  std::int32_t ffft = 0;
  std::int32_t gemsvalue = 0;
  bool _hmouseOver = false;
  bool videoseen = false;
  double CurrentDayDate = 0;  // epoch ms at which "Maintitle" ran
  std::int32_t HpuzzNo = 0;
  std::int32_t HpuzzNo1 = 0;
  std::int32_t SpuzzNo = 0;
  std::int32_t BZoomID = 0;
  std::int32_t BZoomID1 = 0;
  bool isHintEnoughCoinAvaiable = false;
  bool isHintEnoughCoinAvaiable1 = false;
  bool isEnoughCoinAvaiable = false;
  bool isEnoughCoinAvaiable1 = false;
  bool isLevelEnoughCoinAvaiable = false;
  bool isEnoughCoinAvaiable_Walkthrough = false;
  // The walkthrough links per level (filled by the walkthrough operation).
  rt::ListRef arrWalkthroughUrl;
  // The solution-video links: [ "", [ "", level 1's list, ... level 50's ] ],
  // each level's list [ "", link of puzzle 1, ... ] ("" where none).
  rt::ListRef arrskipvideoUrl;

  // Not built yet.
  void DailyRewardCheck();
  void InitAdIronSource();
  void InitAdverts();
  void Application_Rater_init();
  void consentInformation_checked();
  void closepanel(rt::Event& event);
  void playerfun();
  void gettime();
  void minigamelivesexit(rt::Event& event);
  void livesTimeHandler();
  void minigamerewardmultiple();
  void onclcikHomebtn7(rt::Event& event);
  void funminigame();
  void calEarnPage();
  void DeductionValue();
  void DaycheckHandler();
};

}  // namespace economy

// The economy's part of the hub: currencies, help panels, adverts. Its
// transient fields are in economy/economy_fields.def.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/adverts.h"
#include "runtime/core/callback.h"
#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class DisplayObject;
class Event;
class Timer;
}  // namespace rt

namespace plat {
class ConsentService;
}

namespace economy {

class EconomyPart : public shell::ShellPart<EconomyPart> {
 public:
  static constexpr const char* kPartName = "economy::EconomyPart";

#define DH_PART_TABLE "economy/economy_fields.def"
#include "shell/part_members.inc"

  // Shows every balance on the screens that are up (level selection, title,
  // the silver reward pop-up, the mini-game page, the earn page, the play HUD
  // or the level-complete panel of a loaded level), sets the currency keys of
  // the save record and writes it.
  void updateCoins();

  // Not built yet (economy/not_built.cpp).
  void DailyRewardCheck();
  void InitAdIronSource();
  void InitAdverts();
  // Asks the interstitial advert object for a new advert.
  void LoadInterstitials();
  void Application_Rater_init();
  void consentInformation_checked();
  void closepanel(rt::Event& event);
  void playerfun();
  void LanSet();
  void gettime();
  void minigamelivesexit(rt::Event& event);
  void livesTimeHandler();
  void minigamerewardmultiple();
  void onclcikHomebtn7(rt::Event& event);
  // Fills the locked-level panel cantUse_Panel that the caller has shown on
  // its frame 3: the unlock for gold keys.
  void cantUsefun();
  void funminigame();
  void calEarnPage();
  void DeductionValue();
  void DaycheckHandler();
  // The error handler of the second rewarded-advert slot: shows the
  // advert-unavailable panel after a watch-ad press once consent was asked.
  void R_errorHandler1();
  // The end of the silver-key reward animation: refreshes, saves and hides
  // the reward pop-up.
  void HideRew_pop1();

  // Opens the daily reward panel (the title screens, while its conditions
  // hold).
  void DailyRewardFun();

  // ---- paid help and links that the UI library's bridge calls, not built yet ----
  // Opens the paid walkthrough panel for the level (free while a booster
  // runs or when already paid).
  void walkthroughFun(std::int32_t level);
  // The solution video of the running level's open puzzle, or its paid panel.
  void PuzzleVideoFun();
  // The level-skip panel; `answer` gets true when the skip is free or paid,
  // false when the panel is closed, nothing when it sends the player to the
  // earn page. The number is not used.
  void deductSkiplevelkeys(std::int32_t unused, rt::Callback<bool> answer);
  // Opens the game's store page and logs the rating event.
  void rateusFun();
  // The sharing entry of the level movies.
  // Sharing from a level: it does nothing.
  void sharingFun() {}
  // The earn page (made when missing) on its keys tab for requests 1 and 3,
  // else its coins tab; the asking state recorded; the request reset.
  void earnCoins(std::int32_t asking);
  // The open earn page switched to its keys tab; the energy and skip tabs' hooks.
  void visiblekeypanell();
  void visibleenergypanel() {}
  void visibleskippanell() {}
};

}  // namespace economy

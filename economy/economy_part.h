// The economy's part of the hub: currencies, help panels, adverts. Its
// transient fields are in economy/economy_fields.def.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/adverts.h"
#include "platform/services/server_time.h"
#include "runtime/core/callback.h"
#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class DisplayObject;
class MovieClip;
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

  // ---- grants and deductions (economy/wallet.cpp) ----
  // The standard grant of n: the balance and its key, the re-offer while a
  // level is loaded (from the "preloader" frame on), the counting of gold
  // coin and gold key grants toward achievements 7 and 6, the counter
  // refresh, the cloud check and the write. The counting keys are written
  // with the grant. An amount of 0 or less changes the balance by exactly
  // that.
  void funBuyCoinHint1(double n);
  void KeyGet1(double n);
  void EnergyGet1(double n);
  void VideoGet1(double n);
  void SkipGet1(double n);
  // Gold coins unless hints are unlimited (then nothing).
  void HintGet1(double n);
  // 220 gold coins and the special-offer mark, written; no re-offer.
  void BuyCoinsSpecial3();
  // Adverts off, written.
  void VeskOffer();
  // n video credits taken, written and shown; refused (logged) when the
  // credits do not cover n.
  void funDetCoinHInt1(double n);

  // ---- the coin-to-credit exchange ----
  // `valueset` gold coins for the credits of its tier: the yes button starts
  // the exchange (input off on the whole shell) for a tier amount; the end
  // of its animation, onendFun, puts input back, pays and shows the
  // balances. An exchange the gold coins no longer cover is refused there
  // (logged), with input back on.
  void onclikcYesCoin(rt::Event& event);
  void onclikcNoCoin(rt::Event& event);
  void onendFun();
  void convertsoundgems();
  // The credits of a tier amount of gold coins, 0 for any other amount.
  static std::int32_t exchangeCredits(std::int32_t coins);

  // ---- silver pick-ups in a level ----
  // k silver coins (keys) into the running level's tally, the balance and
  // the all-time count, with their keys; silver coins earn achievements 8,
  // 9 and 10 at 100, 500 and 1000. The counters are refreshed and the record
  // written 1000 ms later, so that the pick-up's own key goes with them.
  void CalculateslCoinsSpent(std::int32_t k);
  void CalculateslkeySpent(std::int32_t k);

  // ---- empty operations and the earn page's hooks ----
  void DontHaveMcFun() {}
  // The earn page's inner clip: its activity handler and the latch reset.
  void addEarnCoinPanel();
  void earnCoinsActivity2(rt::Event& event);
  void checkALLOffers() {}
  void Gifttimer1kearn() {}

  // ---- prices (economy/prices.cpp) ----
  // The walkthrough, puzzle-skip, video-solution and hint prices by the
  // number of completed levels.
  void DeductionValue();
  static constexpr std::int32_t REQUIRED_SKIP_LEVEL_COINS = 10;

  // ---- the hint panel (economy/hint_panel.cpp) ----
  // Opens the hint panel for item itemNo of the running level (the level
  // number is not used: the key is built from ssst). `answer` gets true
  // when the hint is paid or free, false when the panel is closed, nothing
  // when the player goes to an advert, the free offer or the mini-games.
  void deductHintPuzzleCoins(rt::Callback<bool> answer, std::int32_t level, std::int32_t itemNo,
                             std::int32_t kind);
  // The charge step; a price the coins no longer cover charges nothing and
  // opens the panel again.
  void HintdeductCoins();
  void mcHintPuzzleAction(rt::Event& event);
  void addListerHintPuzzlePanel();
  void WatchHintAd();
  // The shell's close of the level's text-hint box.
  void hideHint(rt::Event& event);
  void HintupdatePanel();
  // A free hint: remembered, written, answered true.
  void reduceHint(rt::Callback<bool> answer, std::int32_t level, std::int32_t itemNo, std::int32_t kind);
  void updateCoinsHintPuzzle() {}
  // The charge figure of a loaded level: n floats 130 px down to alpha 0.5
  // in one second and then stays at its place.
  void TweencoinDecrese(std::int32_t n);
  void TweencoinDecreseV(std::int32_t n);
  void TweencoinDecreseW(std::int32_t n);
  void OncompleteFun();
  void OncompleteFunV();
  void OncompleteFunW();

  // ---- the level-skip panel (economy/level_skip_panel.cpp) ----
  // The level-skip panel; `answer` gets true when the skip is free or paid,
  // false when the panel is closed, nothing when it sends the player to the
  // earn page. The number is not used.
  void deductSkiplevelkeys(std::int32_t unused, rt::Callback<bool> answer);
  void updatelevelPanel();
  // The charge step: 10 tickets (none under a booster), written, answered
  // true; tickets that no longer cover the price charge nothing and open the
  // panel again.
  void LeveldeductCoins();
  void addListerSkiplevelPanel();
  void mcSkiplevelAction(rt::Event& event);
  void updateCoinsSkiplevel() {}

  // ---- the puzzle and mini-game skip panel (economy/puzzle_skip_panel.cpp) ----
  // Opens the skip panel for puzzle `puzzle` of the running level (the level
  // number is not used: the key is built from ssst). `answer` gets true when
  // the skip is granted, false when the panel is closed, nothing when the
  // player goes to an advert, the free offer or the mini-games.
  void deductSkipPuzzleCoins(rt::Callback<bool> answer, std::int32_t level, std::int32_t puzzle);
  // A skip paid before: answered true at once, nothing charged.
  void reduceSkip(rt::Callback<bool> answer, std::int32_t level, std::int32_t puzzle);
  // The mini-game variant: no booster waiver, beginner offer or price of its
  // own (it charges the last price set).
  void deductSkipMiniCoins(rt::Callback<bool> answer, std::int32_t level, std::int32_t puzzle);
  // The opening both variants share: the answer and puzzle kept, the holder
  // shown on the variant's frame and given back; null (logged) when the
  // holder was not made.
  std::shared_ptr<rt::MovieClip> openSkipHolder(int variant, rt::Callback<bool> answer, std::int32_t puzzle);
  void updatePanel();
  // The charge step of both variants; a price the coins no longer cover
  // charges nothing and opens the panel again.
  void deductCoins();
  void addListerSkipPuzzlePanel();
  void mcSkipPuzzleAction(rt::Event& event);
  void WatchPuzzAd();
  void updateCoinsSkipPuzzle() {}

  // ---- the locked-level panel (economy/locked_level_panel.cpp) ----
  // Fills the locked-level panel cantUse_Panel that the caller has shown, for
  // the frame it stands on: 3 the unlock for gold keys, 4 too few keys.
  void cantUsefun();
  // The unlock of level ssst for 2 gold keys (one write holds the keys and
  // the unlock), then the level starts; with fewer keys frame 4.
  void openfunn(rt::Event* event = nullptr);
  void refifub(rt::Event& event);
  void connnnvvv(rt::Event& event);
  void wadfub(rt::Event& event);
  void closepanel(rt::Event& event);

  // ---- advert set-up, consent and the interstitial (economy/adverts.cpp) ----
  // Frame "admob": the mediation adapter, the service's set-up, the rating
  // service's package id.
  void InitAdIronSource();
  void InitAdverts();
  void Application_Rater_init();
  // Frame "promote": the consent flow, which ends in adintialize (or, when
  // the consent form fails to load, in no adverts for the run).
  void consentInformation_checked();
  void consentInformation_updateSuccessHandler();
  void consentInformation_updateFailureHandler(const std::string& reason);
  void ump_loadFormSuccessHandler();
  void ump_loadFormFailureHandler(const std::string& reason);
  void formDismissedHandler(const std::string& error);
  // Once per run: the service started, the interstitial and both rewarded
  // slots made, each asking for its first advert.
  void adintialize();
  void InitInterstitials();
  // Asks the interstitial for a new advert (nothing while ad-free).
  void LoadInterstitials();
  // Stops all sounds and shows the loaded interstitial (at the task stage
  // 2000 ms later), or asks for one when none is loaded. A task stage that
  // ends without a shown advert answers the level; a second task check
  // while a task advert is on its way is answered at once.
  void ShowInterstitials();
  // Shows the interstitial and stamps numLastAdsSeenTime.
  void InterstitialShow();
  void I_loadedHandler();
  void I_errorHandler(const std::string& reason);
  void I_openedHandler();
  void I_leftApplicationHandler(const std::string& reason);
  void I_closedHandler();
  // The rewarded interstitial: made by no step of the start-up.
  void InitRewardedInterstitials();
  void LoadRewardedInterstitials();
  void ShowRewardedInterstitials();
  void rewardInterstitialShow();
  void RI_loadedHandler() {}
  void RI_errorHandler(const std::string& reason);
  void RI_showHandler();
  void RI_dismissedHandler();
  void RI_failedHandler(const std::string& reason);
  void RI_rewardHandler();
  // The advert-unavailable panel, made once; ShowFun opens the consent form
  // again from it.
  void InitadspanelMc();
  void ShowFun(rt::Event& event);
  void ump_loadFormSuccessHandler1();
  void n(const std::string&) {}
  // Banner hooks: nothing calls them.
  void InitBanner() {}
  void LoadBannerAD() {}
  void funCalGoogleVideo() {}
  void B_loadedHandler(double width, double height);
  void B_errorHandler() { isBannerAdLoaded = false; }

  // ---- rewarded adverts and their rewards (economy/rewarded_adverts.cpp) ----
  // A watch-advert press: the reward chosen by the panels open now, the
  // advert shown (or asked to show once loaded), the asking panel's spinner
  // started. Without a rewarded slot in this run every spinner stops.
  void displayIncentivizedAd();
  void displayIncentivizedAd1();
  void InitRewarded();
  void InitRewarded1();
  void LoadRewarded();
  void LoadRewarded1();
  void ShowRewarded();
  void ShowRewarded1();
  void R_loadedHandler();
  void R_errorHandler(const std::string& reason);
  void R_openedHandler();
  void R_closedHandler();
  void rewardHandler(const plat::AdReward& reward);
  void R_loadedHandler1();
  // The second slot's load error: the advert-unavailable panel, once per
  // press, once consent was asked.
  void R_errorHandler1();
  void R_openedHandler1();
  void R_closedHandler1();
  void rewardHandler1(const plat::AdReward& reward);
  // Pays the reward chosen at the press, while its panel is still open and
  // its level still running; at most once per press.
  void doWatchVideoAction();
  void WatchVideoSuccess();
  // Every waiting spinner of the watch-advert buttons stopped.
  void stopAdSpinners();

  // ---- the advert reward pop-ups (economy/reward_popups.cpp) ----
  void adrewardpopuppanel();
  void adreward2Xsucesses();
  void adreward3Xsucesses();
  void adreward4Xsucesses();
  void adrewardpopupanim(rt::Event& event);
  void adrewardpopupcoin();
  void reward2Xsucesses();
  void reward3Xsucesses();
  void reward4Xsucesses();
  void ShowRew_popFrame2();
  // The end of the silver-key reward animation: refreshes, saves and hides
  // the reward pop-up.
  void HideRew_pop1();

  // ---- the player type and the free offer (economy/player_type.cpp) ----
  // The player-type pop-up `playerpopup` shown while no type is chosen.
  void playerfun();
  // p1 expert, p2 beginner: the type kept (written with the next save).
  void Selecttypefun(rt::Event& event);
  // The beginner's free offer `offermc` on its frame 2, its claim wired.
  void claimfunn1(rt::Event& event);
  // The one-hour variant: wired to no control.
  void claimfunn2(rt::Event& event);

  // ---- the daily reward (economy/daily_reward.cpp) ----
  // The start-up server-time query: its answer runs the reset test.
  void gettime();
  // The opening's query: its answer stamps the opening.
  void gettime1();
  // Only a whole number of seconds at or after the stored stamp counts; any
  // other answer resets and stamps nothing.
  void htmlLoaded(const plat::ServerTimeResult& result);
  void htmlLoaded1(const plat::ServerTimeResult& result);
  void resetvalues();
  // Opens or refreshes the daily reward panel (the title screens, while its
  // conditions hold).
  void DailyRewardFun();
  // c1 the gold coins, c2 the gold key; a claim taken pays nothing again.
  void claimfunn(rt::Event& event);
  void animendpopuphint();
  void dailyrewardclose(rt::Event& event);
  void yesclosefun(rt::Event& event);
  void noclosefun(rt::Event& event);
  // The local date of the period's first opening recorded (bookkeeping).
  void DailyRewardCheck();
  void DailyRewardCheck2();

  // ---- the day check (economy/day_check.cpp) ----
  // The one-second check of the timed periods, measured against the run's
  // start-up time CurrentDayDate.
  void DaycheckHandler();
  void DaytimecheckHandler(rt::Timer& timer);

  // ---- paid help and links that the UI library's bridge calls, not built yet ----
  // Opens the paid walkthrough panel for the level (free while a booster
  // runs or when already paid; economy/walkthrough_panel.cpp).
  void walkthroughFun(std::int32_t level);
  // The walkthrough panel for walkthorughNum; a level without a walkthrough
  // link offers none.
  void deductWalkthroughCoins();
  void addListerWalkthroughPanel();
  void mcWalkthroughAction(rt::Event& event);
  // The charge; a price the coins no longer cover charges nothing and opens
  // the panel again.
  void deductCoinsWalkthrough();
  // Opens the level's walkthrough link and lists the level (once).
  void gotoWalkthroughPage(std::int32_t level);
  void WatchWalkthroughAd();
  void updateWalkthroughPanel() {}
  void updateCoinsWalkthrough() {}
  // The walkthrough link of a level: the one the level wrote into the link
  // table when it started or took a branch, else the settings' link of that
  // level; nothing when neither has one.
  std::optional<std::string> walkthroughLink(std::int32_t level) const;

  // ---- the video-solution panel (economy/video_solution_panel.cpp) ----
  // The solution video of the running level's open puzzle (its videoID1):
  // opened at once when already paid, else its paid panel. A puzzle without
  // a video link offers nothing.
  void PuzzleVideoFun();
  // The video-solution panel for gameIdNum and skippuzzleNum.
  void deductvideoPuzzleCoins();
  void updatePanel1() { deductvideoPuzzleCoins(); }
  void addListervideoPuzzlePanel();
  void mcVideoPuzzleAction(rt::Event& event);
  // The charge; a price the coins no longer cover charges nothing and opens
  // the panel again.
  void deductCoins1();
  // Opens the puzzle's video link and lists the puzzle under the help mode.
  void gotoskipvideoPage();
  void updateCoinsVideoPuzzle() {}
  // The video link of a level's puzzle, or nothing.
  std::optional<std::string> puzzleVideoLink(std::int32_t level, std::int32_t puzzle) const;

  // ---- the special-hint and video-hint panel (economy/extra_hint_panel.cpp) ----
  // The special hint (10 gold coins) and the video hint (20) for the hint of
  // the level's label ("main1" to "main7", video "main1" to "main5"; else the
  // previous one); only kind 20 is charged. `answer` gets true when the hint
  // is paid or free, false when the panel is closed. The level is not used.
  void deductnewHintPuzzleCoins(rt::Callback<bool> answer, std::int32_t level, std::int32_t kind);
  void deductnewvideohintCoins(rt::Callback<bool> answer, std::int32_t level, std::int32_t kind);
  // A special hint paid before: remembered, written, answered true.
  void reduceHint1(rt::Callback<bool> answer, std::int32_t level, std::int32_t number);
  void HintupdatePanel1();
  // The charges of the special hint and of the video hint; a price the coins
  // no longer cover charges nothing and opens the panel again.
  void HintdeductCoins1();
  void HintdeductCoins2();
  void addListerHintPuzzlePanel1();
  void mcHintPuzzle1Action1(rt::Event& event);
  void updateCoinsHintPuzzle1() {}

  // ---- the special-object panel (economy/object_reveal_panel.cpp) ----
  void addListerspecialobjectPanel();
  void McspecialAction(rt::Event& event);
  void WatchAdspecialobject();
  // Opens the game's store page and logs the rating event.
  void rateusFun();
  // The sharing entry of the level movies.
  // Sharing from a level: it does nothing.
  void sharingFun() {}

  // ---- what the panels above use of parts of the economy not built yet ----
  // The re-offer after a grant (economy/reoffer.cpp): the asking panel
  // found by its code or its visible holder and opened again once the new
  // balance covers its price; with none asking the level resumes.
  void checkYouHaveEnoughCoins();
  // The free timed offer of a beginner.
  void Freeofferfun();
  // The daily wheel's tier week: its start stamped anew by the next day
  // check, and the tier back to 0 at its end (economy/day_check.cpp).
  void spinpurchasefun();
  void spinreset();
  // The special-object panel, price 5 gold coins; it answers the running
  // level's specialobjectsucees when paid or free, nothing when closed.
  void deductspecialobjectCoins();
  // The silver pick-up `pickup` of the current level recorded in ZSarrReward
  // (the level argument is not read); charges nothing.
  void DeductRewardFun(std::int32_t level, std::int32_t pickup);
  // ---- the convertor (economy/convertor.cpp) ----
  // Shows the pop-up convertpopup on the tab that convalue holds (1 coins,
  // 2 keys) and enables the exchanges the balances cover. Opener and refresh.
  void convertor();
  // The convertor shown on a tab (1 coins, 2 keys) for the menus' openers;
  // as a tab button (its click; nothing when already on that tab).
  void convertorOn(std::int32_t tab, bool tabButton = false);
  void cclick(rt::Event& event);
  void kclick(rt::Event& event);
  // One exchange of the pressed button's row; the tab's buttons take no
  // press until the refresh 500 ms (coins) or 800 ms (keys) later. A cost
  // the balance no longer covers takes nothing and refreshes the tab.
  void conyesfun(rt::Event& event);
  void conyesfun2(rt::Event& event);

  // ---- the earn-coins page (economy/earn_page.cpp) ----
  // The holder (made once, in Emc1) with a new page "earncoin_mc" in it,
  // hidden on frame 1.
  void calEarnPage();
  // Opens the page for the asking panel's code (LevelID, when set, wins):
  // the keys tab when gemsvalue is 1, else the coins tab; gemsvalue reset.
  void earnCoins(std::int32_t asking);
  // The page as a shop entry: LevelID 0, gemsvalue `tab` (kTabAsItIs leaves
  // it), then earnCoins(0).
  static constexpr std::int32_t kTabAsItIs = -1;
  void shopEarnCoins(std::int32_t tab);
  void declareFun();
  // The holder and page shown or hidden; sounds stop while a level is
  // loaded, and on hiding the level's loop restarts unless it stands on
  // "cong".
  void showCoinsPanel(bool visible);
  // The page's labels and open strip on the current language; nothing
  // before the page exists or on its frame 1.
  void LanSet();
  // The coins and keys strips filled (after a claim too).
  void funFrameScript2();
  void funFrameScript3();
  void visiblecoinpane(rt::Event& event);
  void visiblekeypanel(rt::Event& event);
  // The open page switched to its keys tab (the asking state kept).
  void visiblekeypanell();
  void visibleenergypanel() {}
  void visibleskippanell() {}
  void visibleenergypane() {}
  void visibleskippanel() {}
  void btnGGFun() {}
  void FFGTT() {}
  void storepuchaseiconupdate() {}
  void coinadwatch(rt::Event& event);
  void keyadwatch(rt::Event& event);
  void ccfunn(rt::Event& event);
  void minigamevisible(rt::Event& event);
  // The page's press handler: its close button closes it.
  void earnCoinsActivity(rt::Event& event);
  // The gift entries: FFFinFunLang3 grants 200 gold coins; DonclickTakeGift
  // (two clicks) and videoSeeFun ask for a rewarded advert; the others
  // change nothing shown or saved.
  void FFFinFunLang3();
  void DonclickTakeGift();
  void videoSeeFun();
  void resetDGift() {}
  void FFFinFunLang() {}
  void FFFinFunLang1() {}
  void FFFinFunLang2() {}
  void CoinInc() {}
  void FFFinFun() {}
  void FFFinFunp() {}
  void Dmcclosefun() {}
  void claimPanel() {}
  void claimPanel1() {}
  void claimPanel2() {}
  void callVisible() {}
  void FinishSee() {}
  void DonclickTakeGift1() {}
  void GetBoxAvailable() {}
  void BuyGift1() {}
  void BuyGift2() {}
  void comSet() {}
  // The frame of a multiplier badge for the reward multiplier: 4x frame 3,
  // 3x frame 2, 2x frame 1, none frame 4.
  static int multiplierBadgeFrame(int factor);

  // ---- the mini-game page, lives and rewards (economy/mini_game_page.cpp) ----
  // Shows and fills the page minigametitle (the lives labels are funminigame's).
  void minigameselectionpage();
  // currentLives on the lives labels of games 1 to 4; g1 .. g5 wired.
  void funminigame();
  // Starts the pressed game g1 .. g5; with no lives games 1 to 4 show the
  // lives panel instead.
  void gotogame(rt::Event& event);
  void onclcikHomebtn7(rt::Event& event);
  void mcWatchVideo1fun(rt::Event& event);
  // One life taken (never below 0).
  void minigamelivesreduce();
  // The lives set to n (not added).
  void livesadddafterpurchase(double n);
  void minigamelivesexit(rt::Event& event);
  // The 24-hour lives countdown on the device clock: started, or the lives
  // refilled at once when a day has passed since its stamp. A refill ends
  // the countdown, so lives that run out again start a new one.
  void livesTimeHandler();
  void livesinitTime();
  void liveshandler(rt::Timer& timer);
  void livestimeformat();
  // The reward panel for the coins a game reports (newminigamerewardcount),
  // times the reward multiplier; nothing while paused or with none pending.
  void minigamerewardpanel();
  void minigamerewardanim(rt::Event& event);
  void coinupdatefun();
  void minigamerewardcoin();
  void minigame2retry(rt::Event& event);
  // The retry button: shown and wired for game 2 only.
  void minigamerewardmultiple();
};

}  // namespace economy

// The menus' part of the hub: settings, support, promotions. Its transient
// fields are in menus/menus_fields.def.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/links.h"
#include "runtime/content/load_context.h"
#include "runtime/value/value.h"
#include "shell/part.h"

namespace plat {
struct LoadedData;
}

namespace rt {
class ClassDomain;
class DisplayObject;
class Referent;
class Event;
class MovieClip;
class MovieLoader;
class Timer;
class TouchScroller;
struct MovieLoadError;
}  // namespace rt

namespace menus {

class MenusPart : public shell::ShellPart<MenusPart> {
 public:
  static constexpr const char* kPartName = "menus::MenusPart";

#define DH_PART_TABLE "menus/menus_fields.def"
#include "shell/part_members.inc"

  // Loads the next movie of arrSwfUrl with sndlc through a new sndloader.
  void loadSwf();
  // Completion of a start-up movie: loads the next one, or after the last
  // hands over to the start-up, which moves on once the UI library has
  // loaded too.
  void graphicsLoaded(rt::MovieLoader& completed);
  // A start-up movie that cannot be loaded: the start-up shows why and stops.
  void graphicsLoadFailed(rt::MovieLoader& failed, const rt::MovieLoadError& error);

  // ---- operations of the menus called by the start-up, not built yet ----
  void ContactDetails();
  void buttonPressed(rt::Event& event);

  // ---- operations of the menus that the main movie's clips and panels
  // call, not built yet ----
  // Shows and fills the news panel (the news panel's frame 2 calls it too).
  void NewsFun();
  // The exit panel's quit and stay buttons.
  void quitFun(rt::Event& event);
  void Enter_in(rt::Event& event);
  // The credits button: shows the credits roll and plays it from frame 2.
  void credit_btnFun(rt::Event& event);
  // The title's button of the maker's developer page.
  void promotionFun(rt::Event& event);
  // Opens the walkthrough page of the running level.
  void gotoWalkthroughPage1();

  // ---- operations of the menus that the title screens call, not built yet ----
  // Press handlers of the title's controls: the news panel, the settings on
  // their first tab, the credits roll's hold,
  // sharing, the achievements panel (click), the level button.
  void onclicknews(rt::Event& event);
  void onclicksetting(rt::Event& event);
  void hold_btnFun(rt::Event& event);
  void hold_btnFun11(rt::Event& event);
  void shareGameFun(rt::Event& event);
  void acpopup(rt::Event& event);
  void levelbtnFun(rt::Event& event);
  // Click handler of the contact button: the contact pop-up mailpop1.
  void ContactFun1(rt::Event& event);
  // Leaves the screen as it is: no frame is a profile screen.
  void visibleProfile199();
  // Shows the daily wheel's button as the spins allow.
  void spwheelshow();
  // Reopens the settings on their first tab (after a language chosen there).
  void settingFFun1();
  // The news badge exm.
  void newssss();

  // ---- switches, links and panels that the UI library's bridge calls ----
  // The difficulty choice of the instruction screen changes nothing here.
  void mmodecheck() {}
  void hmodecheck() {}
  // Each flips its flag (bgsoundon, effctsound, voicesound,
  // dontshow_hintvar2), sets its record key and writes the record at once;
  // no button, no sound (menus/settings_switches.cpp).
  void bgsoundvarcheck();
  void effectsoundvarcheck();
  void voicesoundvarcheck();
  void panelsoundvarcheck();
  // The settings panel's do-not-ask box and the hint switch toggled together
  // (the settings panel is not built yet).
  void panelsoundcheck();

  // Adds n gold coins to the running level's spent tally (slot ssst of
  // SpentCount) and sets its key; the next save writes it.
  void CalculateCoinsSpent(std::int32_t n);
  // Apply the display quality MEDIUM, LOW and HIGH through the lifecycle;
  // they set no field.
  void qualityChangeF();
  void qualityChangeS();
  void qualityChangeT();
  // The maker's social pages and chat link (1 to 4) and the support mail (5).
  void support1();
  void support2();
  void support3();
  void support4();
  void support5();
  // The mail pop-up mailpop1, from a level movie.
  void ContactFun2();
  // The rate prompt at a level's end, and the rating through the store page.
  void ratemepopfun();
  void rFun();
  void Ratingfun1();
  // The title's icons refreshed (the daily wheel's, the offer icon).
  void splpurchasefun();
  // ---- the title's extras and the VIP packs (menus/title_extras.cpp) ----
  // The offer icon upicon: the earn page on its coins tab.
  void upiconclk(rt::Event& event);
  void PlayClapSound();
  void MManFun2() {}
  // Starts the last level entered in chapter 2 when it is open.
  void onclickstartFun(rt::Event& event);
  // The VIP pack grants (pack 1, the bonus, pack 3): no store sells them yet.
  void VipPackSuccess();
  void VipPackSuccess1();
  void VipPackSuccess2();
  void BuyVip();
  void BuyVip1();
  void BuyVip2();
  // The exit asked for by a level movie: the exit panel, as the back key
  // opens it (never a quit).
  void exitFun();

  // ---- the currency-counter buttons and the earn entries (menus/earn_openers.cpp) ----
  // The convertor on its coins tab; on its keys tab from 10 silver keys (below
  // that only the click).
  void coinpopup(rt::Event* event = nullptr);
  void keypopup(rt::Event* event = nullptr);
  // The earn page as a shop: coins tab (onEarnFun2), keys tab (onEarnFun24),
  // gemsvalue 2 (onEarnFun22) or 1 (onEarnFun33).
  void onEarnFun2(rt::Event& event);
  void onEarnFun24(rt::Event& event);
  void onEarnFun22(rt::Event& event);
  void onEarnFun33(rt::Event& event);
  // The mini-game page.
  void sswd(rt::Event& event);
  // The earn page on its coins tab with no asking panel (the bridge and the
  // congratulation panel's earn buttons).
  void coinPanel();
  void GcoinPanel();
  void EcoinPanel();
  // For level content: the level HUD hint panel's spinner, then a rewarded
  // advert.
  void adsFun();
  // ---- the settings panel (menus/settings_panel.cpp) ----
  void setpanstop();
  void settframefun(rt::Event& event);
  void settingFFun2();
  void settingFFun3();
  void soundFFun();
  void closeFun22(rt::Event& event);
  void effectfun(rt::Event& event);
  void effectfun1(rt::Event& event);
  void effectfun2(rt::Event& event);
  void chk_boxfun(rt::Event& event);
  // Each switches its flag on the level's settings clip while a level is
  // loaded, else on the panel's own button (menus/settings_switches.cpp).
  void bgsoundcheck();
  void effectsoundcheck();
  void voicesoundcheck();
  void qualityChange(rt::Event& event);
  void serverSELECT(rt::Event& event);
  void SwitchBetweenAccounts(rt::Event& event);
  void gotoLanguage(rt::Event& event);
  void onClikt(rt::Event& event);
  void updatenewversion(rt::Event& event);
  void gotonewgame(rt::Event& event);
  void ipopclose(rt::Event& event);
  void privacyfun(rt::Event& event);
  // The privacy pop-up, at its page 1.
  void ShowPrivacyPop();
  // Whether the badge exm of the settings shows: a newer version, or a new
  // game announced, loaded and not yet visited.
  bool settingsBadgeShows();
  // A key the new-game bar may set in the completion map: 1 to 32 letters,
  // digits or underscores, and none of its Game<n>, SGame<n>, Rew<n>.
  static bool isNewGameKey(std::string_view key);

  // ---- the support mail and the maker's links (menus/support_links.cpp) ----
  void EmailQmb1(rt::Event& event);
  void FbQmb1(rt::Event& event);
  void InstaQmb1(rt::Event& event);
  void TweetQmb1(rt::Event& event);
  void WappFQmb1(rt::Event& event);
  void WappFQmb3(rt::Event& event);
  void InstaclickQmb(rt::Event& event);
  void onShare(rt::Event& event);
  void ContactFun(rt::Event& event);
  // The support mail as it was last composed, and its opening in the mail
  // application (whose service sends it as one encoded mailto link).
  plat::MailMessage supportMailMessage() const;
  void openSupportMail();
  // An outside page, through the confirmation askpanel; only http and https.
  void offerLink(const std::string& url);

  // ---- the news panel and the privacy pop-up (menus/news_panel.cpp) ----
  void gamebar1Fun(rt::Event& event);
  void gamebar2Fun(rt::Event& event);
  void AddPrivacyPopListeners();
  void LangChange();
  void removeListeners();
  void NextPage(rt::Event& event);
  void PrevPage(rt::Event& event);
  void ClsPopup(rt::Event& event);
  void PrivacyCtFun(rt::Event& event);
  void NxtComplete();
  void PrevComplete();

    // ---- the achievements panel (menus/achievements_panel.cpp) ----
  void AchievementFun();
  void achcloseFun(rt::Event& event);
  void psetScroller();
  void ponResize(rt::Event* event = nullptr);
  void ponTouchDown(rt::Event& event);
  void ponTouchMove(rt::Event& event);
  void ponTouchUp(rt::Event& event);

  // ---- the back key and the exit panel (menus/exit_panel.cpp) ----
  void panelfalse();
  void quitFun2(rt::Event& event);
  void Continue_in(rt::Event& event);
  void ExitFFun();
  void CCFunnn();
  void exitOnline_promo();
  void exit_promo_init() {}
  void exitoffline_promo();
  void checkNetworkAvailable() {}

  // ---- the rate prompts (menus/rate_prompts.cpp) ----
  void yesfunn(rt::Event& event);
  void nofunn(rt::Event& event);
  void rateuspanell();
  void ratefunnn(rt::Event& event);
  void closefun(rt::Event& event);
  void emailfun(rt::Event& event);
  void ratfunnn(rt::Event& event);
  void contactfunnew();
  void rateusfunction();
  void contactFun();

  // ---- the new-game promotion (menus/new_game_promotion.cpp) ----
  // Which check reads the announcement: the start-up's first (icon only), a
  // start-up check by day, or the level quit (never downloads).
  enum class NewGameCheck { Preloader, Day1, Day2, Later, LevelQuit };
  static std::string newGameMovieName();
  // "1ST" below 24 hours, "2ND" below 48, else "2+".
  static std::string promotionDay(double elapsedMs);
  // "preloader": the announcement for the icon alone.
  void newGamePromotion1();
  // The end of "Maintitle": the day check, then the day's handler.
  void newgamepromotionHandler();
  void newgamepromotionday1();
  void newgamepromotionday2();
  void newGamePromotionNew();
  // The level quit through the exit panel.
  void newGamePromotion();
  // The announcement's text read by a check: the values, the movie refresh,
  // the show rules and the icon.
  void announcementRead(NewGameCheck check, const std::string& text);
  void newGameSwfLoad();
  void NewgameComplete(rt::MovieLoader& loader);
  void newReleaseButton_mcFun();
  void newgamenavigate(rt::Event& event);
  void remindFun(rt::Event& event);
  void dontmcFun(rt::Event& event);
  void glitterFun();
  void downloadFullPromotionString();
  void downloadComplete_handler(const plat::LoadedData& data);
  // The icon movie (sndloader1): fetched from the bucket, checked, loaded;
  // graphicsLoaded1 makes iconmc through getClassA.
  void loadIcon();
  void graphicsLoaded1(rt::MovieLoader& loader);
  std::shared_ptr<rt::Referent> getClassA(const std::string& name);
  // Puts iconmc into a new-game bar's icon holder ic.
  void fillIconHolder(const std::shared_ptr<rt::DisplayObject>& bar);

  // ---- the full-screen new-release promotion (menus/full_promotion.cpp) ----
  static std::string fullMovieName();
  void PromoteGameFull();
  void ShowFullPromotion();
  void CheckPromoNumFull();
  void PromoteXMLFull_Complete(const std::string& text);
  void AssignmentsFull();
  void ChangePromoFull();
  void load_PromotionFull();
  void loadPromotionFull();
  void Promo_READ_CompleteFull(rt::MovieLoader& loader);
  void navToPromotionFull(rt::Event& event);
  void clsPromotion(rt::Event& event);

  // ---- the exit promotion (menus/exit_promotion.cpp) ----
  static std::string exitMovieName();
  // "ganalytics": the version file, then the download or the load.
  void ExitpromotionHandler();
  void exitXMLPRocessNew(const std::string& text);
  void downloadEXITPromotionString();
  void ExitonHTTPStatus2(int status);
  void ExitdownloadComplete_handler(const plat::LoadedData& data);
  void LoadexitPromo();
  void exitPromoComplete(rt::MovieLoader& loader);
  // Hands the loaded movie's root its callback set.
  void TonewPromotion();
  void offlineGplay_btn_clicked(rt::Event& event);
  void setGameName(const std::string& link);

  // ---- the remote configuration and the update notice (menus/remote_config.cpp) ----
  // The notice's first frame ("Maintitle"): hidden, and the fetch.
  void load_newgamefun();
  void processXML(const std::string& text);
  void Func(rt::Event& event);
  void closeBtnFun(rt::Event& event);
  // The update reward panel's claim: closes it, grants nothing.
  void rewardClaimFun(rt::Event& event);

 private:
  void fillNews();
  void showNewGameBar();
  void showUpdateBlock(bool shownWithout);
  void turnPrivacyPage(const char* button, double by, std::function<void()> done);
  void pendingAnswer();
  void fetchAnnouncement(NewGameCheck check);
  void removeNewGameMovie();

  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};


}  // namespace menus

// The level road's part of the hub: chapters, level selection, level movies,
// completion. Its transient fields are in level_road/level_road_fields.def.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/value/value.h"
#include "shell/part.h"

namespace level {
class LevelContainer;
}
namespace rt {
class ClassDomain;
class DisplayObject;
class MovieClip;
class Event;
class MovieLoader;
struct MovieLoadError;
namespace content {
struct Package;
}
}  // namespace rt

namespace plat {
struct LoadedData;
}  // namespace plat

namespace level_road {

class LevelRoadPart : public shell::ShellPart<LevelRoadPart> {
 public:
  static constexpr const char* kPartName = "level_road::LevelRoadPart";

#define DH_PART_TABLE "level_road/level_road_fields.def"
#include "shell/part_members.inc"

  // ---- the chapter tiles of the title screens ----
  // The strip game_select1.game_select holds the tiles game1 ... game6: tiles
  // 1 to 5 choose a chapter, tile 6 opens the store page of another of the
  // maker's games.
  static constexpr int kChapterTiles = 6;
  static constexpr int kChapters = 5;
  // The first and the last level of each chapter.
  struct ChapterRange {
    int first;
    int last;
  };
  static constexpr ChapterRange kChapterRanges[kChapters] = {{1, 10}, {11, 30}, {31, 55}, {56, 75}, {76, 95}};
  // The settings key of the store page that tile 6 opens.
  static constexpr const char* kStoreTileSetting = "promotion.chapterTile";

  // Prepares the six tiles: the name clips of tiles 1, 2, 3 and 6 on the
  // frame of the current language, every tile on frame 1 with its selection
  // mark hidden, and the release of each press area levelse<k> wired to
  // game_selection.
  void init_game_select();
  // Release handler of the press areas: the click sound, gameno from the
  // area's name, the area on its pressed frame; a chapter (1 to 5) hides the
  // strip and goes to "selectionLevel", tile 6 opens its store page and stays.
  void game_selection(rt::Event& event);
  // Counts the completed levels of each chapter from the completion map into
  // ct1 ... ct5 (a key set each time a count rises) and shows each count on
  // its tile as two digits at least.
  void levelCompleted();
  // The reward-multiplier badge rwdbtn: frame 3 for 4x, 2 for 3x, 1 for 2x,
  // else 4; the highest multiplier wins.
  void rwdbtfun();
  // Grants seven days without adverts, counted by the economy's day check.
  void AdsFreeFin();

  // ---- the level selection screen, frame 17 (level_road/level_selection.cpp) ----
  // The chapters on the screen. A slot shows a number within its chapter;
  // the level is that number plus the chapter's offset (its first level less
  // one). A chapter whose levels do not fit on page 1 goes on on page 2,
  // whose slot k shows the number page1Slots + k.
  struct ChapterTable {
    // Slots in the level panel (countvalue).
    static constexpr int kSlots = 15;
    static constexpr int kPage1Slots[kChapters] = {10, 10, 15, 10, 10};
    // Chapter c is 1 to 5.
    static constexpr int first(int c) { return kChapterRanges[c - 1].first; }
    static constexpr int last(int c) { return kChapterRanges[c - 1].last; }
    static constexpr int offset(int c) { return first(c) - 1; }
    static constexpr int levels(int c) { return last(c) - offset(c); }
    static constexpr int pages(int c) { return levels(c) > kPage1Slots[c - 1] ? 2 : 1; }
    // Slots shown on page p, and the number shown by slot 1 of page p, less one.
    static constexpr int slotsShown(int c, int p) {
      return p == 1 ? kPage1Slots[c - 1] : levels(c) - kPage1Slots[c - 1];
    }
    static constexpr int numberBase(int c, int p) { return p == 1 ? 0 : kPage1Slots[c - 1]; }
  };
  // The state frames of a slot's picture Mc.
  enum class LevelSlotState { locked = 1, unlocked = 2, lastEntered = 3, completed = 4, started = 5 };
  // The news button shows from this many completed levels on; the silver-key
  // counter from this many silver keys.
  static constexpr int kNewsFromLevels = 3;
  static constexpr double kSilverKeysShownFrom = 10;

  // The script of frame 17 "selectionLevel", run on every entry.
  void selectionLevelFrame();
  // Shows the panel, hides both arrows, wires them, then setText.
  void setLevelSelection();
  // Fills the slots of the chosen chapter's current page, wires them and
  // shows the arrow to the other page, then levelState.
  void setText();
  // The slot states of the page shown, by the rules in the order of
  // LevelSlotState's frames: locked, unlocked, started, completed, last entered.
  void levelState();
  // The page arrows.
  void NextpageFun(rt::Event& event);
  void prevpageFun(rt::Event& event);
  // A slot's click: its shown number into st, then LoadCheck1.
  void selectLevelFun(rt::Event& event);
  // st becomes the level, ssst too (in memory); its sheet starts loading;
  // an open level is started, a locked one shows the locked-level panel.
  void LoadCheck1();
  // Starts the level st: saves ssst, lists it as opened and started, takes
  // the side buttons off and loads it.
  void LoadCheck2();
  // The side buttons of the screen, and the four that starting a level takes off.
  void addListener_Levelselection();
  void removeListener_Levelselection();
  // Refreshes the screen's four counters, only while it shows.
  // The level's cloud hook after a paid hint; it does nothing (the level's
  // progress reaches the cloud inside the save record).
  void cloudFun(std::int32_t level) { (void)level; }

  void updateCoins1();
  // Takes the level panel out of its holder mMc2.
  void removeLis2();
  // The home button: back to "chapterselects".
  void onclcikHomebtn2(rt::Event& event);
  // Starts the level ssst: clears levelComplete (saved) and goes to "game page".
  void GameLoadfun1();

  // ---- the hand-over (level_road/hand_over.cpp) ----
  // The frame of the game page's background bgg for a chapter.
  static int backgroundFrameOf(int chapter);
  // The current chapter's last-entered field (and key) := ssst.
  void recordLastEntry();
  // The container of the loaded level movie MainRefMc, or null.
  level::LevelContainer* loadedContainer();
  // Hands the loaded movie MainRefMc to its container and starts it: the
  // movie into the level layer, the container given CommonCode and the
  // shell, getAccess, a fresh start for a level without saved progress, the
  // boosters' ticks, then play (hideGame). False, logged and with nothing
  // changed, when there is no movie, no container, or the container refuses
  // the movie: the caller shows its load error.
  bool FileAfterloaded();
  // Play at once, unless an interstitial advert is on screen: then the level
  // stays on "start", transparent, until a press on it or the advert's end.
  void hideGame();
  // Shows the level and sends it to "game" (only while a level is loaded).
  void displayToStartGame(rt::Event& event);
  // The start screen's holders playbt and btnCon to y 950.
  void levelplaycontxy();
  // Wires a level's title page to its container's Play and Continue.
  void eneryadded();
  // The language panel from inside a level: the level hidden, "LangBg".
  void main_langfun();

  // ---- the game page and the level movie's road to it (level_road/level_loading.cpp) ----
  // Packaged level movies are loaded by this name; stored and downloaded
  // ones are kept in application storage under the same name.
  static std::string levelMovieName(std::int32_t n);
  // The longest a stored movie may load before the slow-connection notice
  // `weak` shows; the wait before the loading page's home button leaves.
  static constexpr double kSlowLoadMs = 30000;
  static constexpr double kHomeDelayMs = 500;
  // The frames of the progress displays LoaderBar3 and board: the frame
  // shown is the whole percentage.
  static constexpr int kProgressFrames = 100;
  // The background frame of the game page for a mini-game.
  static constexpr int kMiniGameBackground = 6;
  // The texts of the error panel txtInfo1.
  static constexpr const char* kDownloadErrorText = "The level could not be downloaded. Check the connection.";
  static constexpr const char* kLoadErrorText = "The level could not be loaded.";

  // The script of frame 13 "game page", run on every entry.
  void gamePageFrame();
  // The click sound, then GameLoadfun1.
  void GameLoadfun();
  // Game<ssst> from the level's band, or a new empty object.
  void CreateStoreFun();
  // Chooses the level movie's source (package, storage, download) and
  // starts it; records the chapter's last entered level.
  void CheckFileValidate();
  // Loads the packaged movie strUrl into loader (the loading clip's frame 42).
  void Llod();
  // The foreground download of level ssst: the primary base, or the
  // fallback base once the primary answered 404. Supersedes a background
  // download of the same level.
  void DownloadFile();
  // Handlers of the foreground download (request = the handle it answers for).
  void onHTTPStatus(std::uint64_t request, int status);
  void DownloadComplete_handler(std::uint64_t request, const plat::LoadedData& data);
  void displayDownloadprogress(std::uint64_t request, std::uint64_t loaded, std::uint64_t total);
  void jusDownloadDisplayError(std::uint64_t request, const std::string& message);
  // Loads the stored movie strUrl, with the slow-load notice armed.
  void jusDisplay();
  void jusDisplayprogress(rt::MovieLoader& loading, std::uint64_t loaded, std::uint64_t total);
  void jusDisplayError(rt::MovieLoader& loading, const rt::MovieLoadError& error);
  void jusDisplayloadComple(rt::MovieLoader& loaded);
  // The slow-load timer: shows weak while "game page" shows.
  void myDelayedFunction();
  // Handlers of the packaged load.
  void ErrorOnLoading1(rt::MovieLoader& loading, const rt::MovieLoadError& error);
  void loadComple(rt::MovieLoader& loaded);
  // The retries of refresBtn after a download, stored-load or packaged-load error.
  void refDownloadFun(rt::Event& event);
  void refFun(rt::Event& event);
  void refFun1(rt::Event& event);
  // The loading page's home button: abandons the load (a running download
  // is cancelled, nothing stored is deleted) and goes to "selectionLevel"
  // 500 ms later.
  void LHomebtn_fun(rt::Event& event);
  // The background fetch of level ssst + 1 after a load, when it is not stored.
  void CheckNextlevelValidate();
  void DownloadnextlevelFile();
  void onHTTPStatus1(std::uint64_t request, int status);
  void nextlevelDownloadComplete_handler(std::uint64_t request, const plat::LoadedData& data);
  void nextleveldisplayDownloadprogress(std::uint64_t request, std::uint64_t loaded, std::uint64_t total);
  void nextleveljusDownloadDisplayError(std::uint64_t request, const std::string& message);
  // True when the shell's difficulty differs from the one a level saved.
  bool isChanged(bool hard = false, bool medium = false) const;
  // Puts the earn page holder mcEarnCoins at y 0.
  void sizeinc();
  // The level loader's unload event, and a response hook: both do nothing.
  void unLoadHandler(rt::MovieLoader& unloaded);
  void responseFun();
  // Developer steppers of the running level's timeline (only with --debug):
  // next frame, previous frame, the scene "zoom51".
  void gamenext(rt::Event& event);
  void gameprev(rt::Event& event);
  void gameprev1(rt::Event& event);

  // ---- the interstitial checks of a level (level_road/interstitial_checks.cpp) ----
  // An interstitial is due when none was shown since the start (lastShownMs
  // 0) or at least intervalMs whole milliseconds have passed since.
  static bool interstitialDue(double nowMs, double lastShownMs, double intervalMs);
  // The same on the loop's clock with numLastAdsSeenTime and the interval.
  bool interstitialDueNow() const;
  // The entry check of the game page: a loaded interstitial, or a show
  // request when consent exists, goes to funCheckToShowInterstitialAds2;
  // without consent one is only asked for. Nothing when ads-free or without
  // an interstitial object.
  void TaskcompletedFun2();
  // When due: not a task advert, and shown once a level was ever handed over.
  void funCheckToShowInterstitialAds2();
  // The running level's question after an achieved task: answered by one
  // later call of its funActionTaskCompleted, at once or after an advert.
  void TaskcompletedFun();
  // When due: a task advert, the waiting overlay, the show; else the answer.
  void funCheckToShowInterstitialAds();

  // ---- the mini-game movies (level_road/mini_games.cpp) ----
  // One row per mini-game 1-5: its design size, the frame rate it runs at,
  // and whether its root is given access to the shell (getAccess).
  struct MiniGameRow {
    double width;
    double height;
    double frameRate;
    bool access;
  };
  static constexpr int kMiniGames = 5;
  static constexpr MiniGameRow kMiniGameRows[kMiniGames] = {
      {1920, 1100, 32, true}, {800, 480, 24, true}, {800, 480, 24, true}, {800, 480, 24, true}, {800, 480, 24, false}};
  // The shell's stage, against which a mini-game is scaled.
  static constexpr double kStageWidth = 1920;
  static constexpr double kStageHeight = 1100;
  // The shell's own frame rate, set again when a mini-game is left.
  static constexpr double kShellFrameRate = 24;
  // The row of game k, or null outside 1-5.
  static const MiniGameRow* miniGameRow(std::int32_t k);
  // "HC_<k>" with the movie extension: loaded by this name from the package.
  static std::string miniGameMovieName(std::int32_t k);
  // The loading page prepared for mini-game ffft, its loader wired.
  void CheckGameValidate();
  // Loads strUrl3 into loader5, into a class domain of its own.
  void Llod3();
  void ErrorOnLoading3(rt::MovieLoader& loading, const rt::MovieLoadError& error);
  void loadComple3(rt::MovieLoader& loaded);
  // The retry after a mini-game load error.
  void refFun5(rt::Event& event);
  // Shows and starts the loaded mini-game: MC3, the frame rate, the scale,
  // access for games 1-4.
  void GameAfterloaded();
  void StageScaler();
  // Leaves the mini-game for the mini-game page; 24 frames per second again;
  // the menu music unless on "game page".
  void QuitEarnGame();
  // The next win in silver coins: 5, 10, 15, 20, 25, then again; each with
  // its own counter. The balance's key is set, not written.
  void MiniGamePoints3();
  void MiniGamePoints2();
  // The balances into the mini-game's cointxt and keytxt, keys set.
  void MiniGamePointsUpdate3();
  // The balances written, every counter refreshed, the cloud save started.
  void MiniGamePointsUpdate2();
  void SoundUpdateFun();
  void ExitEarnGame() {}

  // ---- the completion record (level_road/completion_record.cpp) ----
  // The running level's completion report: the level number (walkNO) and its
  // score (not read: the container's scoreValue is). Records the completion
  // and sets up the congratulation panel; returns before the level resets.
  void shared_object(std::int32_t level, std::int32_t score);
  // The panel grade of the elapsed seconds: 3 up to 2400 s, 2 up to 3600 s,
  // else 1.
  static constexpr std::int32_t kThreeStarsUpTo = 2400;
  static constexpr std::int32_t kTwoStarsUpTo = 3600;
  static int panelGrade(std::int32_t seconds);
  // The panel's time text: "00 : 00 : 00" at 0 s or less, else HH:MM:SS
  // (each part two digits at least).
  static std::string timeText(std::int32_t seconds);
  // The score the panel shows for a played level: the container's score,
  // rounded, adjusted by its grade.
  static double displayedScore(double score, double containerGrade);
  // The number a level carries within its chapter.
  static int numberInChapter(std::int32_t level);
  // The completed levels of the completion map among first..last.
  std::int32_t completedAmong(int first, int last);
  // Whether the completion map holds the flag (an absent key is false), and
  // the flag set (keys are only ever added).
  bool completionFlag(const std::string& key);
  void setCompletionFlag(const std::string& key);
  // The panel grade into starCount.
  void starcountfun();
  // The displayed score and the per-level grade; the sign-in pop-up's texts.
  void promouter();
  // The panel's level number and the way on: prompts, star chain, reward.
  void congpanstop();
  // Offered to level movies: one gold coin and n into StarTaken.
  void saveHintCount(std::int32_t n);
  void FunPuzzle(std::int32_t n) { (void)n; }
  void xmlfun() {}
  // The level-complete panel of the running level (mcGameCong), or null.
  std::shared_ptr<rt::MovieClip> congPanel();

  // ---- the congratulation panel (level_road/congratulation_panel.cpp) ----
  // The star clip's labels and the action each is bound to.
  struct StarStep {
    const char* label;
    void (LevelRoadPart::*action)();
  };
  static const StarStep kStarSteps[7];
  // Binds the star chain when the clip carries every label of it; a clip
  // without one of them shows the stars' end state at once.
  void starnewfun();
  // The star chain taken off the star clip, so that a panel shown again
  // stops its stars at "s1" without starting the chain early.
  void unbindStarChain();
  void star1fun1();
  void star1fun2();
  void star1fun3();
  void star1fun4();
  void star1fun5();
  void star1fun6();
  void star1fun8();
  // The rate prompt and, on levels 3, 6, ... 18 signed out, the sign-in pop-up.
  void congpanelvisible();
  // The completion sound.
  void congsound();
  // The panel's buttons wired (each once) and its balances.
  void Nxtadd();
  void NextlevelFun(rt::Event& event);
  void Nplayagnfn(rt::Event& event);
  void heplayagnfn();
  void Home_btnCong(rt::Event& event);
  void RateCongFun(rt::Event& event);
  void newpromocongfun(rt::Event& event);
  // The level's progress reset before a restart from inside the level.
  void FromccodeNplayagnfn();
  // The maker's support mail and social pages.
  void EmailQmb(rt::Event& event);
  void FbQmb(rt::Event& event);
  void TweetQmb(rt::Event& event);
  void InstaQmb(rt::Event& event);
  void WappFQmb(rt::Event& event);
  // Shortcuts offered to level movies and panels.
  void morelevelsfun1(rt::Event& event);
  void GGEcoinTActions(rt::Event& event);
  void Nstorefun(rt::Event& event);
  void Nstorefun1(rt::Event& event);
  void coinTActions(rt::Event& event);
  void GcoinTActions(rt::Event& event);
  void EcoinTActions(rt::Event& event);
  void onclikFFFun1(rt::Event& event);
  void GomainmenuFun();
  // The new-release texts of the promotion movie, once its list has loaded;
  // that list never loads in this game (isXmlComplete stays false), so it
  // has no effect.
  void CheckPromoArea() {}
  void onclikFFFun(rt::Event& event);
  void pfunn(rt::Event& event);
  void onclikFFFunNextmore(rt::Event& event) { (void)event; }
  void SttarCountFun() {}
  // The levels on which the panel offers the sign-in.
  static bool offersSignIn(std::int32_t level);
  // The last level of a chapter (next leads to the title there).
  static bool isChapterEnd(std::int32_t level);

  // ---- the first-clear reward (level_road/first_clear_reward.cpp) ----
  static constexpr std::int32_t kRewardFewest = 25;
  static constexpr std::int32_t kRewardChoices = 6;
  static constexpr std::int32_t kShownUpToCollected = 100;
  static constexpr double kNxtaddDelayMs = 50;
  // The reward box after the stars, or the prompts when no reward is due.
  void rewardvisible();
  void rewardfun2();
  void rewardfun3();
  void rewardfun4();
  void rewardfun5();
  void valueshowfun();
  void valueshowfun2();
  void valueshowfun3();
  // Draws the amount and prepares the box's elements.
  void rvisfun();
  // The grant: Rew<n>, SGame<n> and the silver coins.
  void winn();
  void calimclosefun(rt::Event& event);
  void a3playfun(rt::Event& event);

  // ---- the return from the language panel (level_road/language_return.cpp) ----
  // Whether a level movie is loaded: the level layer MC1 holds it.
  bool levelLoaded();
  // The press of the language panel's continue button: the language is
  // confirmed (LangPanelSaw), the panels that show language texts are
  // prepared again, and the shell goes to "Title", or back into the running
  // level when one is loaded; then the automatic cloud save.
  void Titlecontinuefun1(rt::Event& event);
  // The running level handed over again in the new language: back on its
  // start screen with its progress as last written; the shell stays on
  // "LangBg", the level layer over the panel.
  void continueIntoLevel();

  // ---- the ways out of a level and its side panels (level_road/level_exit.cpp) ----
  // The one way out of a level: its progress stored (with the exit event when
  // it was in play), the movie removed and unloaded, the menu music, and
  // "selectionLevel", whatever LevelVar and MenuVar hold. Without a loaded
  // level only the steps that do not concern it run.
  void MainMenu();
  // The language button of a running level: the language panel over the
  // hidden level.
  void langfun();
  // The earn page from a running level or the congratulation panel: always
  // (EarnPanelFun, EarnPanelFun3 on the keys tab), or only in play (1: gems
  // request 0 becomes 2; 2: 0 becomes 1); the level falls silent 500 ms later.
  void EarnPanelFun();
  void EarnPanelFun1();
  void EarnPanelFun2();
  void EarnPanelFun3();
  // The earn page from the level selection: on the keys tab (stmc3), on the
  // coins tab, on the keys tab by request 1, on the coins tab by request 2.
  void onclcikmcearn13(rt::Event& event);
  void onclcikmcearn(rt::Event& event);
  void onclcikmcearn11(rt::Event& event);
  void onclcikmcearn22(rt::Event& event);
  // Frame 16's controls: back to the title with the click sound, and the
  // earn page on its coins tab.
  void onclcikHomebtn(rt::Event& event);
  void onclcikmcearn1(rt::Event& event);
  // Operations offered to level movies: the menu state back to its last
  // value, every level unlocked, the tutorial flags, the congratulation
  // page's share and the maker's page, and two counters.
  void resetAgain();
  void randomLevelFun();
  void RandomSuccess() {}
  void ClearShar() {}
  void TutorialFun1();
  void TutorialFun2();
  void TutorialFun3();
  void shareFunCong();
  void moreFunCong();
  void video_popincrement(std::int32_t n);
  void video_coindeduct();
 private:
  // Whether a level is loaded and its timeline is not on "cong".
  bool levelInPlayOrOut();
  // Whether a level is loaded and its timeline is on "cong".
  bool onCong();
  // The panel's four balances.
  void showCongBalances();
  // The stars at their end state at once (a star clip that lacks a label of
  // the chain), then the reward; the clip so handled, so that binding the
  // chain again changes nothing.
  void starsAtOnce();
  std::weak_ptr<rt::DisplayObject> starsShownAtOnce_;
  // The level restart's steps on the loaded level's container: its click
  // cue, its state reset and its stored progress wiped.
  void restartRunningLevel();
  // 500 ms later, every sound stops, unless the level has ended by then.
  void silenceLevelSoon();
  // The error panel: txtInfo1 with its text, refresBtn with one retry, LHomebtn.
  void showLoadError(const char* text, void (LevelRoadPart::*retry)(rt::Event&));
  // What every retry does first: the click sound, the sheet asked for again,
  // the panel hidden, loadTxt shown, every retry handler off refresBtn.
  void startRetry();
  // Moves LoaderBar3 and board to the percentage; true once at the last frame.
  bool showProgress(std::uint64_t loaded, std::uint64_t total);
  // Checks that downloaded bytes are a whole package whose classes this
  // application has and that the hand-over would take (trialHandOver), for
  // the foreground and the background download alike, then writes them over the stored movie of level n and
  // records its version; false (logged, nothing written) otherwise.
  bool storeLevelMovie(std::int32_t n, const plat::LoadedData& data);
  // What the hand-over would refuse in the package (made once in a domain of
  // its own and unloaded): no root, no level container gamecontainer, or the
  // container's own handOverProblem; nothing when it would take it.
  std::optional<std::string> trialHandOver(const std::shared_ptr<const rt::content::Package>& package);
  // A download for level n from the primary base or the fallback base.
  std::uint64_t startDownload(std::int32_t n, bool fallback, bool background);
  void clearDrive();
  void removeLevelLoaderListeners();
  // A loaded movie that the hand-over refused: unloaded, no level movie, the
  // shell's own domain again.
  void dropRefusedMovie();
  // The task hand-shake's answer: funActionTaskCompleted of the running
  // level, when one is loaded.
  void answerTask();

  // Lives as long as the part: a download that answers after the hub is gone
  // finds it expired and does nothing.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace level_road

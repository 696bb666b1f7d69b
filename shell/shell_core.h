// The shell core's part of the hub: the constants, the transient fields that
// the "declaration" frame gives their first values, the save record's write
// (MainStorage) and restore (retriveDatas1), and the frame scripts of the
// start-up frames 1 and 2.
//
// The saved fields themselves are SavedFields (shell/saved_fields.def).
// Fields that the "declaration" pass covers for subsystems without a part of
// their own yet sit here too, grouped by the subsystem that owns them.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/loop/event_loop.h"
#include "runtime/value/value.h"
#include "shell/part.h"

namespace shell {

class ShellCorePart : public ShellPart<ShellCorePart> {
 public:
  ShellCorePart();
  ~ShellCorePart();
  ShellCorePart(const ShellCorePart&) = delete;
  ShellCorePart& operator=(const ShellCorePart&) = delete;

  // ---- constants of the hub ----
  static constexpr double AdsFreeEndTime = 604800000;  // an ad-free period, 7 days in ms
  static constexpr std::int32_t JUST_EARN_COINS = 0;
  static constexpr std::int32_t HINT_PUZZLE_EARN_COINS = 7;
  static constexpr std::int32_t NEWHINT_PUZZLE_EARN_COINS = 29;
  static constexpr std::int32_t VIDEO_PUZZLE_EARN_COINS = 6;
  static constexpr std::int32_t ENABLE_WALKTHROUGH_COINS = 5;
  static constexpr std::int32_t SKIP_LEVEL_EARN_COINS = 18;
  static constexpr std::int32_t REQUIRED_SKIP_LEVEL_COINS = 10;
  static constexpr double HMASK_WIDTH = 1580, HMASK_HEIGHT = 1100;
  static constexpr double PMASK_WIDTH = 1320, PMASK_HEIGHT = 1100;
  static constexpr double CMASK_WIDTH = 1580, CMASK_HEIGHT = 540;
  // The leaderboard's identifier (deployment configuration: the settings'
  // gameServices.leaderboardId), set by the "declaration" frame.
  std::string Lead_ID;

  // ---- shell core and persistence (subsystem 1) ----
  // Levels whose movies are packaged with the application (frame 1).
  std::int32_t offcount = 0;
  // The primary and the fallback asset bases (frame 1, from the settings).
  std::string srcUrl;
  std::string new_srcUrl;
  // The application's local-store directory (frame 1): the documents' `path`,
  // named apart from DisplayObject::path(); `field path` reads it.
  std::string localStorePath;
  // The save record file, as the start-up read and MainStorage name it.
  std::string f;
  std::string old_f;
  // Application identity, from the application descriptor.
  rt::Value descriptor;  // the descriptor's root element (an object), undefined until read
  std::string ns;        // its namespace
  std::string CurrentVer;
  std::string ver_bit;
  std::string MyAirID;
  std::string architecture;
  std::string UrlSGet1;
  bool reward_called = false;
  bool isMiniGameSelect = false;
  bool ResetClicked = false;
  bool sync_var = false;
  bool videoB = false;
  bool videoB1 = false;
  // The on-screen debug log, one line per start-up step (also in alertmsg).
  std::string startupLog;

  // ---- level container framework (subsystem 3): read from the hub ----
  std::string Platform;
  double isVersionNumber = std::numeric_limits<double>::quiet_NaN();
  double ZoomSpeed = std::numeric_limits<double>::quiet_NaN();
  bool isTaskCompletedshow = false;
  double starCount = std::numeric_limits<double>::quiet_NaN();
  std::int32_t timeValue = 0;

  // ---- level road (subsystem 4) ----
  bool minigamepausevar = false;
  bool _isTaskCompletionStage = false;
  bool RI_TimerAd = false;
  bool isXmlComplete = false;
  bool rewardcheck = false;
  std::int32_t languagesheetlevelno = 0;
  std::int32_t walkNO = 0;
  std::int32_t WalkThrough_url_no = 0;
  std::int32_t gameno = 0;
  std::string DummyURL;
  double totalLevels = std::numeric_limits<double>::quiet_NaN();
  double pageNumber = std::numeric_limits<double>::quiet_NaN();
  double pageNumberc1 = std::numeric_limits<double>::quiet_NaN();
  double pageNumberc2 = std::numeric_limits<double>::quiet_NaN();
  double pageNumberc3 = std::numeric_limits<double>::quiet_NaN();
  double pageNumberc4 = std::numeric_limits<double>::quiet_NaN();
  double pageNumberc5 = std::numeric_limits<double>::quiet_NaN();
  double numInterstitialAdsInterval = std::numeric_limits<double>::quiet_NaN();

  // ---- economy and adverts (subsystem 7) ----
  bool iscoinvalueupdat = false;
  bool StoreAdkeyClick = false;
  bool adloading = false;
  bool Addon_ADSVIP = false;
  bool riadshow = false;
  std::int32_t rewardcurrentday = 0;
  std::int32_t rewardcurrentmonth = 0;
  std::int32_t rewardcurrentyear = 0;
  std::int32_t rewardcoins = 0;
  std::int32_t selectedState = 0;
  std::int32_t LevelID = 0;
  double newminigamerewardcount = std::numeric_limits<double>::quiet_NaN();
  double newadrewardpopupcount = std::numeric_limits<double>::quiet_NaN();
  double numLastAdsSeenTime = std::numeric_limits<double>::quiet_NaN();
  std::int32_t earncoinvalue = 0;
  std::int32_t REQUIRED_HINT_PUZZLE_COINS = 0;
  std::int32_t REQUIRED_NEWHINT_PUZZLE_COINS1 = 0;
  std::int32_t REQUIRED_NEWVIDEO_COINS = 0;
  std::int32_t REQUIRED_SKIP_PUZZLE_COINS = 0;
  std::int32_t REQUIRED_WALKTHROUGH_COINS = 0;
  std::int32_t REQUIRED_VIDEO_PUZZLE_COINS = 0;
  std::int32_t REQUIRED_SPECIAL_OBJECT_COINS = 0;
  std::int32_t REQUIRED_OPEN_LEVEL_KEYS = 0;
  std::int32_t SKIP_PUZZLE_EARN_COINS = 0;
  std::shared_ptr<rt::Timer> DayTimerdaily;    // the daily check's one-second timer
  std::shared_ptr<rt::Timer> livesTimerdaily;  // the mini-game lives' one-second timer

  // ---- menus, support and cross-promotion (subsystem 8) ----
  bool deactivate_promo = false;
  bool congrate_promo = false;
  bool Exit_promo = false;
  bool pause_promo = false;
  bool isFullXmlComplete = false;
  bool vippurchase = false;
  bool newgameswf = false;
  std::string ChangeIdNewgame;
  std::string newGamelaunch;
  std::string newGamelaunchLink;
  std::string PromoAirIDFullProm;
  std::string PromoURLFull;
  std::string ChangeIDFull;
  std::string newvar;
  std::string newgameavailable;
  std::string newgamelink;
  std::string NewgamePath;
  std::string NewgamePath1;
  std::string PromoFilePathFull;
  rt::BytesRef PromoDataFull;
  std::shared_ptr<rt::Timer> SpinTimerdaily;  // the spin-wheel button's one-second timer

  // ---- spin wheels, boosters and achievements (subsystem 9) ----
  std::int32_t spintimeshowww = 0;
  std::int32_t daycount = 0;
  double onedaytime = std::numeric_limits<double>::quiet_NaN();
  std::shared_ptr<rt::Timer> myTimerdaily;  // the boosters' one-second timer

  // ---- operations ----
  // Sets key tcoin to totalCoins and writes the whole record over
  // "duskhollow.conf" (atomically). A failure is logged and otherwise
  // ignored; the record in memory is unchanged.
  void MainStorage();
  // Sets the record's key of a saved field (by field name or key) to the
  // field's value: a list or object field and its key then name the same
  // list. False for a name the key table does not have. The file is written
  // by the next MainStorage.
  bool storeKey(std::string_view name);
  // Copies the record's keys into the fields by the key table, then runs
  // updateCoins.
  void retriveDatas1();
  // The "declaration" pass: every field it covers to its initial value, the
  // saved fields to their defaults, the fresh record and completion map.
  void declarationDefaults();
  // The start-up read of the record (restore, or write back with tcoin).
  void readSaveRecord();
  // Appends a line to the debug log alertmsg.
  void notifycD(const std::string& text);

  // The values the first frame gives: offcount, the asset bases, path and
  // old_f (the rest of frame 1 is the start-up's, shell/startup.h).
  void frame1Values();
  // The script of frame 2, "declaration" (GameShell registers it).
  void declarationScript();

 private:
  // The delay before the step after "declaration".
  static constexpr double kDeclarationStepMs = 700;

  void readApplicationDescriptor();
  void makeTimers();
};

}  // namespace shell

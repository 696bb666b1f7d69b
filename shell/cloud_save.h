// The cloud copy of the save record: one saved game "brambleoutingsSaveFile"
// in the player's game-services account holding the record as JSON text.
//
// Three things start cloud work: the first automatic check after a
// recognised sign-in (CheckNetBeforeAutoSave), which uploads the local record
// or silently takes a cloud copy that has more completed levels; the
// automatic save at the game's save points (CheckNetBeforeSave), which
// uploads or, when the cloud copy is ahead, offers the choice on a menu
// screen; and the settings panel's load button (CheckSnapShots), which always
// offers the choice. The saving toast `saveMc` and the notice `RS_POP` tell
// the player what is happening; the choice pop-up `SYNC_POP` (SYNCPOPMc)
// lets them keep the local copy or take the cloud one.
//
// A cloud copy that is not a whole record of this game (no `tcoin`, empty,
// not JSON, larger than 4 MB, nested too deep, or one that could not be
// written back) never replaces the local record. A copy is held to the key
// table's rules before anything reads it (record::checkCopy): a key failing
// its type or range, or no key of the record, is left out and keeps its local
// value, and the decision compares the checked counts. Taking a copy lays
// its keys over the local record (a key the copy lacks stays), after the
// local record is kept as "duskhollow.conf.before-cloud" (the newest only). An automatic save whose listing, open or create never answers is
// given up when the saving toast's 9000 ms limit passes; a late answer is
// then dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/game_services.h"
#include "runtime/value/value.h"
#include "shell/network_probe.h"
#include "shell/part.h"

namespace rt {
class Event;
class MovieClip;
}  // namespace rt

namespace shell {

class CloudSavePart : public ShellPart<CloudSavePart> {
 public:
  static constexpr const char* kPartName = "shell::CloudSavePart";

  static constexpr const char* kSavedGameName = "brambleoutingsSaveFile";
  static constexpr const char* kSavedGameDescription = "Saved game of 1000";
  static constexpr double kProbeMs = 3000;
  static constexpr double kCreateUploadDelayMs = 200;
  static constexpr double kSaveToastLimitMs = 9000;
  static constexpr double kRetrievePopMs = 20000;
  static constexpr double kRetrievePopErrMs = 60000;
  static constexpr double kProsDelayMs = 3500;
  static constexpr double kNoticeStayMs = 1800;
  static constexpr double kSlideSeconds = 0.5;

  CloudSavePart() = default;
  ~CloudSavePart();
  CloudSavePart(const CloudSavePart&) = delete;
  CloudSavePart& operator=(const CloudSavePart&) = delete;

  // ---- probes ----
  // The network probes before cloud work: the automatic save's
  // (CheckNetBeforeSave, the start-up's) and the first check's
  // (CheckNetBeforeAutoSave, the sign-in's). Their monitors read as the
  // fields CloudMonitor and CloudMonitor2, their windows as DelayDrive and
  // DelayDrive2.
  NetworkProbe saveProbe{"cloud save: no network within the probe window, nothing saved", kProbeMs};
  NetworkProbe firstCheckProbe{"cloud check: no network within the probe window", kProbeMs};
  // The network answered within the probe window: the automatic save, and
  // the first check.
  void onConnectionSuccess();
  void onConnectionSuccess2();

  // ---- the cloud work ----
  void AutoSave();
  void AutoCheckSnapShot();
  void LoadSavedGames();
  void loadSuccessHandler(const std::vector<plat::SavedGameInfo>& games);
  void loadErrorHandler(const std::string& error);
  void OpenSaveGame();
  void savedGamesOpenSuccessHandler(const plat::SavedGameRef& game);
  void CreateSaveGame();
  void savedGamesCreateSuccessHandler(const plat::SavedGameRef& game);
  void savedGamesCreateErrorHandler(const std::string& error);
  void UpdateSavedGames();
  void savedGamesSaveSuccessHandler(const plat::SavedGameRef& game);
  void savedGamesSaveErrorHandler(const std::string& error);
  void conflictHandler(const plat::SavedGameConflict& conflict);
  void CheckTimeToSave();
  void CheckTimeToSaveEnd();

  // ---- the player's load and the pop-ups ----
  void CheckSnapShots(rt::Event& event);
  void ShowRetrievePop();
  void RetDriveDelay();
  void ShowRetrievePopErr();
  void initSYNCPOPMc();
  void ShowSyncPop(int frame);
  void RestoreSuccess();
  void RS_POPComplete();
  void DeleteSavedGames(rt::Event& event);
  void savedGamesDeleteSuccessHandler(const std::string& name);
  void savedGamesDeleteErrorHandler(const std::string& error);

  // ---- the choice and the notices ----
  void loadMyProgressFromLocal(rt::Event& event);
  void loadMyProgressFromCloud(rt::Event& event);
  void proceed(rt::Event& event);
  void abort(rt::Event& event);
  void NotiComplete();
  void ShowSaveMc();
  void SaveMcShown();
  void SaveMcComplete();
  void CheckSaveDelay();
  void SaveDriveDelay();
  void ProsDelay();
  void ProsDriveDelay();

  // The JSON text of a record; empty (and logged) when it cannot be written.
  static std::string recordText(const rt::ObjectRef& record);
  // Whether copy can stand as the record: it holds `tcoin` and can be written
  // back as JSON. Logs why not.
  static bool isWholeRecord(const rt::ObjectRef& copy, const char* where);

#define DH_PART_TABLE "shell/cloud_save_fields.def"
#include "shell/part_members.inc"

 private:
  void listenToGames();
  void decide(const rt::ObjectRef& copy, const std::string& text);
  void takeCloudCopy(const std::string& text);
  // Keeps the local record aside, then makes it the local record with the
  // checked copy's keys over it; false (nothing changed) when it cannot be
  // kept aside.
  bool replaceRecordBy(const rt::Object& copyKeys);
  bool menuScreenWithoutLevel();
  void wireChoice(bool on);
  void showAlert(int choice);

  bool listening_ = false;
  // Counts the automatic saves, so that only the latest one's time limit acts.
  std::uint64_t autoSaveSerial_ = 0;
  std::vector<std::function<void()>> detachers_;
};

}  // namespace shell

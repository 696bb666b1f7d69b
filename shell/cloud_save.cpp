// The cloud copy of the save record (shell/cloud_save.h).
#include "shell/transient_fields.h"

#include "shell/cloud_save.h"

#include <cmath>
#include <exception>
#include <string_view>

#include "platform/services/services.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "runtime/tween/tween_manager.h"
#include "runtime/value/amf3.h"
#include "runtime/value/json.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"

namespace shell {

#define DH_PART_CLASS CloudSavePart
// The header passes the same table to part_members.inc. Both includes must name one file, so that
// the members declared there are the ones handled here.
#define DH_PART_TABLE "shell/cloud_save_fields.def"
#include "shell/part_fields.inc"

namespace {

// Looked up through the current environment on each call, so the part keeps no service pointer of
// its own.
plat::GameServices& games() { return Environment::current().services->games(); }
rt::EventLoop& loop() { return *Environment::current().loop; }

// The language clip at path below owner stopped at the current language (its
// first frame when the language has no frame of its own).
void showLanguage(GameShell& g, rt::DisplayObject* owner, std::string_view path) {
  auto clip = rt::pathAs<rt::MovieClip>(owner, path);
  if (!clip) return;
  if (!clip->gotoAndStop(g.Language)) clip->gotoAndStop(1);
}

void setText(rt::DisplayObject* owner, std::string_view path, double value) {
  rt::setNumberText(rt::pathOf(owner, path), value);
}

// The pop-up's fixed language labels.
constexpr std::string_view kSyncLabels[] = {"txt1", "txt3", "txt38", "txt4", "txt5",  "txt58", "txt6",
                                            "txt68", "txt7", "txt78", "txt8", "ktxt1", "ktxt2"};

}  // namespace

// Runs the detachers in reverse order of registration. The one listenToGames adds holds a
// reference to the game services, so the services must still exist when this part is destroyed.
CloudSavePart::~CloudSavePart() {
  for (auto it = detachers_.rbegin(); it != detachers_.rend(); ++it) (*it)();
}

// ---- the record as JSON ----

std::string CloudSavePart::recordText(const rt::ObjectRef& record) {
  // Empty text stands for both "no record" and "could not be written"; UpdateSavedGames treats
  // either as nothing to upload.
  if (!record) return {};
  try {
    return rt::json::stringify(rt::Value(record));
  } catch (const std::exception& e) {
    rt::log::warn(std::string("the save record cannot be written as JSON: ") + e.what());
    return {};
  }
}

// The tests run from cheap to costly, and the null test comes first because the next one reads
// through copy. Callers rely on it too: proceed dereferences sharedobj4 only after this returned
// true.
bool CloudSavePart::isWholeRecord(const rt::ObjectRef& copy, const char* where) {
  if (!copy) {
    rt::log::warn(std::string(where) + ": there is no cloud copy; the local record is kept");
    return false;
  }
  // A key can be absent (null pointer) or present with a missing value; both count as having no
  // tcoin.
  const rt::Value* tcoin = copy->find("tcoin");
  if (!tcoin || tcoin->isMissing()) {
    rt::log::warn(std::string(where) + ": the cloud copy has no tcoin, it is not a save record of this game; "
                  "the local record is kept");
    return false;
  }
  // A trial encoding whose bytes are thrown away. A value that AMF3 cannot hold throws here, while
  // the local record is still untouched, instead of later when the taken copy is saved.
  try {
    (void)rt::amf3::encode(rt::Value(copy));
  } catch (const std::exception& e) {
    rt::log::warn(std::string(where) + ": the cloud copy cannot be written as the save record (" + e.what() +
                  "); the local record is kept");
    return false;
  }
  return true;
}

// ---- probes ----

void CloudSavePart::onConnectionSuccess() { AutoSave(); }

// Goes straight to AutoCheckSnapShot without setting flags: isAutoCheck as it stands decides
// whether the answer is handled silently or through the choice pop-up.
void CloudSavePart::onConnectionSuccess2() { AutoCheckSnapShot(); }

// ---- the cloud work ----

void CloudSavePart::listenToGames() {
  // Each request calls this method first, so the guard matters: without it a second request would
  // register the handlers again and one answer could be handled twice.
  if (listening_) return;
  listening_ = true;
  GameShell& g = shell();
  plat::GameServices& s = games();
  // The handlers are held in named variables so that the detacher can hand remove() the same ones
  // that add() received.
  auto listSuccess = g.handler(&CloudSavePart::loadSuccessHandler);
  auto listError = g.handler(&CloudSavePart::loadErrorHandler);
  auto opened = g.handler(&CloudSavePart::savedGamesOpenSuccessHandler);
  auto created = g.handler(&CloudSavePart::savedGamesCreateSuccessHandler);
  auto createError = g.handler(&CloudSavePart::savedGamesCreateErrorHandler);
  auto saved = g.handler(&CloudSavePart::savedGamesSaveSuccessHandler);
  auto saveError = g.handler(&CloudSavePart::savedGamesSaveErrorHandler);
  auto conflict = g.handler(&CloudSavePart::conflictHandler);
  auto deleted = g.handler(&CloudSavePart::savedGamesDeleteSuccessHandler);
  auto deleteError = g.handler(&CloudSavePart::savedGamesDeleteErrorHandler);
  s.onSavedGamesListed.add(listSuccess);
  s.onSavedGamesListError.add(listError);
  s.onSavedGameOpened.add(opened);
  s.onSavedGameCreated.add(created);
  s.onSavedGameCreateError.add(createError);
  s.onSavedGameSaved.add(saved);
  s.onSavedGameSaveError.add(saveError);
  s.onSavedGameConflict.add(conflict);
  s.onSavedGameDeleted.add(deleted);
  s.onSavedGameDeleteError.add(deleteError);
  detachers_.push_back([&s, listSuccess, listError, opened, created, createError, saved, saveError, conflict,
                        deleted, deleteError] {
    s.onSavedGamesListed.remove(listSuccess);
    s.onSavedGamesListError.remove(listError);
    s.onSavedGameOpened.remove(opened);
    s.onSavedGameCreated.remove(created);
    s.onSavedGameCreateError.remove(createError);
    s.onSavedGameSaved.remove(saved);
    s.onSavedGameSaveError.remove(saveError);
    s.onSavedGameConflict.remove(conflict);
    s.onSavedGameDeleted.remove(deleted);
    s.onSavedGameDeleteError.remove(deleteError);
  });
}

void CloudSavePart::AutoSave() {
  GameShell& g = shell();
  // LoadAndSave doubles as the busy flag: while one automatic save is under way, another save
  // point starts nothing.
  if (!games().isSupported() || g.isSignInFailed || g.LoadAndSave) return;
  // Both flags must be set before AutoCheckSnapShot, which starts the toast and the time limit
  // only for LoadAndSave without isAutoCheck.
  g.isAutoCheck = false;
  g.LoadAndSave = true;
  AutoCheckSnapShot();
}

void CloudSavePart::AutoCheckSnapShot() {
  GameShell& g = shell();
  if (g.LoadAndSave && !g.isAutoCheck) {
    CheckTimeToSave();
    // An automatic save that has got neither a decision nor an upload when
    // the saving toast's time limit passes is given up, so that the next
    // save point can try again; its late answers are dropped.
    const std::uint64_t serial = ++autoSaveSerial_;
    // The serial ties the timer to its own save. If save 4 starts at 0 s and finishes, and save 5
    // starts at 6 s, the timer of save 4 fires at 9 s, sees serial 5 and leaves save 5 its full
    // time until 15 s. The timer is set before the listing is requested, so it also covers a
    // listing that is never sent.
    loop().setTimeout(g.owner(loop()), kSaveToastLimitMs, [this, serial] {
      GameShell& hub = shell();
      if (serial != autoSaveSerial_ || !hub.LoadAndSave) return;
      rt::log::warn("cloud: the automatic save got no answer within its time limit and is given up");
      hub.LoadAndSave = false;
      // Clearing this flag is what makes the listing, open and create handlers drop an answer that
      // still arrives.
      cloudAnswerPending = false;
    });
  }
  LoadSavedGames();
}

void CloudSavePart::LoadSavedGames() {
  // Set before the request goes out, because loadSuccessHandler drops an answer that finds the
  // flag unset. It stays set from the listing through the open or create that follows.
  cloudAnswerPending = true;
  if (!games().savedGamesSupported()) {
    rt::log::debug("cloud: saved games are not supported, nothing listed");
    // An automatic save that ends here keeps LoadAndSave set until its time limit clears it.
    return;
  }
  listenToGames();
  games().listSavedGames(true);
}

void CloudSavePart::loadSuccessHandler(const std::vector<plat::SavedGameInfo>& list) {
  if (!cloudAnswerPending) {
    rt::log::debug("cloud: a listing answered after its time limit, dropped");
    return;
  }
  if (list.empty()) {
    // The account lists nothing, so a game held from earlier must not stay as the target of an
    // upload.
    savedGame.reset();
    CreateSaveGame();
    return;
  }
  const plat::SavedGameInfo& first = list.front();
  // Only the first listed game is used. This object carries its name for the open request and no
  // record text; savedGamesOpenSuccessHandler replaces it with the opened game.
  savedGame = std::make_shared<plat::SavedGame>(first.name, first.description, std::string(), 0, first.modifiedMs);
  OpenSaveGame();
}

void CloudSavePart::loadErrorHandler(const std::string& error) {
  if (!cloudAnswerPending) {
    rt::log::debug("cloud: a listing error came after its time limit, dropped");
    return;
  }
  rt::log::debug("cloud: the listing failed (" + error + "), the saved game held is opened");
  // A failed listing is not the end: a game held from an earlier listing can still be opened by
  // name, and with none held OpenSaveGame goes on to create one.
  OpenSaveGame();
}

void CloudSavePart::OpenSaveGame() {
  if (!savedGame) {
    CreateSaveGame();
    return;
  }
  listenToGames();
  games().openSavedGame(savedGame->name());
}

void CloudSavePart::CreateSaveGame() {
  listenToGames();
  games().createSavedGame(kSavedGameName);
}

void CloudSavePart::savedGamesCreateSuccessHandler(const plat::SavedGameRef& game) {
  if (!cloudAnswerPending) {
    rt::log::debug("cloud: a creation answered after its time limit, dropped");
    return;
  }
  // The chain has its answer, so a second creation answer would be dropped. LoadAndSave stays set
  // until the upload reports success, failure or conflict, or the time limit passes.
  cloudAnswerPending = false;
  GameShell& g = shell();
  savedGame = game;
  if (!savedGame) return;
  savedGame->setData(recordText(g.sharedobj3));
  games().saveSavedGame(savedGame);
  // The upload above goes out without a description or the toast. UpdateSavedGames follows 200 ms
  // later, adds both and takes the record's text afresh.
  loop().setTimeout(g.owner(loop()), kCreateUploadDelayMs, [this] { UpdateSavedGames(); });
}

void CloudSavePart::savedGamesCreateErrorHandler(const std::string& error) {
  // Only logs. For an automatic save, the time limit set in AutoCheckSnapShot ends the attempt.
  rt::log::warn("cloud: the saved game could not be created: " + error);
}

void CloudSavePart::savedGamesOpenSuccessHandler(const plat::SavedGameRef& game) {
  if (!cloudAnswerPending) {
    rt::log::debug("cloud: an open answered after its time limit, dropped");
    return;
  }
  // A null game leaves the answer pending, so an automatic save still ends at its time limit.
  if (!game) return;
  cloudAnswerPending = false;
  savedGame = game;
  const std::string& text = game->data();
  if (text.empty()) {
    // Returning before decide means no upload and no pop-up, here and for a copy that fails the
    // check below. In an automatic save LoadAndSave is then released by the time limit.
    rt::log::warn("cloud: the cloud copy is empty; the local record is kept");
    return;
  }
  record::CheckedCopy checked = record::checkCopy(text);
  if (!checked.keys) {
    rt::log::warn("cloud: " + checked.problem + "; the local record is kept");
    return;
  }
  decide(checked.keys, text);
}

// Compares the level counts and picks one of three ways. With isAutoCheck it uploads or takes the
// copy without asking; with LoadAndSave it uploads, or offers the choice when the cloud is ahead;
// with neither, the player asked, and the choice is offered whatever the counts.
void CloudSavePart::decide(const rt::ObjectRef& copy, const std::string& text) {
  GameShell& g = shell();
  // Kept beyond this call because the player's answer comes later: proceed reads the copy from
  // here.
  sharedobj4 = copy;
  // The counts of the checked copy: a key it lacks, or whose value failed
  // its rule, leaves the count as the last read left it.
  auto count = [&](const char* key, double& field) {
    const rt::Value* v = copy->find(key);
    if (v && !v->isMissing()) field = v->toNumber();
  };
  count("LearderValue", g.CloudLevelCount);
  count("TotalHintCount", g.CloudCoinCount);
  count("TotalGemCount", g.CloudGemCount);
  count("NewTotalHintCount", g.CloudHintCount);
  count("NewTotalSkipCount", g.CloudSkipCount);
  count("NewTotalKeyCount", g.CloudKeyCount);
  const double cloud = g.CloudLevelCount;
  const double local = static_cast<double>(g.LearderValue);
  // Equal counts favour the local record: cloud 12 against local 12 uploads, cloud 13 against
  // local 12 is ahead. If the cloud count is NaN both comparisons are false, which is why each
  // chain below has a third branch that does nothing but log.
  const bool notAhead = cloud <= local;
  const bool ahead = cloud > local;

  // Tested before LoadAndSave, so the silent way wins if both flags are set.
  if (g.isAutoCheck) {
    if (notAhead) UpdateSavedGames();
    else if (ahead) takeCloudCopy(text);
    else rt::log::warn("cloud: the cloud copy's level count is not a number; nothing is done");
    g.isAutoCheck = false;
    return;
  }
  // The pop-up is built hidden and its counts filled in now, even if it is not shown this time;
  // ShowSyncPop itself does not write the counts.
  initSYNCPOPMc();
  if (SYNC_POP) {
    rt::DisplayObject* pop = SYNC_POP.get();
    setText(pop, "lvl_count", g.CloudLevelCount);
    setText(pop, "lvl_count_local", local);
    setText(pop, "coin_count", g.CloudCoinCount);
    setText(pop, "coin_count_local", g.TotalHintCount);
    setText(pop, "Gem_count", g.CloudGemCount);
    setText(pop, "Gem_count_local", g.TotalGemCount);
    setText(pop, "hint_count", g.CloudHintCount);
    setText(pop, "hint_count_local", g.NewTotalHintCount);
    setText(pop, "skip_count", g.CloudSkipCount);
    setText(pop, "skip_count_local", g.NewTotalSkipCount);
    setText(pop, "key_count", g.CloudKeyCount);
    setText(pop, "key_count_local", g.NewTotalKeyCount);
  }
  if (g.LoadAndSave) {
    // The decision is made, so the flag is released before acting; the time limit's timer then
    // finds it false and does nothing.
    g.LoadAndSave = false;
    if (notAhead) {
      UpdateSavedGames();
    } else if (ahead) {
      CheckTimeToSaveEnd();
      // The number is the frame at which ShowSyncPop stops the cloud_alert clip: 2 when an
      // automatic save found the cloud ahead, 1 when the player asked to load.
      if (menuScreenWithoutLevel()) ShowSyncPop(2);
    } else {
      rt::log::warn("cloud: the cloud copy's level count is not a number; nothing is done");
    }
  } else {
    CheckTimeToSaveEnd();
    if (menuScreenWithoutLevel()) ShowSyncPop(1);
  }
  g.isAutoCheck = false;
}

void CloudSavePart::takeCloudCopy(const std::string& text) {
  GameShell& g = shell();
  // A fresh check of the same text: the record does not share the copy's
  // objects with sharedobj4.
  record::CheckedCopy fresh = record::checkCopy(text);
  // Checked before replaceRecordBy, so a rejected copy leaves the local record and its set-aside
  // copy as they were.
  if (!isWholeRecord(fresh.keys, "cloud check")) return;
  if (!replaceRecordBy(*fresh.keys)) return;
  g.retriveDatas1();
  g.MainStorage();
}

bool CloudSavePart::replaceRecordBy(const rt::Object& copyKeys) {
  GameShell& g = shell();
  // The record is dereferenced for the overlay below, so an unset one first becomes an empty
  // holder.
  if (!g.sharedobj3) g.sharedobj3 = record::freshHolder();
  std::string message;
  // This must come before the overlay, since it is the way back to the local progress. If it
  // fails, the copy is refused rather than taken without a way back.
  if (!record::keepBeforeCopy(*Environment::current().storage, g.sharedobj3, &message)) {
    rt::log::warn("cloud: the local record could not be kept aside (" + message +
                  "); the cloud copy is not taken");
    return false;
  }
  // Builds the merged record from both sides: with local keys A and B and copy keys B and C, the
  // result has A from the local record and B and C from the copy.
  g.sharedobj3 = record::overlaid(*g.sharedobj3, copyKeys);
  return true;
}

// True on one of three menu labels while MC1 is absent or has no children. A child in MC1 counts
// as a running level, which the choice pop-up must not cover.
bool CloudSavePart::menuScreenWithoutLevel() {
  GameShell& g = shell();
  const std::string label = g.currentLabel();
  if (label != "Title" && label != "selectionLevel" && label != "chapterselects") return false;
  auto layer = rt::pathAs<rt::Container>(&g, "MC1");
  return !layer || layer->numChildren() == 0;
}

void CloudSavePart::UpdateSavedGames() {
  GameShell& g = shell();
  // Started before the record is tested, so each way out must end it: the early return below does
  // so itself, the upload's success, error and conflict handlers do it otherwise.
  CheckTimeToSave();
  std::string text = recordText(g.sharedobj3);
  if (!savedGame || text.empty()) {
    rt::log::warn("cloud: nothing to upload (no saved game or no record)");
    g.LoadAndSave = false;
    CheckTimeToSaveEnd();
    return;
  }
  savedGame->setDescription(kSavedGameDescription);
  savedGame->setData(std::move(text));
  listenToGames();
  games().saveSavedGame(savedGame);
}

void CloudSavePart::savedGamesSaveSuccessHandler(const plat::SavedGameRef&) {
  shell().LoadAndSave = false;
  CheckTimeToSaveEnd();
}

void CloudSavePart::savedGamesSaveErrorHandler(const std::string& error) {
  GameShell& g = shell();
  rt::log::debug("cloud: the upload failed: " + error);
  g.isAutoCheck = false;
  g.LoadAndSave = false;
  CheckTimeToSaveEnd();
}

void CloudSavePart::conflictHandler(const plat::SavedGameConflict& conflict) {
  GameShell& g = shell();
  // The server side of a conflict may be null; version 0 is logged then. The conflict is not
  // resolved here, so the newer cloud copy stays.
  rt::log::warn("cloud: the upload met a newer cloud copy (version " +
                std::to_string(conflict.server ? conflict.server->version() : 0) +
                ") saved elsewhere; it was not replaced");
  g.LoadAndSave = false;
  CheckTimeToSaveEnd();
}

// The toast is shown only to a signed-in player, but the timer that hides it is started in either
// case.
void CloudSavePart::CheckTimeToSave() {
  if (games().isSignedIn()) ShowSaveMc();
  CheckSaveDelay();
}

void CloudSavePart::CheckTimeToSaveEnd() {
  if (games().isSignedIn()) SaveMcComplete();
  // Without this, SaveDriveDelay would still fire later and cut into the toast of a following
  // save. SaveDrive is 0 when no timer is held.
  loop().clearTimeout(SaveDrive);
  SaveDrive = 0;
}

// ---- the player's load and the pop-ups ----

void CloudSavePart::CheckSnapShots(rt::Event&) {
  GameShell& g = shell();
  g.ClickSound();
  // Lifts the block that ShowSyncPop sets, so that a load asked for by the player can show the
  // choice again.
  g.sync_var = false;
  plat::GameServices& s = games();
  if (!s.isSupported()) return;
  if (s.isSignedIn()) {
    // With both flags false, decide takes its last branch and offers the choice. Clearing
    // LoadAndSave also disarms the time limit of an automatic save still under way.
    g.isAutoCheck = false;
    g.LoadAndSave = false;
    LoadSavedGames();
    ShowRetrievePop();
    return;
  }
  if (auto login = rt::pathOf(&g, "loginpopup")) {
    login->setVisible(true);
    for (std::string_view clip : {"txt1", "txt2", "txt4", "loginBtn1.txt.txt3"}) showLanguage(g, login.get(), clip);
  }
}

void CloudSavePart::ShowRetrievePop() {
  GameShell& g = shell();
  // A timer left from an earlier call would close the new pop-up early: shown at 0 s and again at
  // 15 s, it would vanish at 20 s instead of 35 s.
  loop().clearTimeout(RetDrive);
  RetDrive = 0;
  auto pop = rt::pathOf(&g, "RT_POP");
  if (!pop) return;
  rt::hide(rt::pathOf(pop.get(), "btnClose"));
  showLanguage(g, pop.get(), "txt1");
  showLanguage(g, pop.get(), "txt2");
  pop->setVisible(true);
  rt::show(rt::pathOf(pop.get(), "txt1"), true);
  rt::hide(rt::pathOf(pop.get(), "txt2"));
  if (auto pros = rt::pathAs<rt::MovieClip>(pop.get(), "pros")) pros->gotoAndPlay(2);
  RetDrive = loop().setTimeout(g.owner(loop()), kRetrievePopMs, [this] { RetDriveDelay(); });
}

void CloudSavePart::RetDriveDelay() {
  RetDrive = 0;
  rt::hide(rt::pathOf(&shell(), "RT_POP"));
}

// The counterpart of ShowRetrievePop on the same clip and the same timer: it shows txt2 and the
// close button instead of txt1, halts the progress clip, and stays 60 s instead of 20 s.
void CloudSavePart::ShowRetrievePopErr() {
  GameShell& g = shell();
  loop().clearTimeout(RetDrive);
  RetDrive = 0;
  auto pop = rt::pathOf(&g, "RT_POP");
  if (!pop) return;
  rt::show(rt::pathOf(pop.get(), "btnClose"), true);
  showLanguage(g, pop.get(), "txt1");
  showLanguage(g, pop.get(), "txt2");
  pop->setVisible(true);
  rt::hide(rt::pathOf(pop.get(), "txt1"));
  rt::show(rt::pathOf(pop.get(), "txt2"), true);
  if (auto pros = rt::pathAs<rt::MovieClip>(pop.get(), "pros")) pros->stop();
  RetDrive = loop().setTimeout(g.owner(loop()), kRetrievePopErrMs, [this] { RetDriveDelay(); });
}

// Builds the pop-up once and reuses it. When the holder or the class is missing SYNC_POP stays
// unset, so callers test it afterwards, and the next call tries again.
void CloudSavePart::initSYNCPOPMc() {
  if (SYNC_POP) return;
  GameShell& g = shell();
  auto holder = rt::pathAs<rt::Container>(&g, "SYNC_POPv");
  if (!holder) {
    rt::log::warn("cloud: the holder SYNC_POPv is missing, no choice pop-up");
    return;
  }
  auto pop = std::dynamic_pointer_cast<rt::MovieClip>(g.getClass("SYNCPOPMc"));
  if (!pop) {
    rt::log::warn("cloud: the class SYNCPOPMc cannot be made, no choice pop-up");
    return;
  }
  SYNC_POP = pop;
  pop->setName("SYNC_POP");
  holder->addChild(pop);
  pop->setVisible(false);
  rt::stopAt(rt::pathOf(pop.get(), "cloud_alert"), 1);
}

void CloudSavePart::ShowSyncPop(int frame) {
  GameShell& g = shell();
  initSYNCPOPMc();
  if (!SYNC_POP) return;
  // sync_var keeps the choice from being offered again until CheckSnapShots clears it. The screen
  // is tested here as well, since this method can be called without the test that decide makes.
  if (g.sync_var || !menuScreenWithoutLevel()) {
    rt::log::debug("cloud: the choice pop-up is not shown here or now");
    return;
  }
  g.sync_var = true;
  rt::DisplayObject* pop = SYNC_POP.get();
  rt::hide(rt::pathOf(pop, "alert"));
  // RT_POP is hidden further down, so its closing timer has nothing left to do.
  loop().clearTimeout(RetDrive);
  RetDrive = 0;
  SYNC_POP->setVisible(true);
  for (std::string_view label : kSyncLabels) showLanguage(g, pop, label);
  for (std::string_view clip : {"LoadcloudSave", "LoadlocalSave", "cloud_alert.txt2", "alert.sure_txt.txt2",
                                "alert.txt1", "alert.yes.txt1", "alert.no.txt1"})
    showLanguage(g, pop, clip);
  rt::stopAt(rt::pathOf(pop, "cloud_alert"), frame);
  rt::hide(rt::pathOf(&g, "RT_POP"));
  wireChoice(true);
}

// Adds or removes the click handlers from one table, so both directions cover the same buttons.
// Removal relies on g.handler giving, for the same method, a handler that the button recognises. A
// button missing from the clip is skipped.
void CloudSavePart::wireChoice(bool on) {
  GameShell& g = shell();
  if (!SYNC_POP) return;
  struct Wire {
    const char* path;
    void (CloudSavePart::*op)(rt::Event&);
  };
  static constexpr Wire wires[] = {{"LoadcloudSave", &CloudSavePart::loadMyProgressFromCloud},
                                   {"LoadlocalSave", &CloudSavePart::loadMyProgressFromLocal},
                                   {"alert.yes", &CloudSavePart::proceed},
                                   {"alert.no", &CloudSavePart::abort}};
  for (const Wire& w : wires) {
    auto button = rt::pathOf(SYNC_POP.get(), w.path);
    if (!button) continue;
    if (on) button->addEventListener(rt::events::click, g.handler(w.op));
    else button->removeEventListener(rt::events::click, g.handler(w.op));
  }
}

void CloudSavePart::RestoreSuccess() {
  CheckTimeToSaveEnd();
  // The notice slides in and, once in, out again (as RS_POPComplete does).
  shell().ShowNotiPop();
}

void CloudSavePart::RS_POPComplete() { NotiComplete(); }

void CloudSavePart::DeleteSavedGames(rt::Event&) {
  if (!savedGame) return;
  listenToGames();
  games().deleteSavedGame(savedGame->name());
}

// The outcome of a deletion changes no state here; the two handlers exist so that both events have
// a receiver.
void CloudSavePart::savedGamesDeleteSuccessHandler(const std::string&) {}
void CloudSavePart::savedGamesDeleteErrorHandler(const std::string&) {}

// ---- the choice ----

void CloudSavePart::showAlert(int choice) {
  GameShell& g = shell();
  g.ClickSound();
  if (!SYNC_POP) return;
  rt::DisplayObject* pop = SYNC_POP.get();
  rt::show(rt::pathOf(pop, "alert"), true);
  g.CloudOrLocal = static_cast<std::uint32_t>(choice);
  rt::stopAt(rt::pathOf(pop, "alert.sure_txt"), choice);
  for (std::string_view clip : {"alert.sure_txt.txt2", "alert.txt1", "alert.yes.txt1", "alert.no.txt1"})
    showLanguage(g, pop, clip);
}

void CloudSavePart::loadMyProgressFromLocal(rt::Event&) { showAlert(1); }
void CloudSavePart::loadMyProgressFromCloud(rt::Event&) { showAlert(2); }

void CloudSavePart::proceed(rt::Event&) {
  GameShell& g = shell();
  if (SYNC_POP) {
    rt::hide(rt::pathOf(SYNC_POP.get(), "alert"));
    SYNC_POP->setVisible(false);
  }
  if (g.CloudOrLocal == 2) {
    // The order of the operands matters: sharedobj4 may be null, and isWholeRecord returns false
    // for null before the dereference. If either step fails, the record stays local and no success
    // notice appears.
    if (isWholeRecord(sharedobj4, "cloud choice") && replaceRecordBy(*sharedobj4)) {
      g.retriveDatas1();
      g.isLoading = false;
      g.MainStorage();
      RestoreSuccess();
    }
  } else if (g.CloudOrLocal == 1) {
    // Keeping the local record means uploading it, even over a cloud copy with more levels.
    UpdateSavedGames();
  }
  // Reset after use, so that a further proceed without a new choice does nothing.
  g.CloudOrLocal = 0;
  wireChoice(false);
}

// Closes just the confirmation. The pop-up and its click handlers stay, so the player can still
// pick either copy.
void CloudSavePart::abort(rt::Event&) {
  shell().CloudOrLocal = 0;
  if (SYNC_POP) rt::hide(rt::pathOf(SYNC_POP.get(), "alert"));
}

// ---- the notices ----

void CloudSavePart::NotiComplete() {
  auto notice = rt::pathOf(&shell(), "RS_POP");
  if (!notice) return;
  rt::TweenVars vars;
  vars.y = -120;
  // The tween takes seconds: 1800 ms becomes a 1.8 s wait, then the 0.5 s slide, so the notice is
  // gone about 2.3 s after this call.
  vars.delay = kNoticeStayMs / 1000.0;
  Environment::current().tweens->to(notice, kSlideSeconds, vars);
}

void CloudSavePart::ShowSaveMc() {
  auto toast = rt::pathOf(&shell(), "saveMc");
  if (!toast) return;
  toast->setVisible(true);
  rt::TweenVars vars;
  vars.x = 40;
  // The toast's inner animation starts only once the slide has ended.
  vars.onComplete = [this] { SaveMcShown(); };
  Environment::current().tweens->to(toast, kSlideSeconds, vars);
}

void CloudSavePart::SaveMcShown() {
  if (auto anim = rt::pathAs<rt::MovieClip>(&shell(), "saveMc.mc")) anim->gotoAndPlay(2);
}

void CloudSavePart::SaveMcComplete() {
  auto toast = rt::pathOf(&shell(), "saveMc");
  if (!toast) return;
  rt::stopAt(rt::pathOf(toast.get(), "mc"), 1);
  rt::TweenVars vars;
  vars.x = -100;
  // At rest the toast is hidden as well: x -100 leaves part of it on screen.
  vars.onComplete = [toast] { toast->setVisible(false); };
  Environment::current().tweens->to(toast, kSlideSeconds, vars);
}

void CloudSavePart::CheckSaveDelay() {
  GameShell& g = shell();
  // The last resort for the toast: if no answer to the upload ends it through CheckTimeToSaveEnd,
  // it is hidden after 9000 ms.
  SaveDrive = loop().setTimeout(g.owner(loop()), kSaveToastLimitMs, [this] { SaveDriveDelay(); });
}

void CloudSavePart::SaveDriveDelay() {
  GameShell& g = shell();
  SaveDrive = 0;
  auto toast = rt::pathOf(&g, "saveMc");
  if (toast) {
    rt::stopAt(rt::pathOf(toast.get(), "mc"), 1);
    // Running slides must be stopped before the position is set; otherwise a tween still in
    // progress would move the toast away from -100 again. Unlike SaveMcComplete, this puts it at
    // rest at once.
    Environment::current().tweens->killTweensOf(toast.get());
    toast->setX(-100);
    toast->setVisible(false);
  }
}

void CloudSavePart::ProsDelay() {
  GameShell& g = shell();
  ProsDrive = loop().setTimeout(g.owner(loop()), kProsDelayMs, [this] { ProsDriveDelay(); });
}

void CloudSavePart::ProsDriveDelay() {
  // The timer has fired, so its handle is dropped before anything else, even when the clip is
  // missing.
  ProsDrive = 0;
  auto pros = rt::pathOf(&shell(), "pros");
  if (!pros) return;
  pros->setVisible(false);
  rt::stopAt(rt::pathOf(pros.get(), "mc"), 1);
}

}  // namespace shell

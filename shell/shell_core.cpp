#include "shell/shell_core.h"

#include <cstdio>
#include <exception>

#include "platform/lifecycle/lifecycle.h"
#include "platform/services/settings.h"
#include "platform/storage/storage.h"
#include "runtime/display/event.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "shell/transient_fields.h"

namespace shell {

namespace {

void logLine(const std::string& line) { std::fprintf(stderr, "duskhollow: %s\n", line.c_str()); }

void registerCoreFields() {
  using P = ShellCorePart;
  static const TransientField rows[] = {
      transientField("Lead_ID", &P::Lead_ID),
      transientField("offcount", &P::offcount),
      transientField("srcUrl", &P::srcUrl),
      transientField("new_srcUrl", &P::new_srcUrl),
      transientField("path", &P::localStorePath),
      transientField("f", &P::f),
      transientField("old_f", &P::old_f),
      transientField("descriptor", &P::descriptor),
      transientField("ns", &P::ns),
      transientField("CurrentVer", &P::CurrentVer),
      transientField("ver_bit", &P::ver_bit),
      transientField("MyAirID", &P::MyAirID),
      transientField("architecture", &P::architecture),
      transientField("UrlSGet1", &P::UrlSGet1),
      transientField("reward_called", &P::reward_called),
      transientField("isMiniGameSelect", &P::isMiniGameSelect),
      transientField("ResetClicked", &P::ResetClicked),
      transientField("sync_var", &P::sync_var),
      transientField("videoB", &P::videoB),
      transientField("videoB1", &P::videoB1),
      transientField("Platform", &P::Platform),
      transientField("isVersionNumber", &P::isVersionNumber),
      transientField("ZoomSpeed", &P::ZoomSpeed),
      transientField("isTaskCompletedshow", &P::isTaskCompletedshow),
      transientField("starCount", &P::starCount),
      transientField("timeValue", &P::timeValue),
      transientField("minigamepausevar", &P::minigamepausevar),
      transientField("_isTaskCompletionStage", &P::_isTaskCompletionStage),
      transientField("RI_TimerAd", &P::RI_TimerAd),
      transientField("isXmlComplete", &P::isXmlComplete),
      transientField("rewardcheck", &P::rewardcheck),
      transientField("languagesheetlevelno", &P::languagesheetlevelno),
      transientField("walkNO", &P::walkNO),
      transientField("WalkThrough_url_no", &P::WalkThrough_url_no),
      transientField("gameno", &P::gameno),
      transientField("DummyURL", &P::DummyURL),
      transientField("totalLevels", &P::totalLevels),
      transientField("pageNumber", &P::pageNumber),
      transientField("pageNumberc1", &P::pageNumberc1),
      transientField("pageNumberc2", &P::pageNumberc2),
      transientField("pageNumberc3", &P::pageNumberc3),
      transientField("pageNumberc4", &P::pageNumberc4),
      transientField("pageNumberc5", &P::pageNumberc5),
      transientField("numInterstitialAdsInterval", &P::numInterstitialAdsInterval),
      transientField("iscoinvalueupdat", &P::iscoinvalueupdat),
      transientField("StoreAdkeyClick", &P::StoreAdkeyClick),
      transientField("adloading", &P::adloading),
      transientField("Addon_ADSVIP", &P::Addon_ADSVIP),
      transientField("riadshow", &P::riadshow),
      transientField("rewardcurrentday", &P::rewardcurrentday),
      transientField("rewardcurrentmonth", &P::rewardcurrentmonth),
      transientField("rewardcurrentyear", &P::rewardcurrentyear),
      transientField("rewardcoins", &P::rewardcoins),
      transientField("selectedState", &P::selectedState),
      transientField("LevelID", &P::LevelID),
      transientField("newminigamerewardcount", &P::newminigamerewardcount),
      transientField("newadrewardpopupcount", &P::newadrewardpopupcount),
      transientField("numLastAdsSeenTime", &P::numLastAdsSeenTime),
      transientField("earncoinvalue", &P::earncoinvalue),
      transientField("REQUIRED_HINT_PUZZLE_COINS", &P::REQUIRED_HINT_PUZZLE_COINS),
      transientField("REQUIRED_NEWHINT_PUZZLE_COINS1", &P::REQUIRED_NEWHINT_PUZZLE_COINS1),
      transientField("REQUIRED_NEWVIDEO_COINS", &P::REQUIRED_NEWVIDEO_COINS),
      transientField("REQUIRED_SKIP_PUZZLE_COINS", &P::REQUIRED_SKIP_PUZZLE_COINS),
      transientField("REQUIRED_WALKTHROUGH_COINS", &P::REQUIRED_WALKTHROUGH_COINS),
      transientField("REQUIRED_VIDEO_PUZZLE_COINS", &P::REQUIRED_VIDEO_PUZZLE_COINS),
      transientField("REQUIRED_SPECIAL_OBJECT_COINS", &P::REQUIRED_SPECIAL_OBJECT_COINS),
      transientField("REQUIRED_OPEN_LEVEL_KEYS", &P::REQUIRED_OPEN_LEVEL_KEYS),
      transientField("SKIP_PUZZLE_EARN_COINS", &P::SKIP_PUZZLE_EARN_COINS),
      transientField("deactivate_promo", &P::deactivate_promo),
      transientField("congrate_promo", &P::congrate_promo),
      transientField("Exit_promo", &P::Exit_promo),
      transientField("pause_promo", &P::pause_promo),
      transientField("isFullXmlComplete", &P::isFullXmlComplete),
      transientField("vippurchase", &P::vippurchase),
      transientField("newgameswf", &P::newgameswf),
      transientField("ChangeIdNewgame", &P::ChangeIdNewgame),
      transientField("newGamelaunch", &P::newGamelaunch),
      transientField("newGamelaunchLink", &P::newGamelaunchLink),
      transientField("PromoAirIDFullProm", &P::PromoAirIDFullProm),
      transientField("PromoURLFull", &P::PromoURLFull),
      transientField("ChangeIDFull", &P::ChangeIDFull),
      transientField("newvar", &P::newvar),
      transientField("newgameavailable", &P::newgameavailable),
      transientField("newgamelink", &P::newgamelink),
      transientField("NewgamePath", &P::NewgamePath),
      transientField("NewgamePath1", &P::NewgamePath1),
      transientField("PromoFilePathFull", &P::PromoFilePathFull),
      transientField("spintimeshowww", &P::spintimeshowww),
      transientField("daycount", &P::daycount),
      transientField("onedaytime", &P::onedaytime),
      transientField("alertmsg", &P::startupLog),
      TransientField{"sharedobj3", [](const GameShell& s) { return fields_detail::asValue(s.sharedobj3); }},
      TransientField{"sharedobj", [](const GameShell& s) { return fields_detail::asValue(s.sharedobj); }},
  };
  registerTransientFields(rows);
}

}  // namespace

ShellCorePart::ShellCorePart() { registerCoreFields(); }
ShellCorePart::~ShellCorePart() = default;

void ShellCorePart::MainStorage() {
  GameShell& s = shell();
  if (!s.sharedobj3) return;
  s.sharedobj3->set("tcoin", rt::Value(s.totalCoins));
  plat::Storage* storage = Environment::current().storage;
  if (!storage) return;
  std::string message;
  // The player never hears of a failed save; the next write stores the state.
  if (!record::write(*storage, s.sharedobj3, &message)) logLine("the save record was not written: " + message);
}

bool ShellCorePart::storeKey(std::string_view name) {
  GameShell& s = shell();
  if (!s.sharedobj3) return false;
  if (const SavedKey* row = findSavedKey(name)) {
    if (!row->ref) return false;
    s.sharedobj3->set(row->key, fieldValue(row->ref(s)));
    return true;
  }
  if (auto member = findFamilyMember(name)) {
    FieldRef ref = member->family->fieldOf(s, member->n, member->k);
    const std::string key = member->family->keyOf(member->n, member->k);
    if (std::holds_alternative<std::monostate>(ref)) {
      const rt::Value* open = s.members().find(key);
      if (!open) return false;
      s.sharedobj3->set(key, *open);
    } else {
      s.sharedobj3->set(key, fieldValue(ref));
    }
    return true;
  }
  return false;
}

void ShellCorePart::retriveDatas1() {
  GameShell& s = shell();
  if (!s.sharedobj3) return;
  record::RestoreContext context;
  context.frame = s.currentFrame();
  context.openMembers = &s.members();
  record::restore(s, *s.sharedobj3, context);
  try {
    s.updateCoins();
  } catch (const std::exception& e) {
    logLine(std::string("updateCoins failed after the restore: ") + e.what());
  }
}

void ShellCorePart::readSaveRecord() {
  GameShell& s = shell();
  plat::Storage* storage = Environment::current().storage;
  if (!storage) return;
  record::ReadResult read = record::read(*storage);
  switch (read.outcome) {
    case record::ReadOutcome::Missing:
    case record::ReadOutcome::Empty: return;
    case record::ReadOutcome::Unreadable:
    case record::ReadOutcome::Undecodable:
      logLine("the save record " + std::string(record::kFileName) + " was not read (" + read.message +
              "); the game starts from the defaults");
      return;
    case record::ReadOutcome::Decoded: break;
  }
  s.sharedobj3 = read.record;
  const rt::Value* tcoin = s.sharedobj3->find("tcoin");
  if (tcoin && !tcoin->isUndefined()) {
    try {
      retriveDatas1();
    } catch (const std::exception& e) {
      logLine(std::string("the restore of the save record stopped: ") + e.what());
    }
  } else {
    // Not a record this game wrote whole: keep it, add tcoin, restore next time.
    MainStorage();
  }
}

void ShellCorePart::notifycD(const std::string& text) {
  startupLog += text;
  startupLog += "\n";
  if (auto field = shell().child<rt::TextField>("alertmsg")) field->appendText(text + "\n");
}

void ShellCorePart::frame1Values() {
  const Environment& env = Environment::current();
  offcount = 1;
  if (env.settings) {
    srcUrl = env.settings->primaryAssetBase();
    new_srcUrl = env.settings->fallbackAssetBase();
  }
  if (env.storage) {
    localStorePath = env.storage->directory() + "/Local Store";
    old_f = env.storage->pathOf(record::kFileName).value_or(record::kFileName);
  }
}

void ShellCorePart::declarationScript() {
  GameShell& s = shell();
  const Environment& env = Environment::current();
  declarationDefaults();
  readSaveRecord();
  try {
    s.readBandFiles();
  } catch (const std::exception& e) {
    logLine(std::string("the band files were not read: ") + e.what());
  }
  s.GameEnterOnce = true;
  s.sharedobj3->set("GameEnterOnce", rt::Value(true));
  MainStorage();
  if (auto askpanel = s.getChildByName("askpanel")) askpanel->setVisible(false);
  videoB1 = false;
  // Quality code 1 is medium; 2 and 3 are applied only when the player
  // changes the setting, so at start-up they leave the runtime's quality.
  if (s.quality == 1) {
    if (plat::Lifecycle* life = Environment::current().lifecycle) life->setQuality(plat::Quality::Medium);
  }
  s.levelVersionCheckFun();
  s.stop();
  const auto labels = s.labels();
  std::string next = "3";
  for (const rt::FrameLabel& l : labels)
    if (l.frame == 3) next = l.name;
  notifycD(next);
  if (env.loop) {
    env.loop->setTimeout(s.owner(*env.loop), kDeclarationStepMs, [this] { shell().gotoAndStop(3); });
  }
}

}  // namespace shell

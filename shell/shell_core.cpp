#include "shell/shell_core.h"

#include <exception>

#include "platform/lifecycle/lifecycle.h"
#include "platform/services/settings.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/save_notice.h"
#include "shell/save_record.h"
#include "shell/transient_fields.h"

namespace shell {

#define DH_PART_CLASS ShellCorePart
#define DH_PART_TABLE "shell/shell_core_fields.def"
#include "shell/part_fields.inc"

ShellCorePart::ShellCorePart() = default;
ShellCorePart::~ShellCorePart() = default;

void ShellCorePart::MainStorage() {
  GameShell& s = shell();
  if (!s.sharedobj3 || savingStopped_) return;
  s.sharedobj3->set("tcoin", rt::Value(s.totalCoins));
  std::string message;
  if (!record::write(*Environment::current().storage, s.sharedobj3, &message)) {
    // The record stays in memory as it is and goes whole at the next save
    // point that can write it.
    rt::log::warn("the save record was not written: " + message);
    recordUnsaved_ = true;
    saveFailed();
    return;
  }
  recordUnsaved_ = false;
  if (!retryingBands_) {
    retryingBands_ = true;
    s.retryUnsavedBands();
    retryingBands_ = false;
  }
}

void ShellCorePart::saveFailed() {
  if (saveFailureTold_) return;
  saveFailureTold_ = true;
  showSaveFailureNotice(shell(), shell().strlanguageno);
}

void ShellCorePart::stopSaving(const std::string& file, const std::string& reason) {
  savingStopped_ = true;
  rt::log::error("nothing is saved in this run: " + file + " could not be read (" + reason + ")");
}

void ShellCorePart::AdArea() {}
void ShellCorePart::NoAdArea() {}

void ShellCorePart::keepRow(std::size_t row) {
  GameShell& s = shell();
  const SavedKey& key = savedKeys().at(row);
  if (s.sharedobj3 && key.ref) s.sharedobj3->set(key.key, fieldValue(key.ref(s)));
}

bool ShellCorePart::keep(saved::Family family, int n, int k) {
  GameShell& s = shell();
  const SavedFamily& f = savedFamilies().at(static_cast<std::size_t>(family));
  if (!s.sharedobj3 || n < f.first || n > f.last) return false;
  if (f.twoLevel && (k < f.kFirst || k > f.kLast)) return false;
  const std::string key = f.keyOf(n, k);
  FieldRef ref = f.fieldOf(s, n, k);
  if (std::holds_alternative<std::monostate>(ref)) {
    const rt::Value* open = s.members().find(key);
    if (!open) return false;
    s.sharedobj3->set(key, *open);
  } else {
    s.sharedobj3->set(key, fieldValue(ref));
  }
  return true;
}

void ShellCorePart::keepCompletionMap() {
  GameShell& s = shell();
  const SavedKey& key = savedKeys().at(static_cast<std::size_t>(saved::Key::completed));
  if (!s.sharedobj) s.sharedobj = record::freshHolder();
  if (!s.sharedobj->get("data").isObject()) s.sharedobj->set("data", rt::Value(rt::makeObject()));
  if (s.sharedobj3) s.sharedobj3->set(key.key, s.sharedobj->get("data"));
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
    rt::log::warn(std::string("updateCoins failed after the restore: ") + e.what());
  }
}

void ShellCorePart::readSaveRecord() {
  GameShell& s = shell();
  plat::Storage& storage = *Environment::current().storage;
  record::ReadResult read = record::read(storage);
  switch (read.outcome) {
    case record::ReadOutcome::Missing:
    case record::ReadOutcome::Empty: return;
    case record::ReadOutcome::Unreadable:
      if (!read.notAFile) {
        // The record may be whole and only out of reach (a permission, an
        // I/O error): nothing may be written over it, nor may the game run
        // on without it. The start-up stops on its error screen.
        stopSaving(record::kFileName, read.message);
        s.startupFailed(record::kFileName, read.message);
        return;
      }
      [[fallthrough]];  // a folder or a FIFO in its place holds no record
    case record::ReadOutcome::Undecodable:
      // The end of the declaration frame writes a fresh record over this
      // name: the old file is kept aside first.
      record::setAside(storage, read);
      return;
    case record::ReadOutcome::Decoded: break;
  }
  s.sharedobj3 = read.record;
  const rt::Value* tcoin = s.sharedobj3->find("tcoin");
  if (tcoin && !tcoin->isUndefined()) {
    try {
      retriveDatas1();
    } catch (const std::exception& e) {
      rt::log::warn(std::string("the restore of the save record stopped: ") + e.what());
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
  srcUrl = env.settings->primaryAssetBase();
  new_srcUrl = env.settings->fallbackAssetBase();
  shell().localStorePath = env.storage->directory() + "/Local Store";
  old_f = env.storage->pathOf(record::kFileName).value_or(record::kFileName);
}

void ShellCorePart::declarationScript() {
  GameShell& s = shell();
  const Environment& env = Environment::current();
  declarationDefaults();
  s.push_null();
  readSaveRecord();
  // A record that could not be read stops the walk here: no band file is
  // created, nothing is written, the error screen stays.
  if (savingStopped_) return;
  try {
    s.readBandFiles();
  } catch (const std::exception& e) {
    rt::log::warn(std::string("the band files were not read: ") + e.what());
  }
  s.GameEnterOnce = true;
  keep<saved::Key::GameEnterOnce>();
  MainStorage();
  rt::hide(s.getChildByName("askpanel"));
  videoB1 = false;
  // Quality code 1 is medium; 2 and 3 are applied only when the player
  // changes the setting, so at start-up they leave the runtime's quality.
  if (s.quality == 1) env.lifecycle->setQuality(plat::Quality::Medium);
  s.levelVersionCheckFun();
  s.stop();
  const auto labels = s.labels();
  std::string next = "3";
  for (const rt::FrameLabel& l : labels)
    if (l.frame == 3) next = l.name;
  notifycD(next);
  env.loop->setTimeout(s.owner(*env.loop), kDeclarationStepMs, [this] { shell().gotoAndStop(3); });
}

}  // namespace shell

// The shell core's part of the hub: the constants, its transient fields
// (shell/shell_core_fields.def), the save record's write (MainStorage) and
// restore (retriveDatas1), and the frame scripts of the start-up frames 1
// and 2. The saved fields themselves are SavedFields (shell/saved_fields.def).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value/value.h"
#include "shell/part.h"
#include "shell/saved_keys.h"

namespace shell {

class ShellCorePart : public ShellPart<ShellCorePart> {
 public:
  static constexpr const char* kPartName = "shell::ShellCorePart";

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
#define DH_PART_TABLE "shell/shell_core_fields.def"
#include "shell/part_members.inc"

  // ---- operations ----
  // Sets key tcoin to totalCoins and writes the whole record over
  // "duskhollow.conf" (atomically), then every band file whose last write
  // failed. A failure is logged, leaves the record in memory as it is (the
  // next save point writes it whole) and tells the player once per run
  // (saveFailed). Nothing is written once saving has stopped.
  void MainStorage();
  // Whether the record in memory is newer than its file (its last write failed).
  bool recordUnsaved() const { return recordUnsaved_; }
  // A save point could not write its file: the first time in a run, the
  // notice that progress cannot be saved slides in, in the current language.
  void saveFailed();
  // Whether the player has been told that progress cannot be saved.
  bool saveFailureTold() const { return saveFailureTold_; }
  // No file is written for the rest of the run: the record could not be read,
  // and a write would put defaults over progress that may still be there.
  void stopSaving(const std::string& file, const std::string& reason);
  bool savingStopped() const { return savingStopped_; }
  // The advert banner hooks of the screen changes; they do nothing.
  void AdArea();
  void NoAdArea();
  // Hooks around the level's screens and the reward pop-up; they do nothing.
  void outerfalse() {}
  void outertrue() {}
  // Sets the record's key K to the value of the field it mirrors (a list or
  // object field and its key then name the same list). The file is written
  // by the next MainStorage. tcoin is MainStorage's alone, so it cannot be
  // kept here, nor a key without a field.
  template <saved::Key K>
  void keep() {
    static_assert(K != saved::Key::totalCoins, "tcoin is written by MainStorage alone");
    static_assert(saved::hasField(K), "this key mirrors no field");
    keepRow(static_cast<std::size_t>(K));
  }
  // The same for member n (and k) of a numbered family: its field, or above
  // the declared fields its open member. False, and nothing written, for a
  // number outside the family or an open member that does not exist.
  bool keep(saved::Family family, int n, int k = 0);
  // The record's `completed` := the completion map (sharedobj.data), the
  // same object: its later changes go with every later write.
  void keepCompletionMap();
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

  void keepRow(std::size_t row);

  bool recordUnsaved_ = false;
  bool saveFailureTold_ = false;
  bool savingStopped_ = false;
  bool retryingBands_ = false;
  void readApplicationDescriptor();
  void makeTimers();
};

}  // namespace shell

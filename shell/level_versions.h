// Level versions: stored level movies that the version file marks as outdated
// are deleted, and so are the stored movies of levels completed earlier.
//
// The version file "duskhollowLevelVersionCheck.xml" on the primary asset base
// holds one child L<n> per level (1 to 95) whose text is the level's current
// movie version. A stored movie of level n is outdated when the recorded
// version L<n> (the hub's field, levels 1 to 50, or its open member above) is
// lower than the file's. Movies of levels up to offcount are packaged and are
// never deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/http/loader.h"
#include "runtime/value/xml.h"
#include "shell/part.h"

namespace shell {

class LevelVersionsPart : public shell::ShellPart<LevelVersionsPart> {
 public:
  // The version file's name below the primary asset base.
  static constexpr const char* kVersionFileName = "duskhollowLevelVersionCheck.xml";
  // Levels the version file and the sweep cover.
  static constexpr int kFirstLevel = 1;
  static constexpr int kLastLevel = 95;
  // The longest the version fetch may take in all. It is small, and a server
  // that sends a byte now and then would otherwise keep it in flight for ever
  // (the low-speed rule lets that through); past it the fetch fails like any
  // network failure.
  static constexpr long kVersionFetchTimeoutMs = 30000;
  // The most the version file may hold (95 short entries are a few KB); a
  // larger answer fails like any network failure.
  static constexpr std::uint64_t kVersionFileMaxBytes = 256 * 1024;

  static constexpr const char* kPartName = "shell::LevelVersionsPart";

#define DH_PART_TABLE "shell/level_versions_fields.def"
#include "shell/part_members.inc"

  // Starts the GET of srcUrl + the version file's name as text, in the
  // background: LevelUpdatecheck runs when it completes, ErrorInLevelCkeck
  // when it fails (an unreachable server, an error status, no whole answer
  // within versionFetchTimeoutMs). Once the hub is
  // gone the handlers do nothing. Without a loop or a loader in the
  // environment nothing starts.
  void levelVersionCheckFun();
  // Completion of the version fetch: keeps the parsed file in
  // LevelVersionCheck and runs the sweep. A body that is not XML leaves
  // LevelVersionCheck as it was and so deletes nothing new.
  void LevelUpdatecheck(const plat::LoadedData& data);
  // Failure of the version fetch: when the current level ssst is above
  // offcount, points strUrl at that level's stored movie. Deletes nothing.
  void ErrorInLevelCkeck(const std::string& message);

  // The outdated-movie sweep over levels 1 to 95 (at the version file's
  // arrival and on each visit of the title screen): DeleteFile for every level
  // whose recorded version is lower than the file's. Recorded versions are
  // not changed.
  void sweepOutdatedLevelMovies();

  // Deletes the stored movie of level n when n is above offcount (and not 0)
  // and the movie exists. A deletion that fails is ignored.
  void DeleteFile(std::int32_t n);
  // Completion clean-up: for every level 1 to 95, ascending, that
  // DeleteCheckArray holds and that is not `level`: DeleteFile, removes the
  // element at that position of download_completedArr when the list is that
  // long, and sets the record's key download_completedArr to the list.
  void DeleteFileCheck(std::int32_t level);

  // The version file's version of level n: nullopt when the file has no child
  // L<n>; 0 when its text is empty; NaN (never newer) when the text is not a
  // plain version number, decimal digits with perhaps a fraction ("Infinity",
  // "0x10", "1e400" and " 2 " are none), which is logged.
  std::optional<double> fileLevelVersion(std::int32_t n) const;
  // The recorded version of level n: L<n> for 1 to 50, the open member L<n>
  // above; nullopt when there is none (or it is undefined or null).
  std::optional<double> recordedLevelVersion(std::int32_t n) const;
  // Whether the sweep deletes the stored movie of level n (offcount and the
  // presence of the file aside).
  bool levelOutdated(std::int32_t n) const;

  // The name in application storage under which the stored movie of level n
  // is kept ("DE_7.movie"); the level road writes downloads under it.
  static std::string storedLevelMovieName(std::int32_t n);

  // The time limit of the next version fetch.
  long versionFetchTimeoutMs = kVersionFetchTimeoutMs;

 private:
  // Lives as long as the part: a fetch that completes after the hub is gone
  // (its owner in the loop may outlive it) finds it expired and does nothing.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace shell

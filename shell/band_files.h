// The level-state band files: ten LevelProgressBand objects, each holding the
// LevelProgress of up to ten levels under the members Game<n>, each written
// whole as one AMF3 value to a file of its own in application storage.
//
// The band objects themselves are saved fields (Object1to10 ... Object91to95,
// shell/saved_fields.def): the save record carries copies of some of them.
// This part reads the files at start-up, writes a band when the level
// container hands over the running level's state, and places the band of an
// unlocked, unfinished level into the save record.
//
// Files are written with the storage's atomic replace, so a band file is
// always the old band or the new one, whole. A band file that cannot be
// decoded is renamed aside ("<file>.corrupt", then ".corrupt-2", ...) before
// an empty file takes its place, so the other levels' states in it survive
// for inspection. A band that cannot be written (a full disk) stays in memory,
// marked unsaved, and is written again at every later save point until it is
// written; the shell core tells the player once per run.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/value/value.h"
#include "shell/part.h"

namespace shell {

class BandFilesPart : public shell::ShellPart<BandFilesPart> {
 public:
  static constexpr const char* kPartName = "shell::BandFilesPart";

  // One LevelProgressBand: the levels it covers, the name of its band field
  // (also its save record key) and its file.
  struct Band {
    int first;
    int last;
    std::string_view field;     // "Object1to10"
    std::string_view fileName;  // "File1to10.conf"
  };
  static constexpr std::size_t kBandCount = 10;
  static const std::array<Band, kBandCount>& bands();
  // The index of the band that holds level n, or kBandCount outside 1..95.
  static std::size_t bandIndexOf(int level);
  // The suffix of a band file that was set aside because it could not be read.
  static constexpr std::string_view kSetAsideSuffix = ".corrupt";

#define DH_PART_TABLE "shell/band_files_fields.def"
#include "shell/part_members.inc"

  // Start-up ("declaration", right after the save record restore): every band
  // becomes a new empty object, then takes the content of its file; a missing
  // file is created empty, a zero-byte file is an empty band, a file that
  // does not decode to an object is set aside and replaced by an empty file.
  void readBandFiles();

  // Stores the running level's state: the band writer of level ssst, then
  // WriteGameData. Without a state nothing happens.
  void storeData1(const rt::ObjectRef& state = nullptr);

  // The band writers: with a state, Game<ssst> of the shell and of the band
  // become that state; in every case the whole band is written to its file.
  void Object1to10_storeData1(const rt::ObjectRef& state = nullptr);
  void Object11to20_storeData11(const rt::ObjectRef& state = nullptr);
  void Object21to30_storeData21(const rt::ObjectRef& state = nullptr);
  void Object31to40_storeData31(const rt::ObjectRef& state = nullptr);
  void Object41to50_storeData41(const rt::ObjectRef& state = nullptr);
  void Object51to60_storeData51(const rt::ObjectRef& state = nullptr);
  void Object61to70_storeData61(const rt::ObjectRef& state = nullptr);
  void Object71to80_storeData71(const rt::ObjectRef& state = nullptr);
  void Object81to90_storeData81(const rt::ObjectRef& state = nullptr);
  void Object91to95_storeData91(const rt::ObjectRef& state = nullptr);

  // Puts the band of ssst into the save record (shared, not copied) when the
  // shell stands on frame 10 or later, ssst is not 0, ssst is in
  // LevelOpenedArr or RarrWaitingRemove, and the completion map has no member
  // Game<ssst>. The record file is written by the next MainStorage.
  void WriteGameData();

  // The band object of a band (its saved field); made an empty object when unset.
  rt::ObjectRef& bandObject(std::size_t index);
  // Writes every band whose last write failed (a full disk), in band order,
  // stopping at the first that fails again. Every save point runs it: the
  // record's write and each band's.
  void retryUnsavedBands();
  // Whether a band's state is newer than its file.
  bool bandUnsaved(std::size_t index) const { return unsaved_.test(index); }

 private:
  void writeBand(std::size_t index, const rt::ObjectRef& state);
  // Writes the band to its file; false (the band marked unsaved) when it fails.
  bool writeBandFile(std::size_t index);
  std::string& fileField(std::size_t index);

  std::bitset<kBandCount> unsaved_;  // bands whose last write failed
};

}  // namespace shell

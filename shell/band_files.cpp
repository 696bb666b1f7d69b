/*
 * Keeps the saved state of levels 1 to 95 in ten objects, one per band of levels, each with its
 * own AMF3 file. readBandFiles fills the objects from storage; the store operations put one
 * level's state into its band object and then write that whole band out. Bands whose storage write
 * failed stay marked in unsaved_ and are tried again after a later write succeeds. One index
 * selects a band's row in bands(), its object and its file name.
 */
#include "shell/band_files.h"

#include <string>

#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/value/amf3.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/transient_fields.h"

namespace shell {

namespace {

// Pointers to members let one index reach a band's separately named fields: the object in
// SavedFields, the file name in this part.
struct BandSlots {
  rt::ObjectRef SavedFields::*object;
  std::string BandFilesPart::*file;
};

// The order must match bands(): index 2 is 21 to 30 in both. Otherwise one band's file would be
// loaded into another band's object.
const std::array<BandSlots, BandFilesPart::kBandCount> kSlots = {{
    {&SavedFields::Object1to10, &BandFilesPart::File1to10},
    {&SavedFields::Object11to20, &BandFilesPart::File11to20},
    {&SavedFields::Object21to30, &BandFilesPart::File21to30},
    {&SavedFields::Object31to40, &BandFilesPart::File31to40},
    {&SavedFields::Object41to50, &BandFilesPart::File41to50},
    {&SavedFields::Object51to60, &BandFilesPart::File51to60},
    {&SavedFields::Object61to70, &BandFilesPart::File61to70},
    {&SavedFields::Object71to80, &BandFilesPart::File71to80},
    {&SavedFields::Object81to90, &BandFilesPart::File81to90},
    {&SavedFields::Object91to95, &BandFilesPart::File91to95},
}};

void logBand(std::string_view file, const std::string& what) {
  rt::log::warn("band file " + std::string(file) + ": " + what);
}

std::string gameKey(int level) { return "Game" + std::to_string(level); }

// Moves an unreadable band file out of the way under a name no earlier
// set-aside file holds; true when it is gone from its place.
bool setAside(plat::Storage& storage, std::string_view name) {
  plat::AsideResult r = storage.setAside(name, BandFilesPart::kSetAsideSuffix);
  if (r.ok()) {
    logBand(name, "could not be read; kept as " + r.keptAs);
    return true;
  }
  if (r.code == plat::StorageCode::Exists) {
    logBand(name, "could not be read; too many set-aside copies to keep another");
  } else {
    logBand(name, "could not be read nor set aside: " + r.message);
  }
  return false;
}

}  // namespace

#define DH_PART_CLASS BandFilesPart
#define DH_PART_TABLE "shell/band_files_fields.def"
#include "shell/part_fields.inc"

const std::array<BandFilesPart::Band, BandFilesPart::kBandCount>& BandFilesPart::bands() {
  static const std::array<Band, kBandCount> table = {{
      {1, 10, "Object1to10", "File1to10.conf"},
      {11, 20, "Object11to20", "File11to20.conf"},
      {21, 30, "Object21to30", "File21to30.conf"},
      {31, 40, "Object31to40", "File31to40.conf"},
      {41, 50, "Object41to50", "File41to50.conf"},
      {51, 60, "Object51to60", "File51to60.conf"},
      {61, 70, "Object61to70", "File61to70.conf"},
      {71, 80, "Object71to80", "File71to80.conf"},
      {81, 90, "Object81to90", "File81to90.conf"},
      {91, 95, "Object91to95", "File91to95.conf"},
  }};
  return table;
}

// Limits are inclusive: level 10 gives 0 and 11 gives 1. A level in no band, such as 0 or 96,
// gives kBandCount, which callers must test for before using the result as an index.
std::size_t BandFilesPart::bandIndexOf(int level) {
  const auto& table = bands();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (level >= table[i].first && level <= table[i].last) return i;
  }
  return kBandCount;
}

// Returns the live slot and fills it with an empty object first if it is null, so callers can use
// it unchecked. An index past the end makes at() throw.
rt::ObjectRef& BandFilesPart::bandObject(std::size_t index) {
  SavedFields& fields = shell();
  rt::ObjectRef& band = fields.*(kSlots.at(index).object);
  if (!band) band = rt::makeObject();
  return band;
}

std::string& BandFilesPart::fileField(std::size_t index) { return this->*(kSlots.at(index).file); }

void BandFilesPart::readBandFiles() {
  plat::Storage* storage = Environment::current().storage;
  const auto& table = bands();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Band& band = table[i];
    SavedFields& fields = shell();
    // Starting from an empty object means a missing, empty or unreadable file leaves an empty
    // band, not one from an earlier read.
    fields.*(kSlots[i].object) = rt::makeObject();
    fileField(i) = std::string(band.fileName);
    if (!storage->exists(band.fileName)) {
      plat::CreateResult created = storage->createIfMissing(band.fileName);
      if (!created.ok()) logBand(band.fileName, "could not be created: " + created.message);
      continue;
    }
    plat::ReadResult read = storage->read(band.fileName);
    if (read.ok() && read.bytes.empty()) continue;  // a band file as created: an empty band
    std::string problem;
    if (read.ok()) {
      rt::amf3::DecodeResult decoded = rt::amf3::decode(read.bytes, /*allowTrailing=*/true);
      if (decoded.ok && decoded.value.isObject()) {
        fields.*(kSlots[i].object) = decoded.value.object();
        continue;
      }
      problem = decoded.ok ? std::string("holds a ") + decoded.value.typeName() + ", not a band" : decoded.error;
    } else {
      problem = read.message;
    }
    logBand(band.fileName, problem);
    // A new file is created only once the unreadable one has been moved away, so its contents are
    // not replaced here.
    if (setAside(*storage, band.fileName)) {
      plat::CreateResult created = storage->createIfMissing(band.fileName);
      if (!created.ok()) logBand(band.fileName, "could not be created: " + created.message);
    }
  }
}

// The key comes from ssst, not from index, so index must be the band of the current level. With
// ssst 23 the state goes under "Game23" in the shell's members and in band 2. A null state stores
// nothing, but the band is still written as it stands.
void BandFilesPart::writeBand(std::size_t index, const rt::ObjectRef& state) {
  GameShell& gs = shell();
  rt::ObjectRef& band = bandObject(index);
  if (state) {
    std::string key = gameKey(gs.ssst);
    gs.members().set(key, rt::Value(state));
    band->set(key, rt::Value(state));
  }
  if (writeBandFile(index)) {
    // Space came back: what earlier save points could not write goes now.
    retryUnsavedBands();
    if (gs.recordUnsaved()) gs.MainStorage();
  }
}

// Writes all of the band's levels, not just the current one. When saving is stopped or encoding
// fails, unsaved_ is left as it was; only a failed storage write marks the band for a retry and
// reports to the shell.
bool BandFilesPart::writeBandFile(std::size_t index) {
  GameShell& gs = shell();
  if (gs.savingStopped()) return false;
  const Band& row = bands()[index];
  if (fileField(index).empty()) fileField(index) = std::string(row.fileName);
  plat::Storage* storage = Environment::current().storage;
  rt::Bytes bytes;
  try {
    bytes = rt::amf3::encode(rt::Value(bandObject(index)));
  } catch (const rt::amf3::EncodeError& e) {
    logBand(row.fileName, std::string("not written: ") + e.what());
    return false;
  }
  plat::StorageResult written = storage->write(fileField(index), bytes);
  if (!written.ok()) {
    // The band stays in memory and is written at the next save point.
    logBand(row.fileName, "not written: " + written.message);
    unsaved_.set(index);
    gs.saveFailed();
    return false;
  }
  unsaved_.reset(index);
  return true;
}

// Stops at the first band that fails again, leaving the remaining bits set for the next attempt.
// It goes through writeBandFile because writeBand would call back into this function.
void BandFilesPart::retryUnsavedBands() {
  for (std::size_t i = 0; i < kBandCount; ++i)
    if (unsaved_.test(i) && !writeBandFile(i)) return;
}

// WriteGameData comes last so that the band object already holds the new state. It also runs when
// the level has no band or the file could not be written.
void BandFilesPart::storeData1(const rt::ObjectRef& state) {
  if (!state) return;
  std::size_t index = bandIndexOf(shell().ssst);
  if (index < kBandCount) {
    writeBand(index, state);
  } else {
    rt::log::warn("storeData1: level " + std::to_string(shell().ssst) + " has no band; its state is not stored");
  }
  WriteGameData();
}

// Each of these fixes the index by its band, 3 for levels 31 to 40. Unlike storeData1 they neither
// look up the level's band nor call WriteGameData.
void BandFilesPart::Object1to10_storeData1(const rt::ObjectRef& state) { writeBand(0, state); }
void BandFilesPart::Object11to20_storeData11(const rt::ObjectRef& state) { writeBand(1, state); }
void BandFilesPart::Object21to30_storeData21(const rt::ObjectRef& state) { writeBand(2, state); }
void BandFilesPart::Object31to40_storeData31(const rt::ObjectRef& state) { writeBand(3, state); }
void BandFilesPart::Object41to50_storeData41(const rt::ObjectRef& state) { writeBand(4, state); }
void BandFilesPart::Object51to60_storeData51(const rt::ObjectRef& state) { writeBand(5, state); }
void BandFilesPart::Object61to70_storeData61(const rt::ObjectRef& state) { writeBand(6, state); }
void BandFilesPart::Object71to80_storeData71(const rt::ObjectRef& state) { writeBand(7, state); }
void BandFilesPart::Object81to90_storeData81(const rt::ObjectRef& state) { writeBand(8, state); }
void BandFilesPart::Object91to95_storeData91(const rt::ObjectRef& state) { writeBand(9, state); }

// Puts the current level's whole band object into sharedobj3, so level 23 sets "Object21to30".
// This happens only if the level is in LevelOpenedArr or RarrWaitingRemove and the "data" object
// of sharedobj has no entry for it yet.
void BandFilesPart::WriteGameData() {
  GameShell& gs = shell();
  if (gs.currentFrame() < 10) return;
  const int level = gs.ssst;
  if (level == 0) return;
  const rt::Value levelValue(static_cast<std::int32_t>(level));
  const bool opened = (gs.LevelOpenedArr && gs.LevelOpenedArr->contains(levelValue)) ||
                      (gs.RarrWaitingRemove && gs.RarrWaitingRemove->contains(levelValue));
  if (!opened) return;
  if (gs.sharedobj) {
    rt::ObjectRef completion = gs.sharedobj->getObject("data");
    if (completion && completion->has(gameKey(level))) return;
  }
  std::size_t index = bandIndexOf(level);
  if (index >= kBandCount || !gs.sharedobj3) return;
  gs.sharedobj3->set(bands()[index].field, rt::Value(bandObject(index)));
}

}  // namespace shell

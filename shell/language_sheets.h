// Language sheets: each level's text table, read from the packaged data.
//
// A level's sheet is the CSV file "Duskhollow_Language - Level_<n>.csv" in
// the data folder's "sheets" folder: a key column and one column per language
// (column 1 English ... column 26 Hindi, the order of the language ids). A
// request loads it asynchronously; on arrival its rows go into `csvData`, key
// to row, where the level container reads the text of a key in the current
// language's column. `csvData` is never emptied: the rows of every sheet
// loaded since start-up stay, and a row whose key comes again replaces the
// earlier one. The raw text of each arrived sheet is also kept in the local
// store "gameData" under `level_<n>`.
//
// Each request carries its own level number, so when two requests are in
// flight each sheet is filed under the level it was asked for, whatever was
// requested after it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/value/value.h"
#include "shell/part.h"

namespace plat {
class LocalStore;
}  // namespace plat

namespace shell {

// The file of level n's sheet, relative to the data folder.
std::string languageSheetPath(std::int32_t level);
// The key of level n's raw sheet text in the local store "gameData".
std::string languageStoreKey(std::int32_t level);

class LanguageSheetsPart : public shell::ShellPart<LanguageSheetsPart> {
 public:
  // The name of the local store that keeps the raw sheets.
  static constexpr std::string_view kStoreName = "gameData";
  // The file on the primary asset base that gives the current version of
  // the sheets of levels 1-50.
  static constexpr std::string_view kVersionFile = "duskhollowlanguageVersionCheck.xml";
  // The most a sheet (92 KB for level 1) and the version file may hold; a
  // larger one fails to load like a missing one.
  static constexpr std::uint64_t kSheetMaxBytes = 4 * 1024 * 1024;
  static constexpr std::uint64_t kVersionFileMaxBytes = 256 * 1024;
  // Levels whose sheets carry a recorded version (`P<n>`).
  static constexpr std::int32_t kVersionedLevels = 50;

  static constexpr const char* kPartName = "shell::LanguageSheetsPart";

  LanguageSheetsPart();
  ~LanguageSheetsPart();
  LanguageSheetsPart(const LanguageSheetsPart&) = delete;
  LanguageSheetsPart& operator=(const LanguageSheetsPart&) = delete;

#define DH_PART_TABLE "shell/language_sheets_fields.def"
#include "shell/part_members.inc"

  // ---- operations ----
  // The start-up's reset of the sheet state: empty `Langdata` and `csvData`,
  // `idToSearch` "", `currentLoadedLevel` -1, an empty `LanguageVersionCheck`,
  // and "gameData" opened as `localData` from the environment's storage.
  void resetLanguageSheetState();

  // Requests level n's sheet and returns at once; the sheet is parsed when it
  // arrives. A sheet that cannot be loaded changes nothing.
  void loadCSV(std::int32_t n);
  // Arrival of level n's sheet text: parse it, keep the raw text in
  // "gameData" under `level_<n>` and flush, and record the sheet's version
  // when the version file gives a higher one than recorded.
  void onCSVLoad(std::int32_t level, const std::string& text);
  // Fills `Langdata` with the text's rows, then `parseCSV`.
  void parseAndStoreCSV(std::string_view text);
  // Stores every row in `csvData` under its first cell; `idsname` becomes the
  // last row's key.
  void parseCSV(std::string_view text);
  // The cells of one row (the first for `Langdata`, the second for
  // `csvData`; the same rules).
  rt::ListRef extractValues(std::string_view row) const;
  rt::ListRef extractColumns(std::string_view row) const;

  // Requests the language version file from the primary asset base.
  void LanguageVersionCheckFun();
  // Arrival of the version file: keep it and drop the stored sheets whose
  // recorded version is lower than the file's.
  void languageUpdatecheck(const std::string& text);
  // A load error of the version file: nothing changes.
  void ErrorInLanguageCkeck(const std::string& message);

 private:
  // Records the version file's version of level n's sheet in `P<n>` and its
  // record key when it is higher than the recorded one.
  void recordSheetVersion(std::int32_t level);
  void flushStore();
};

}  // namespace shell

// Language sheets: loading from the data folder, parsing into csvData, the
// raw copies in "gameData", the version records, and the shipped sheets.
#include "shell/language_sheets.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/http/loader.h"
#include "platform/storage/local_store.h"
#include "platform/storage/storage.h"
#include "runtime/display/stage.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/amf3.h"
#include "shell/csv.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A shell on a fresh data folder and storage folder, with the loop, loader
// and storage installed as the environment.
class LanguageSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dh_sheets_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root / "data" / "sheets");
    fs::create_directories(root / "storage");
    loader = std::make_unique<plat::Loader>(loop, http, plat::LoaderPaths{root / "data", root / "storage"});
    storage = std::make_unique<plat::Storage>((root / "storage").string());
    stage = std::make_shared<rt::Stage>(loop);
    Environment env;
    env.loop = &loop;
    env.stage = stage.get();
    env.loader = loader.get();
    env.storage = storage.get();
    environment.emplace(env);
    shell = std::make_shared<GameShell>();
    shell->resetLanguageSheetState();
    ASSERT_NE(shell->localData, nullptr);
  }

  void TearDown() override {
    shell.reset();
    environment.reset();
    stage.reset();
    loader.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  static void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  void writeSheet(int level, const std::string& text) { writeFile(root / "data" / languageSheetPath(level), text); }

  // Local loads finish on later turns of the loop.
  void settle() {
    for (int i = 0; i < 5; ++i) loop.runDue();
  }

  // The cells stored under a key, or nothing when the key is absent.
  std::optional<std::vector<std::string>> row(const std::string& key) const {
    const rt::ListRef cells = shell->csvData->getList(key);
    if (!cells) return std::nullopt;
    std::vector<std::string> out;
    for (const rt::Value& v : *cells) out.push_back(v.toString());
    return out;
  }

  // The "gameData" file as another run would read it.
  rt::ObjectRef storeOnDisk() const {
    const plat::ReadResult file = storage->read(std::string(LanguageSheetsPart::kStoreName) + ".store");
    if (!file.ok()) return nullptr;
    const rt::amf3::DecodeResult decoded = rt::amf3::decode(file.bytes);
    return decoded.ok ? decoded.value.object() : nullptr;
  }

  fs::path root;
  rt::EventLoop loop{rt::ClockMode::Virtual};
  plat::HttpClient http{loop};
  std::unique_ptr<plat::Loader> loader;
  std::unique_ptr<plat::Storage> storage;
  std::optional<Environment::Scope> environment;
  std::shared_ptr<rt::Stage> stage;
  std::shared_ptr<GameShell> shell;
};

using Cells = std::vector<std::string>;

TEST_F(LanguageSheets, TwoSheetsInFlightAreEachFiledUnderTheirOwnLevel) {
  const std::string two = ",ENGLISH\nL2_task_1,Find the lantern\n";
  const std::string three = ",ENGLISH\r\nL3_task_1,Open the gate\r\n";
  writeSheet(2, two);
  writeSheet(3, three);

  shell->loadCSV(2);
  shell->loadCSV(3);
  // Nothing arrives inside the request.
  EXPECT_EQ(shell->currentLoadedLevel, 3);
  EXPECT_FALSE(row("L2_task_1"));
  EXPECT_EQ(loader->inFlight(), 2u);

  settle();
  EXPECT_EQ(loader->inFlight(), 0u);
  EXPECT_EQ(row("L2_task_1"), (Cells{"L2_task_1", "Find the lantern"}));
  EXPECT_EQ(row("L3_task_1"), (Cells{"L3_task_1", "Open the gate\r"}));
  const rt::ObjectRef data = shell->localData->data();
  EXPECT_EQ(data->getText(languageStoreKey(2)), two);
  EXPECT_EQ(data->getText(languageStoreKey(3)), three);
  EXPECT_EQ(shell->currentLoadedLevel, 3);
}

TEST_F(LanguageSheets, RowsOfEarlierSheetsStayAndALaterRowReplaces) {
  writeSheet(2, ",ENGLISH,ARABIC\nL2_task_1,Lantern,a\nshared,from two,b\nshared ,blank key,c\n");
  writeSheet(3, "Not available here,ENGLISH\nshared,from three\nL3_task_1,Gate,x\nL3_task_1,Gate again");
  shell->loadCSV(2);
  settle();
  const rt::ListRef firstShared = shell->csvData->getList("shared");
  EXPECT_EQ(shell->idsname, "");  // the empty row after the last line feed
  shell->loadCSV(3);
  settle();

  EXPECT_EQ(row("L2_task_1"), (Cells{"L2_task_1", "Lantern", "a"}));
  EXPECT_EQ(row("shared"), (Cells{"shared", "from three"}));
  EXPECT_NE(shell->csvData->getList("shared"), firstShared);
  // Keys are compared exactly.
  EXPECT_EQ(row("shared "), (Cells{"shared ", "blank key", "c"}));
  // The same key twice in one sheet: the later row.
  EXPECT_EQ(row("L3_task_1"), (Cells{"L3_task_1", "Gate again"}));
  // Sheet 2's empty last line replaced sheet 2's header; sheet 3 has neither.
  EXPECT_EQ(row(""), (Cells{""}));
  EXPECT_EQ(row("Not available here"), (Cells{"Not available here", "ENGLISH"}));
  EXPECT_EQ(shell->idsname, "L3_task_1");
  // Every row of both sheets, in file order.
  ASSERT_EQ(shell->Langdata->size(), 9u);
  EXPECT_TRUE(shell->Langdata->at(4).deepEquals(rt::Value(rt::makeList({rt::Value("")}))));
  EXPECT_EQ(shell->Langdata->at(8).list()->at(1).toString(), "Gate again");
}

TEST_F(LanguageSheets, TheStoreHoldsTheRawTextOnDisk) {
  const std::string first = ",ENGLISH\n\"L4_task_1\",\"Climb, then look\"\r\n";
  const std::string second = ",ENGLISH\nL4_task_1,Climb\n";
  writeSheet(4, "\xEF\xBB\xBF" + first);
  shell->loadCSV(4);
  settle();
  rt::ObjectRef onDisk = storeOnDisk();
  ASSERT_NE(onDisk, nullptr);
  // The text as loaded: quotes and line ends kept, the byte-order mark gone.
  EXPECT_EQ(onDisk->getText(languageStoreKey(4)), first);
  EXPECT_EQ(row("L4_task_1"), (Cells{"L4_task_1", "Climb, then look\r"}));

  writeSheet(4, second);
  shell->loadCSV(4);
  settle();
  onDisk = storeOnDisk();
  ASSERT_NE(onDisk, nullptr);
  EXPECT_EQ(onDisk->getText(languageStoreKey(4)), second);
  EXPECT_EQ(onDisk->keys(), std::vector<std::string>{languageStoreKey(4)});
}

TEST_F(LanguageSheets, AMissingSheetChangesNothing) {
  writeSheet(2, ",ENGLISH\nL2_task_1,Lantern\n");
  shell->loadCSV(2);
  settle();
  const std::string fileBefore = slurp(root / "storage" / "gameData.store");
  const std::size_t rowsBefore = shell->csvData->size();

  for (const int level : {7, 0, -3, 96}) {
    SCOPED_TRACE(level);
    shell->loadCSV(level);
    settle();
    EXPECT_EQ(loader->inFlight(), 0u);
    EXPECT_EQ(shell->currentLoadedLevel, level);
    EXPECT_EQ(shell->csvData->size(), rowsBefore);
    EXPECT_EQ(row("L2_task_1"), (Cells{"L2_task_1", "Lantern"}));
    EXPECT_FALSE(shell->localData->data()->has(languageStoreKey(level)));
    EXPECT_EQ(slurp(root / "storage" / "gameData.store"), fileBefore);
  }
  // The next sheet that exists loads as usual.
  writeSheet(5, ",ENGLISH\nL5_task_1,Dig\n");
  shell->loadCSV(5);
  settle();
  EXPECT_EQ(row("L5_task_1"), (Cells{"L5_task_1", "Dig"}));
}

TEST_F(LanguageSheets, AShellGoneBeforeItsSheetArrivesIsNotCalled) {
  writeSheet(2, ",ENGLISH\nL2_task_1,Lantern\n");
  shell->loadCSV(2);
  shell.reset();
  settle();
  EXPECT_EQ(loader->inFlight(), 0u);
}

TEST_F(LanguageSheets, WithoutAStoreTheSheetIsStillParsed) {
  shell->localData.reset();
  writeSheet(2, ",ENGLISH\nL2_task_1,Lantern\n");
  shell->loadCSV(2);
  settle();
  EXPECT_EQ(row("L2_task_1"), (Cells{"L2_task_1", "Lantern"}));
}

TEST_F(LanguageSheets, AStoreThatCannotBeWrittenStillLetsTheSheetIn) {
  // A folder where the store's file should be: every flush fails.
  fs::create_directory(root / "storage" / "gameData.store");
  writeSheet(2, ",ENGLISH\nL2_task_1,Lantern\n");
  shell->loadCSV(2);
  settle();
  EXPECT_EQ(row("L2_task_1"), (Cells{"L2_task_1", "Lantern"}));
  EXPECT_TRUE(fs::is_directory(root / "storage" / "gameData.store"));
}

// The version file names the current version of each sheet; stored copies
// of older versions are dropped, and an arriving sheet records the version.
TEST_F(LanguageSheets, TheVersionFileDropsOutdatedCopiesAndArrivalsRecordTheirVersion) {
  shell->sharedobj3 = rt::makeObject();
  const rt::ObjectRef data = shell->localData->data();
  for (const int level : {2, 3, 4, 60}) data->set(languageStoreKey(level), rt::Value("old"));
  shell->members().set("P2", rt::Value(std::int32_t{2}));  // behind the file: dropped
  shell->members().set("P3", rt::Value(std::int32_t{5}));  // ahead of it: kept
  // P4 unrecorded: up to date, kept; level 60 has no version at all.

  // The asset base is the data folder here (an empty srcUrl names it).
  shell->srcUrl.clear();
  const fs::path versionFile = root / "data" / std::string(LanguageSheetsPart::kVersionFile);
  writeFile(versionFile, "<root><P2>3</P2><P3>4</P3><P4>9</P4><P60>9</P60></root>");
  shell->LanguageVersionCheckFun();
  settle();
  EXPECT_FALSE(data->has(languageStoreKey(2)));
  for (const int level : {3, 4, 60}) EXPECT_TRUE(data->has(languageStoreKey(level))) << level;
  const rt::ObjectRef onDisk = storeOnDisk();
  ASSERT_NE(onDisk, nullptr);
  EXPECT_FALSE(onDisk->has(languageStoreKey(2)));
  const rt::ObjectRef loaded = shell->LanguageVersionCheck;
  EXPECT_EQ(loaded->getText("P2"), "3");

  // A file that is not XML, or none at all, keeps the document that was loaded.
  writeFile(versionFile, "<root><P2>");
  shell->LanguageVersionCheckFun();
  settle();
  EXPECT_EQ(shell->LanguageVersionCheck, loaded);
  fs::remove(versionFile);
  shell->LanguageVersionCheckFun();
  settle();
  EXPECT_EQ(shell->LanguageVersionCheck, loaded);

  for (const int level : {2, 3, 4}) writeSheet(level, ",ENGLISH\n");
  for (const int level : {2, 3, 4}) shell->loadCSV(level);
  settle();
  EXPECT_EQ(shell->members().get("P2").toNumber(), 3);
  EXPECT_EQ(shell->sharedobj3->get("P2").toNumber(), 3);
  EXPECT_EQ(shell->members().get("P3").toNumber(), 5);
  EXPECT_FALSE(shell->sharedobj3->has("P3"));
  EXPECT_TRUE(shell->members().get("P4").isMissing());
  EXPECT_FALSE(shell->sharedobj3->has("P4"));
}

// ---- the sheets shipped in the data folder ----

const fs::path kShippedData = DH_SOURCE_DATA_DIR;
constexpr std::size_t kColumns = 27;  // the key and 26 languages

const Cells kHeaders = {"ENGLISH", "ARABIC", "FRENCH", "GERMAN", "GREEK", "ITALIAN", "POLISH",
                        "PORTUGUSE", "RUSSIAN", "TURKISH", "CHINESS SYMPLIFIED", "CHINESS TRADITIONAL",
                        "DANISH", "JAPANESE", "KOREAN", "MALAY", "SPANISH", "SWEDISH", "VIETNAMESE",
                        "DUTCH", "CZECH", "HEBREW", "THAI", "HUNGARIAN", "INDONESIAN", "HINDI"};

std::vector<csv::Row> shippedRows(int level) {
  const std::string text = slurp(kShippedData / languageSheetPath(level));
  return csv::parse(text);
}

TEST(ShippedSheets, EveryLevelHasASheetWithTheLanguageHeader) {
  for (int level = 1; level <= 95; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(fs::is_regular_file(kShippedData / languageSheetPath(level)));
    const std::vector<csv::Row> rows = shippedRows(level);
    ASSERT_GE(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), kColumns);
    EXPECT_EQ(Cells(rows[0].begin() + 1, rows[0].end()), kHeaders);
    // Every data row has a cell for every language; the file ends with a line feed.
    for (std::size_t r = 1; r + 1 < rows.size(); ++r) EXPECT_EQ(rows[r].size(), kColumns) << rows[r][0];
    EXPECT_EQ(rows.back(), Cells{""});
  }
}

TEST(ShippedSheets, LevelOneHasATextInEveryLanguageForEveryKeyItReads) {
  struct Family {
    const char* name;
    std::vector<int> numbers;
  };
  auto range = [](int from, int to) {
    std::vector<int> v;
    for (int k = from; k <= to; ++k) v.push_back(k);
    return v;
  };
  const Family families[] = {
      {"instructiontext", range(1, 2)}, {"task", range(1, 5)},        {"starttext", range(1, 12)},
      {"starttextname", {1, 2, 4}},     {"interacttext", range(1, 25)}, {"object", range(1, 34)},
      {"paid_hint", range(1, 5)},       {"free_hint", range(1, 4)},   {"Dynamictext", range(1, 3)},
  };
  std::map<std::string, Cells> byKey;
  for (const csv::Row& r : shippedRows(1)) byKey[r[0]] = r;
  std::set<std::string> expected;
  for (const Family& f : families) {
    for (const int k : f.numbers) {
      const std::string key = std::string("L1_") + f.name + "_" + std::to_string(k);
      expected.insert(key);
      SCOPED_TRACE(key);
      ASSERT_TRUE(byKey.count(key));
      const Cells& cells = byKey[key];
      ASSERT_EQ(cells.size(), kColumns);
      for (std::size_t c = 1; c < kColumns; ++c) {
        EXPECT_FALSE(cells[c].empty()) << "column " << c;
        EXPECT_EQ(cells[c].find('\r'), std::string::npos) << "column " << c;
      }
    }
  }
  EXPECT_EQ(byKey["L1_task_1"][1], "Place the cake in the fridge");
  EXPECT_EQ(byKey["L1_task_2"][1], "Unlock the door");
  EXPECT_EQ(byKey["L1_task_3"][1], "Decorate the room");
  // Nothing but the header and level 1's keys.
  for (const auto& [key, cells] : byKey) {
    if (!key.empty()) {
      EXPECT_TRUE(expected.count(key)) << key;
    }
  }
}

}  // namespace
}  // namespace shell

// The level-state band files: start-up read, band writers, the record copy.
// The hub here has the main timeline's 19 frames but none of its frame
// scripts, so a test can stand it on any frame.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "platform/storage/storage.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/shape.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/amf3.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "tests/support/inline_hub.h"

namespace fs = std::filesystem;

namespace {

// Nineteen frames are enough for each frame the tests jump to, the highest being 17.
constexpr const char* kHubMovie = R"(duskhollow-movie 1
movie bandhub
root hub
clip hub behaviour BareHub
  frames 19
  label 10 Title
end
end-movie
)";

// In band order, so an index here is also the index for bandObject(). The last band is short and
// ends at level 95.
const std::vector<std::string> kBandFiles = {
    "File1to10.conf",  "File11to20.conf", "File21to30.conf", "File31to40.conf", "File41to50.conf",
    "File51to60.conf", "File61to70.conf", "File71to80.conf", "File81to90.conf", "File91to95.conf"};

rt::ObjectRef progress(std::initializer_list<std::pair<const char*, rt::Value>> members) {
  rt::ObjectRef o = rt::makeObject();
  for (const auto& [k, v] : members) o->set(k, v);
  return o;
}

// Hubs made by one test share that test's storage, so a second newHub() sees the files the first
// one left. This is how the tests play a restart without running the whole game.
class BandFilesTest : public ::testing::Test, public test_support::InlineHub {
 protected:
  BandFilesTest() : InlineHub({.globalDomain = "bands-global", .storage = true}) {}

  // A new hub on the band files' storage, as a new run of the game makes it.
  std::shared_ptr<shell::GameShell> newHub() {
    // Each hub gets a class domain of its own under the shared global one.
    auto hub = loadHub(kHubMovie, rt::ClassDomain::create("hub", global));
    // ASSERT macros work only in functions returning void, hence an EXPECT followed by a null
    // return that callers can check.
    EXPECT_TRUE(hub);
    if (!hub) return nullptr;
    // The fields set from here on stand in for what the game's start-up would fill. ssst is the
    // current level, sharedobj's data holds the completed flags, sharedobj3 receives the bands
    // copied into the record, and the two lists decide whether a level counts as open.
    hub->ssst = 1;
    hub->sharedobj3 = rt::makeObject();
    hub->sharedobj = rt::makeObject();
    hub->sharedobj->set("data", rt::Value(rt::makeObject()));
    hub->LevelOpenedArr = rt::makeList();
    hub->RarrWaitingRemove = rt::makeList();
    return hub;
  }

  std::uint64_t sizeOf(const std::string& name) { return storage->size(name).size; }

  // Reads the stored bytes straight from storage and decodes them, so the checks see what a later
  // run would find and not what the hub has in memory.
  rt::Value decodeFile(const std::string& name) {
    plat::ReadResult r = storage->read(name);
    EXPECT_TRUE(r.ok()) << name << ": " << r.message;
    rt::amf3::DecodeResult d = rt::amf3::decode(r.bytes);
    EXPECT_TRUE(d.ok) << name << ": " << d.error;
    return d.value;
  }

};

TEST_F(BandFilesTest, FirstStartCreatesTenEmptyFilesAndTheNextReadsThemAsEmptyBands) {
  auto hub = newHub();
  ASSERT_TRUE(hub);
  hub->readBandFiles();
  for (const std::string& name : kBandFiles) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(storage->exists(name));
    EXPECT_EQ(sizeOf(name), 0u);
  }
  EXPECT_EQ(hub->File51to60, "File51to60.conf");

  // Second start without play: the empty files are empty bands, nothing is set aside.
  auto next = newHub();
  next->Object1to10 = progress({{"Game3", rt::Value(rt::makeObject())}});  // a record's band copy
  // Silence on stderr is part of the expectation: an empty file is a normal empty band, whereas a
  // file that cannot be decoded is reported there.
  testing::internal::CaptureStderr();
  next->readBandFiles();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The record's copy is discarded for the file's band.
  ASSERT_TRUE(next->Object1to10);
  EXPECT_TRUE(next->Object1to10->empty());
  ASSERT_TRUE(next->Object91to95);
  for (std::size_t i = 0; i < shell::BandFilesPart::kBandCount; ++i) EXPECT_TRUE(next->bandObject(i)->empty()) << i;
  std::vector<std::string> expected = kBandFiles;
  // Band order is not alphabetical: File11to20.conf sorts before File1to10.conf, because the digit
  // 1 comes before the letter t.
  std::sort(expected.begin(), expected.end());
  // Comparing the whole listing also shows that no .corrupt file has appeared.
  EXPECT_EQ(storage->list().names, expected);
}

// The cases are mostly band edges. The expected index is (level - 1) / 10 in whole numbers: level
// 10 gives 0, 11 gives 1, 57 gives 5 and 95 gives 9.
TEST_F(BandFilesTest, StoringALevelRewritesOnlyItsBand) {
  struct Case {
    int level;
    std::size_t band;
  };
  const std::vector<Case> cases = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {41, 4}, {50, 4},
                                   {51, 5}, {57, 5}, {90, 8}, {91, 9}, {95, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Every file goes back to zero bytes first, so a size above zero afterwards can only come from
    // this case's store.
    for (const std::string& name : kBandFiles) ASSERT_TRUE(storage->write(name, rt::Bytes{}).ok());
    auto hub = newHub();
    ASSERT_TRUE(hub);
    hub->readBandFiles();

    hub->ssst = c.level;
    rt::ObjectRef state =
        progress({{"stepA", rt::Value(3)}, {"inventory", rt::Value(rt::makeList({rt::Value("key")}))}});
    hub->storeData1(state);

    const std::string key = "Game" + std::to_string(c.level);
    // The state is reachable in two places, as the hub member Game plus level and inside the band,
    // and both must be the same object as the one passed in.
    EXPECT_EQ(hub->members().get(key).object(), state);
    EXPECT_EQ(hub->bandObject(c.band)->get(key).object(), state);
    for (std::size_t i = 0; i < kBandFiles.size(); ++i) {
      if (i == c.band) continue;
      EXPECT_EQ(sizeOf(kBandFiles[i]), 0u) << kBandFiles[i];
    }
    rt::Value written = decodeFile(kBandFiles[c.band]);
    ASSERT_TRUE(written.isObject());
    // Just this level's key: the hub started from empty files, so nothing from an earlier case may
    // turn up.
    EXPECT_EQ(written.object()->keys(), std::vector<std::string>{key});
    EXPECT_TRUE(written.object()->get(key).deepEquals(rt::Value(state)));
  }
}

// storeData1 keeps a reference to the state instead of a copy, so changes made later in place
// reach the file with the next write of that band, whoever triggers it.
TEST_F(BandFilesTest, TheStoredStateStaysSharedWithTheBand) {
  auto hub = newHub();
  hub->readBandFiles();
  hub->ssst = 23;
  rt::ObjectRef state = progress({{"a", rt::Value(1)}});
  hub->storeData1(state);
  // The container changes its state in place; a later write of the band
  // (here the writer without a state) carries the change.
  state->set("b", rt::Value(2));
  hub->Object21to30_storeData21();
  rt::Value written = decodeFile("File21to30.conf");
  rt::ObjectRef changed = progress({{"a", rt::Value(1)}, {"b", rt::Value(2)}});
  EXPECT_TRUE(written.object()->get("Game23").deepEquals(rt::Value(changed)));
  // Another level of the same band joins it.
  hub->ssst = 27;
  // Levels 23 and 27 share one file, and each write puts out the whole band, so storing Game27
  // must keep Game23.
  hub->storeData1(progress({{"c", rt::Value(true)}}));
  written = decodeFile("File21to30.conf");
  EXPECT_EQ(written.object()->keys(), (std::vector<std::string>{"Game23", "Game27"}));
}

TEST_F(BandFilesTest, StoreWithoutAStateOrOutsideTheLevelsWritesNothing) {
  auto hub = newHub();
  hub->readBandFiles();
  hub->gotoAndStop(10);
  // With frame 10 and 0 in the opened list, level 0 meets the other conditions for a copy into the
  // record. The empty sharedobj3 at the end therefore shows that a level without a band is refused
  // there too.
  hub->LevelOpenedArr->push(rt::Value(0));
  hub->ssst = 5;
  hub->storeData1();
  // Just below the first level, just above the last, and negative. Each must be reported on
  // stderr, and none may touch a file.
  for (int level : {0, 96, -3}) {
    hub->ssst = level;
    testing::internal::CaptureStderr();
    hub->storeData1(progress({{"a", rt::Value(1)}}));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << level;
  }
  for (const std::string& name : kBandFiles) EXPECT_EQ(sizeOf(name), 0u) << name;
  EXPECT_TRUE(hub->sharedobj3->empty());
}

// The copy into the record needs all of these: frame 10 or later, the level in one of the two
// lists, no completed flag, and a level that belongs to a band. Each negative case breaks one of
// them.
TEST_F(BandFilesTest, TheRecordGetsTheBandOnlyOfAnOpenUnfinishedLevelOnTheScreens) {
  enum class Listed { Opened, WaitingRemove, Neither };
  struct Case {
    const char* what;
    int frame;
    int level;
    Listed listed;
    bool completed;
    bool copied;
  };
  const std::vector<Case> cases = {
      {"all four hold", 10, 57, Listed::Opened, false, true},
      {"a later screen", 17, 57, Listed::Opened, false, true},
      {"waiting to be removed", 13, 57, Listed::WaitingRemove, false, true},
      {"a band of levels 1-50", 10, 12, Listed::Opened, false, true},
      {"before the screens", 9, 57, Listed::Opened, false, false},
      {"during the start-up", 2, 57, Listed::Opened, false, false},
      {"neither list", 10, 57, Listed::Neither, false, false},
      {"completed", 10, 57, Listed::Opened, true, false},
      {"level 0", 10, 0, Listed::Opened, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hub = newHub();
    ASSERT_TRUE(hub);
    hub->readBandFiles();
    hub->gotoAndStop(c.frame);
    ASSERT_EQ(hub->currentFrame(), c.frame);
    hub->ssst = c.level;
    // The lists hold numbers as a restored record gives them.
    if (c.listed == Listed::Opened) hub->LevelOpenedArr->push(rt::Value(static_cast<double>(c.level)));
    if (c.listed == Listed::WaitingRemove) hub->RarrWaitingRemove->push(rt::Value(c.level));
    // A neighbouring level is listed in every case, so a list that merely has entries is not
    // enough. In the case with neither list, level 57 faces a list holding only 58 and must not be
    // copied.
    hub->LevelOpenedArr->push(rt::Value(c.level + 1));
    // Completion is recorded under the same key as the state, such as Game57, but in sharedobj's
    // data object.
    if (c.completed) hub->sharedobj->getObject("data")->set("Game" + std::to_string(c.level), rt::Value(true));

    hub->WriteGameData();

    std::size_t band = shell::BandFilesPart::bandIndexOf(c.level);
    if (c.copied) {
      // Guards the index into bands() on the next line.
      ASSERT_LT(band, shell::BandFilesPart::kBandCount);
      std::string key(shell::BandFilesPart::bands()[band].field);
      EXPECT_EQ(hub->sharedobj3->keys(), std::vector<std::string>{key});
      // The band itself, not a copy of it.
      EXPECT_EQ(hub->sharedobj3->get(key).object(), hub->bandObject(band));
    } else {
      EXPECT_TRUE(hub->sharedobj3->empty());
    }
  }
}

// One storeData1 call does both jobs: it writes the band file and, with the conditions met, puts
// the band into the record. Level 64 shows up there under Object61to70.
TEST_F(BandFilesTest, StoreData1PlacesTheBandAfterWritingIt) {
  auto hub = newHub();
  hub->readBandFiles();
  hub->gotoAndStop(10);
  hub->ssst = 64;
  hub->LevelOpenedArr->push(rt::Value(64));
  rt::ObjectRef state = progress({{"x", rt::Value(9)}});
  hub->storeData1(state);
  rt::ObjectRef copy = hub->sharedobj3->getObject("Object61to70");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->get("Game64").object(), state);
  EXPECT_NE(sizeOf("File61to70.conf"), 0u);
}

TEST_F(BandFilesTest, AnUndecodableBandFileIsSetAsideBeforeTheEmptyBandReplacesIt) {
  // Holds Game31 but is written to the 41 to 50 file below: the reader takes a decodable band as
  // it is and does not match its keys against the file's range.
  rt::Bytes goodBand = rt::amf3::encode(rt::Value(progress({{"Game31", rt::Value(progress({{"s", rt::Value(1)}}))}})));
  // The first half of a valid encoding, as an interrupted write could leave it.
  rt::Bytes truncated(goodBand.begin(), goodBand.begin() + static_cast<long>(goodBand.size() / 2));
  struct Case {
    const char* what;
    rt::Bytes bytes;
  };
  // The first two entries fail to decode. The last two decode well but are not objects, so the
  // reader has to check the type of the value as well.
  const std::vector<Case> cases = {
      {"garbage", rt::Bytes{0xff, 0x13, 0x37, 0x00, 0x42}},
      {"a torn band", truncated},
      {"a list, not a band", rt::amf3::encode(rt::Value(rt::makeList({rt::Value(1)})))},
      {"a number, not a band", rt::amf3::encode(rt::Value(7))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's .corrupt file too. If it stayed, the next set-aside copy would
    // get a numbered name and the check on File31to40.conf.corrupt would look at old bytes.
    for (const std::string& name : storage->list().names) storage->remove(name);
    ASSERT_TRUE(storage->write("File31to40.conf", c.bytes).ok());
    ASSERT_TRUE(storage->write("File41to50.conf", goodBand).ok());

    auto hub = newHub();
    testing::internal::CaptureStderr();
    hub->readBandFiles();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("File31to40.conf"), std::string::npos) << log;

    EXPECT_TRUE(hub->Object31to40->empty());
    // The original name is left with an empty file, as on a first start, while the bad bytes move
    // unchanged to the .corrupt name.
    EXPECT_EQ(sizeOf("File31to40.conf"), 0u);
    plat::ReadResult aside = storage->read("File31to40.conf.corrupt");
    ASSERT_TRUE(aside.ok());
    EXPECT_EQ(aside.bytes, c.bytes);
    // A good file beside it is read as it is.
    EXPECT_TRUE(hub->Object41to50->has("Game31"));

    // Storing a level of the band now writes a file of its own; the set-aside
    // copy is kept.
    hub->ssst = 33;
    hub->storeData1(progress({{"n", rt::Value(1)}}));
    EXPECT_EQ(storage->read("File31to40.conf.corrupt").bytes, c.bytes);
  }
}

// The first bad file takes the plain .corrupt name and the next one gets .corrupt-2, so evidence
// of an earlier failure is never overwritten.
TEST_F(BandFilesTest, ASecondUnreadableFileDoesNotReplaceTheFirstSetAside) {
  ASSERT_TRUE(storage->write("File1to10.conf", std::string_view("first")).ok());
  testing::internal::CaptureStderr();
  newHub()->readBandFiles();
  ASSERT_TRUE(storage->write("File1to10.conf", std::string_view("second")).ok());
  newHub()->readBandFiles();
  // Ends the capture and drops the text; the log is not under test here, and a capture must be
  // closed before another can begin.
  testing::internal::GetCapturedStderr();
  plat::ReadResult first = storage->read("File1to10.conf.corrupt");
  plat::ReadResult second = storage->read("File1to10.conf.corrupt-2");
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(std::string(first.bytes.begin(), first.bytes.end()), "first");
  EXPECT_EQ(std::string(second.bytes.begin(), second.bytes.end()), "second");
  EXPECT_EQ(sizeOf("File1to10.conf"), 0u);
}

TEST_F(BandFilesTest, APausedLevelsStateComesBackAfterARestart) {
  auto first = newHub();
  first->readBandFiles();
  first->gotoAndStop(13);
  first->ssst = 10;
  rt::ObjectRef state = progress({{"step1", rt::Value(4)},
                                  {"tasks", rt::Value(rt::makeList({rt::Value(true), rt::Value(false)}))},
                                  {"help", rt::Value(progress({{"shown", rt::Value("12")}}))}});
  first->storeData1(state);
  // The first hub is released before the second is made, so the state can only come back through
  // the file.
  first.reset();

  auto second = newHub();
  second->readBandFiles();
  rt::Value restored = second->Object1to10->get("Game10");
  ASSERT_TRUE(restored.isObject());
  // Compared by content, since decoding builds new objects.
  EXPECT_TRUE(restored.deepEquals(rt::Value(state)));
}

// A failed write must not lose progress: the state stays in the band in memory, the failure is
// logged with the file name, and a later write can try again.
TEST_F(BandFilesTest, AFailedWriteIsLoggedAndTheBandKeepsTheState) {
  auto hub = newHub();
  hub->readBandFiles();

  struct Case {
    const char* what;
    std::function<rt::ObjectRef()> state;
    std::function<void()> breakStorage;
    bool fileKept;  // the old file is still in place
  };
  // The order matters, as both cases use one hub and one file. The state that cannot be serialised
  // comes first, while the file is still intact, because the second case destroys it.
  const std::vector<Case> cases = {
      {"a state that cannot be serialised",
       [] { return progress({{"clip", rt::Value(std::make_shared<rt::Shape>())}}); }, [] {}, true},
      {"a file that cannot be replaced", [] { return progress({{"ok", rt::Value(1)}}); },
       [this] {
         std::string path = *storage->pathOf("File11to20.conf");
         fs::remove(path);
         fs::create_directory(path);
         // The entry inside keeps the directory from being empty, so it can be neither replaced by
         // a file nor removed by a plain delete.
         fs::create_directory(path + "/keep");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakStorage();
    hub->ssst = 15;
    rt::ObjectRef state = c.state();
    testing::internal::CaptureStderr();
    hub->storeData1(state);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("File11to20.conf"), std::string::npos) << log;
    EXPECT_EQ(hub->Object11to20->get("Game15").object(), state);
    if (c.fileKept) {
      EXPECT_TRUE(storage->exists("File11to20.conf"));
      // Still zero bytes, so the failed encoding left no partial output behind.
      EXPECT_EQ(sizeOf("File11to20.conf"), 0u);
    }
    // Takes the state out again; otherwise the Shape from the first case could still be in the
    // band and make the next write fail for the wrong reason.
    hub->Object11to20->remove("Game15");
  }
}

// The whole game: a level's state stored as the pause handler stores it,
// then a new run on the same storage reads it back at its start-up.
TEST(BandFilesRun, AStoredStateSurvivesARestartOfTheGame) {
  // mkdtemp writes the generated name over the X characters, so this must be a writable array and
  // not a pointer to a literal.
  char templ[] = "/tmp/dh-bandrun-XXXXXX";
  ASSERT_NE(::mkdtemp(templ), nullptr);
  const fs::path dir = templ;
  app::Options options;
  options.headless = true;
  options.storage = dir.string();
  // A fixed clock and time zone keep the run independent of the machine it runs on.
  options.nowEpochMs = 1767225600000.0;
  options.timeZone = "UTC";
  {
    // Lives in an inner scope, so the game is shut down before its directory is deleted.
    app::HeadlessDriver driver(options);
    ASSERT_TRUE(nlohmann::json::parse(driver.execute("advance 4200"))["ok"]);
    auto hub = std::dynamic_pointer_cast<shell::GameShell>(driver.application()->mainTimeline()->self());
    ASSERT_TRUE(hub);
    // Shows that the advance above was long enough for start-up to reach the band files; storing a
    // level relies on that.
    for (const std::string& name : kBandFiles) EXPECT_TRUE(driver.application()->storage().exists(name)) << name;

    hub->ssst = 10;
    hub->storeData1(progress({{"step7", rt::Value(2)}, {"items", rt::Value(rt::makeList({rt::Value("rope")}))}}));

    ASSERT_TRUE(nlohmann::json::parse(driver.execute("restart"))["ok"]);
    ASSERT_TRUE(nlohmann::json::parse(driver.execute("advance 4200"))["ok"]);
    // Asked through the driver, because the local hub pointer was taken before the restart and
    // still refers to the old run.
    nlohmann::json band = nlohmann::json::parse(driver.execute("field Object1to10"));
    ASSERT_TRUE(band["ok"]) << band.dump();
    EXPECT_EQ(band["value"]["Game10"]["step7"], 2) << band.dump();
    EXPECT_EQ(band["value"]["Game10"]["items"][0], "rope") << band.dump();
  }
  std::error_code ec;
  // The error_code overload does not throw, so trouble with the cleanup cannot fail the test.
  fs::remove_all(dir, ec);
}

}  // namespace

// The "declaration" frame through the headless driver: the files of a fresh
// start, a record without tcoin across two runs, a restore from a full record,
// bad files and a failing write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/value/amf3.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Frame 1 lasts while the logo shows its frames 2 to 100 (about 4.1 s at
// 24 fps); then "declaration" runs.
constexpr const char* kPastDeclaration = "advance 4200";

using StartupRecordTest = HeadlessRunTest;

rt::Bytes concat(std::initializer_list<std::string_view> parts) {
  rt::Bytes out;
  for (std::string_view p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(StartupRecordTest, FreshStartWritesTheThreeKeyRecordAndEmptyBands) {
  app::HeadlessDriver d(options());
  ask(d, kPastDeclaration);

  // {data: {}, GameEnterOnce: true, tcoin: 40} as AMF3: an anonymous dynamic
  // object (inline traits 0x0B, no class name), the inner object by traits
  // reference, strings with their length shifted left by one plus one.
  const rt::Bytes expected = concat({"\x0A\x0B\x01",
                                     "\x09" "data", "\x0A\x01\x01",
                                     "\x1B" "GameEnterOnce", "\x03",
                                     "\x0B" "tcoin", std::string_view("\x04\x28", 2),
                                     "\x01"});
  EXPECT_EQ(fileBytes("duskhollow.conf"), expected);

  for (const char* band : {"File1to10.conf", "File11to20.conf", "File21to30.conf", "File31to40.conf",
                           "File41to50.conf", "File51to60.conf", "File61to70.conf", "File71to80.conf",
                           "File81to90.conf", "File91to95.conf"}) {
    ASSERT_TRUE(fs::exists(storage_ / band)) << band;
    EXPECT_EQ(fs::file_size(storage_ / band), 0u) << band;
  }

  EXPECT_EQ(field(d, "tcoin"), 40);
  EXPECT_EQ(field(d, "ssst"), 1);
  EXPECT_EQ(field(d, "NewTotalHintCount"), 50);
  EXPECT_EQ(field(d, "Language"), "english");
  EXPECT_EQ(field(d, "GameEnterOnce"), true);
  EXPECT_EQ(field(d, "numInterstitialAdsInterval"), 600000);
  EXPECT_EQ(field(d, "totalLevels"), 95);
  EXPECT_EQ(field(d, "REQUIRED_OPEN_LEVEL_KEYS"), 2);
  EXPECT_EQ(field(d, "Platform"), "android");
  EXPECT_EQ(field(d, "L50"), 1);
  EXPECT_TRUE(field(d, "L51").is_null());  // no recorded version above 50
  EXPECT_EQ(field(d, "MyAirID"), "air.com.example.duskhollow");
  const json verBit = field(d, "ver_bit");
  EXPECT_EQ(verBit, "v" + field(d, "CurrentVer").get<std::string>());
  EXPECT_EQ(ask(d, "get vTxt")["text"], verBit);
  EXPECT_FALSE(ask(d, "get askpanel")["visible"]);
  EXPECT_FALSE(json::parse(d.execute("field noSuchField"))["ok"]);

  // The walk goes on to frame 3 after 700 ms, and the log names it.
  EXPECT_EQ(ask(d, "get .")["currentLabel"], "declaration");
  EXPECT_EQ(ask(d, "get alertmsg")["text"], "uiLibrary\n");
  ask(d, "advance 700");
  EXPECT_EQ(ask(d, "get .")["currentFrame"], 3);
}

TEST_F(StartupRecordTest, RecordWithoutTcoinIsKeptThenRestoredNextRun) {
  rt::ObjectRef rec = std::make_shared<rt::Object>();
  rec->set("ssst", rt::Value(7));
  rec->set("NewTotalHintCount", rt::Value(120.0));
  rec->set("Language", rt::Value("french"));
  writeRecord(rt::Value(rec));

  app::HeadlessDriver d(options());
  ask(d, kPastDeclaration);
  EXPECT_EQ(field(d, "ssst"), 1);
  EXPECT_EQ(field(d, "Language"), "english");
  rt::ObjectRef written = readRecord();
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->get("ssst").strictEquals(rt::Value(7)));
  EXPECT_TRUE(written->get("Language").strictEquals(rt::Value("french")));
  EXPECT_TRUE(written->get("tcoin").strictEquals(rt::Value(40)));
  EXPECT_TRUE(written->get("GameEnterOnce").strictEquals(rt::Value(true)));

  ask(d, "restart");
  ask(d, kPastDeclaration);
  EXPECT_EQ(field(d, "ssst"), 7);
  EXPECT_EQ(field(d, "NewTotalHintCount"), 120);
  EXPECT_EQ(field(d, "Language"), "french");
}

TEST_F(StartupRecordTest, FullRecordIsRestoredAtStartUp) {
  rt::ObjectRef rec = std::make_shared<rt::Object>();
  rec->set("tcoin", rt::Value(40));
  rec->set("tgem", rt::Value(6));
  rec->set("ssst", rt::Value(12));
  rec->set("LearderValue", rt::Value("17"));
  rec->set("PlayingLevel", rt::Value(rt::makeList({rt::Value(3), rt::Value(12)})));
  rec->set("LevelOpenedArr", rt::Value(rt::makeList({rt::Value(1)})));
  rec->set("Language", rt::Value("german"));
  rec->set("effctsound", rt::Value(false));
  rec->set("L60", rt::Value(3));
  rec->set("AchievementSuccess2", rt::Value(true));
  rec->set("completed", rt::Value::newObject());
  rec->set("oldKeyOfAnEarlierVersion", rt::Value("kept"));
  writeRecord(rt::Value(rec));

  app::HeadlessDriver d(options());
  ask(d, kPastDeclaration);
  EXPECT_EQ(field(d, "ssst"), 12);
  EXPECT_EQ(field(d, "totalGems"), 6);
  EXPECT_EQ(field(d, "LearderValue"), 17);
  EXPECT_EQ(field(d, "Language"), "german");
  EXPECT_EQ(field(d, "effctsound"), false);
  EXPECT_EQ(field(d, "L60"), 3);
  EXPECT_EQ(field(d, "AchievementSuccess2"), true);
  EXPECT_EQ(field(d, "ArrayChecked1"), true);
  EXPECT_EQ(field(d, "LevelOpenedArr"), json::array({1, 3, 12}));

  rt::ObjectRef written = readRecord();
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->get("ArrayChecked1").strictEquals(rt::Value(true)));
  EXPECT_TRUE(written->get("oldKeyOfAnEarlierVersion").strictEquals(rt::Value("kept")));
  EXPECT_EQ(written->get("arrRewInstEnabled").list()->size(), 96u);
}

// The restore ends with the coin counts brought up to date: the mirror of
// the gold coins that the level container reads follows the restored count,
// in the field and in the record.
TEST_F(StartupRecordTest, TheRestoreEndsWithTheCoinMirrorFollowingTheRestoredCount) {
  rt::ObjectRef rec = std::make_shared<rt::Object>();
  rec->set("tcoin", rt::Value(40));
  rec->set("NewTotalHintCount", rt::Value(120.0));
  writeRecord(rt::Value(rec));

  app::HeadlessDriver d(options());
  ask(d, kPastDeclaration);
  EXPECT_EQ(field(d, "NewTotalHintCount"), 120);
  EXPECT_EQ(field(d, "TotalHintCount"), 120);
  rt::ObjectRef written = readRecord();
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->get("TotalHintCount").strictEquals(rt::Value(120.0)));
}

TEST_F(StartupRecordTest, AWronglyTypedKeyIsLoggedAndSkipped) {
  rt::ObjectRef rec = std::make_shared<rt::Object>();
  rec->set("tcoin", rt::Value(40));
  rec->set("ssst", rt::Value("seven"));
  rec->set("NewTotalHintCount", rt::Value(80));
  writeRecord(rt::Value(rec));

  testing::internal::CaptureStderr();
  app::HeadlessDriver d(options());
  ask(d, kPastDeclaration);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("'ssst'"), std::string::npos) << log;
  EXPECT_EQ(field(d, "ssst"), 1);
  EXPECT_EQ(field(d, "NewTotalHintCount"), 80);
}

// A record file that does not decode is kept aside before the declaration
// frame writes a fresh record over its name; one with bytes after the record
// is read as far as the record goes.
TEST_F(StartupRecordTest, ABadRecordFileIsKeptAsideOrReadAsFarAsItGoes) {
  rt::ObjectRef rec = std::make_shared<rt::Object>();
  rec->set("tcoin", rt::Value(40));
  rec->set("ssst", rt::Value(7));
  rec->set("SessionNumber", rt::Value(3u));
  const rt::Bytes whole = rt::amf3::encode(rt::Value(rec));
  const rt::Bytes earlier = concat({"an earlier copy"});
  struct Case {
    const char* what;
    rt::Bytes bytes;
    bool earlierCopy;      // "duskhollow.conf.corrupt" is there before the run
    const char* keptAs;    // where the file goes; null: it is read in place
  };
  const Case cases[] = {
      {"one byte missing", rt::Bytes(whole.begin(), whole.end() - 1), false, "duskhollow.conf.corrupt"},
      {"a dictionary, which the decoder does not take",
       concat({"\x0A\x0B\x01", "\x03" "d", std::string_view("\x11\x01\x00", 3), "\x01"}), false,
       "duskhollow.conf.corrupt"},
      {"a copy kept from before", rt::Bytes(whole.begin(), whole.end() - 1), true, "duskhollow.conf.corrupt-2"},
      {"bytes after the record", [&] { rt::Bytes b = whole; b.push_back(0x01); b.push_back(0x7F); return b; }(),
       false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    {
      plat::Storage s(storage_.string());
      ASSERT_TRUE(s.write("duskhollow.conf", c.bytes));
      if (c.earlierCopy) {
        ASSERT_TRUE(s.write("duskhollow.conf.corrupt", earlier));
      }
    }
    rt::log::Capture log;
    app::HeadlessDriver d(options());
    ask(d, kPastDeclaration);
    rt::ObjectRef written = readRecord();
    ASSERT_TRUE(written);
    if (c.keptAs) {
      EXPECT_EQ(fileBytes(c.keptAs), c.bytes);
      if (c.earlierCopy) {
        EXPECT_EQ(fileBytes("duskhollow.conf.corrupt"), earlier);
      }
      EXPECT_TRUE(log.contains(std::string("kept as ") + c.keptAs)) << log.text();
      EXPECT_EQ(written->keys(), (std::vector<std::string>{"data", "GameEnterOnce", "tcoin"}));
      EXPECT_EQ(field(d, "ssst"), 1);
    } else {
      EXPECT_FALSE(fs::exists(storage_ / "duskhollow.conf.corrupt"));
      EXPECT_TRUE(log.contains("2 bytes after the record")) << log.text();
      EXPECT_EQ(field(d, "ssst"), 7);
      EXPECT_EQ(written->get("SessionNumber").toInt(), 3);
    }
  }
}

TEST_F(StartupRecordTest, AFailedWriteIsLoggedAndTheWalkGoesOn) {
  // A folder in the file's place: every write of the record fails.
  fs::create_directories(storage_ / "duskhollow.conf");
  testing::internal::CaptureStderr();
  app::HeadlessDriver d(options());
  ask(d, kPastDeclaration);
  ask(d, "advance 700");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("save record was not written"), std::string::npos) << log;
  EXPECT_EQ(ask(d, "get .")["currentFrame"], 3);
  EXPECT_EQ(field(d, "tcoin"), 40);
}

}  // namespace

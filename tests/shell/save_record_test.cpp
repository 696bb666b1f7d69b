// The save record's key table at work: defaults, the restore rules, the
// accepted kinds of value, the migrations and the sharing of lists.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/storage/storage.h"
#include "runtime/value/amf3.h"
#include "shell/fields.h"
#include "shell/save_record.h"

namespace {

using shell::SavedFields;
namespace record = shell::record;
namespace fs = std::filesystem;

// Reads a saved field by its record key, so that the tables below can name keys instead of
// members. A key with a row and an accessor of its own is tried first; numbered keys such as "L12"
// or "Level3star2" are then resolved to a family and its indexes n and k. An unknown name records
// a failure without stopping the test and yields undefined.
rt::Value field(SavedFields& f, std::string_view name) {
  const shell::SavedKey* row = shell::findSavedKey(name);
  if (row && row->ref) return shell::fieldValue(row->ref(f));
  auto member = shell::findFamilyMember(name);
  if (member) return shell::fieldValue(member->family->fieldOf(f, member->n, member->k));
  ADD_FAILURE() << "no saved field " << name;
  return rt::Value();
}

// Builds the shape of the counting lists: an empty string at index 0, then n zeros at indexes 1 to
// n. zeros(50) therefore has 51 entries.
rt::ListRef zeros(int n) {
  rt::ListRef l = rt::makeList({rt::Value("")});
  for (int i = 0; i < n; ++i) l->push(rt::Value(0));
  return l;
}

rt::Value list(std::vector<rt::Value> items) { return rt::Value(rt::makeList(std::move(items))); }

// NaN is unequal to itself under ==, so the row that expects it has to be compared with
// deepEquals.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class SavedFieldsTest : public ::testing::Test {
 protected:
  // Some tests also call this directly to start over between cases. It resets the fields and their
  // holder, but neither open nor logged, so entries in those two last for the whole test.
  void SetUp() override {
    record::applyDefaults(f);
    f.sharedobj = record::freshHolder();
  }
  // Restores rec into f as if the given frame were shown. Frame 2 is the default because the
  // frame-bound keys are taken there, which lets the other tests ignore that rule.
  record::RestoreReport restore(rt::Object& rec, int frame = 2) {
    record::RestoreContext ctx;
    ctx.frame = frame;
    ctx.openMembers = &open;
    ctx.log = [this](const std::string& line) { logged.push_back(line); };
    return record::restore(f, rec, ctx);
  }

  SavedFields f;
  // Receives restored numbered keys that lie beyond the fixed fields, such as L60, where L12 goes
  // to f.L[12].
  rt::Object open;
  std::vector<std::string> logged;
};

TEST_F(SavedFieldsTest, DefaultsAreThoseOfTheKeyTable) {
  struct Case {
    const char* name;
    rt::Value expected;
  };
  const Case cases[] = {
      {"ssst", rt::Value(1)},
      {"tcoin", rt::Value(40)},
      {"totalGems", rt::Value(0)},
      {"NewTotalHintCount", rt::Value(50.0)},
      {"TotalsilvercoinCount", rt::Value(1.0)},
      {"currentLives", rt::Value(10)},
      {"GiftNo", rt::Value(-1)},
      {"catlevlId1", rt::Value(1u)},
      {"fpromo2", rt::Value(2u)},
      {"swftotal", rt::Value(95)},
      {"levelselePage3X", rt::Value(3156)},
      {"minigameplaytime", rt::Value(1800000.0)},
      {"Language", rt::Value("english")},
      {"Langstr", rt::Value("")},
      {"server", rt::Value("local")},
      {"nameStr", rt::Value("PLAYER001")},
      {"effctsound", rt::Value(true)},
      {"Hardmode", rt::Value(true)},
      {"gift_Timer_checked", rt::Value(true)},
      {"Mediummode", rt::Value(false)},
      {"Clpanx", rt::Value(kNaN)},           // unset number
      {"levelSkipCount", rt::Value(0)},      // unset int
      {"isRandomLevel", rt::Value(false)},  // unset bool
      {"levelslcountss", rt::Value(zeros(50))},
      {"SpentCount", rt::Value(zeros(101))},
      {"Silvercoincollectcount", rt::Value(zeros(100))},
      {"Arr_count", rt::Value(zeros(20))},
      {"FirstOpen", list({rt::Value("")})},
      {"PlayingLevel", list({})},
      {"Object1to10", rt::Value::newObject()},
      {"Object91to95", rt::Value::newObject()},
      {"L1", rt::Value(1)},
      {"L50", rt::Value(1)},
      {"Level50star3", rt::Value(false)},
      {"Mp14success", rt::Value(false)},
  };
  // deepEquals compares lists and objects by content, so the freshly built expected values match
  // although they are different instances.
  for (const Case& c : cases) EXPECT_TRUE(field(f, c.name).deepEquals(c.expected)) << c.name << " = " << field(f, c.name).debugString();
  // Every list and object default is a value of its own.
  EXPECT_NE(f.PlayingLevel, f.LevelOpenedArr);
  // This compares identity: two bands sharing one default object would both change whenever a game
  // was added to either.
  EXPECT_NE(f.Object1to10, f.Object11to20);
}

TEST_F(SavedFieldsTest, RestoreFollowsEachRule) {
  rt::Object rec;
  rt::ObjectRef band = std::make_shared<rt::Object>();
  band->set("Game12", rt::Value::newObject());
  rt::ObjectRef laterBand = std::make_shared<rt::Object>();
  rt::ObjectRef completed = std::make_shared<rt::Object>();
  completed->set("Game3", rt::Value(true));
  rec.set("tcoin", rt::Value(40));
  rec.set("tgem", rt::Value(9));
  rec.set("ssst", rt::Value(7));
  rec.set("NewTotalKeyCount", rt::Value(rt::Null{}));  // null counts as missing
  rec.set("textLength", rt::Value(5));
  rec.set("Object11to20", rt::Value(band));
  rec.set("Object61to70", rt::Value(laterBand));  // never restored
  rec.set("lastEntryNo_disp", rt::Value(33));     // never restored
  rec.set("completed", rt::Value(completed));
  rec.set("L12", rt::Value(3));
  // The same family splits by number: L12 has a slot in f.L, while L60 has none and must turn up
  // in the open members. Level3star2 and Level60star3 below repeat this for the stars.
  rec.set("L60", rt::Value(2.0));
  rec.set("P7", rt::Value(4));
  rec.set("AchievementSuccess70", rt::Value(true));
  rec.set("Level3star2", rt::Value(true));
  rec.set("Level60star3", rt::Value(true));
  rec.set("Mp14success", rt::Value(true));
  rec.set("hcount7", rt::Value(true));
  rec.set("Game5", rt::Value::newObject());  // written, never restored
  // These starting values differ from the defaults (99 against 50 for the hints), so the checks
  // can tell a field that was left alone from one that was reset to its default.
  f.NewTotalHintCount = 99;
  f.NewTotalKeyCount = 4;
  f.dontshow_hintvar = true;  // "always": a missing key clears it
  f.lastEntryNo_disp = 1;

  record::RestoreReport report = restore(rec);
  EXPECT_TRUE(report.skipped.empty());
  EXPECT_EQ(f.totalCoins, 40);
  EXPECT_EQ(f.totalGems, 9);
  EXPECT_EQ(f.ssst, 7);
  EXPECT_EQ(f.NewTotalHintCount, 99);  // absent: unchanged
  EXPECT_EQ(f.NewTotalKeyCount, 4);    // null: unchanged
  EXPECT_FALSE(f.dontshow_hintvar);
  EXPECT_EQ(f.textLength, 5);
  EXPECT_EQ(f.Object11to20, band);  // the band copy itself, shared
  // The field must still hold its own object. Comparing identity is enough, as a restored band
  // would be the very object that was put into the record.
  EXPECT_NE(f.Object61to70, laterBand);
  EXPECT_EQ(f.lastEntryNo_disp, 1);
  // The record's "completed" object becomes the holder's "data" member, again as the same instance
  // and not a copy.
  EXPECT_EQ(f.sharedobj->get("data").object(), completed);
  EXPECT_EQ(f.L[12], 3);
  // A neighbour that the record does not mention keeps its default of 1; restoring one member of a
  // family leaves the others alone.
  EXPECT_EQ(f.L[13], 1);
  EXPECT_TRUE(open.get("L60").strictEquals(rt::Value(2)));
  // Absent numbered keys create no open members, and the key Game5 does not either, although the
  // record has it.
  EXPECT_FALSE(open.has("L61"));
  EXPECT_TRUE(open.get("P7").strictEquals(rt::Value(4)));
  EXPECT_TRUE(open.get("AchievementSuccess70").strictEquals(rt::Value(true)));
  EXPECT_TRUE(f.Levelstar[3][2]);
  EXPECT_FALSE(f.Levelstar[3][1]);
  EXPECT_TRUE(open.get("Level60star3").strictEquals(rt::Value(true)));
  EXPECT_TRUE(f.Mpsuccess[14]);
  EXPECT_TRUE(f.hcount[7]);
  EXPECT_FALSE(open.has("Game5"));
}

TEST_F(SavedFieldsTest, FrameBoundKeysWaitForFrameTwoOrTheScreens) {
  struct Case {
    int frame;
    bool restored;
  };
  // Frame 2 and the frames from 10 on take the keys; 3, 4 and 9 do not. Frames 9 and 10 pin the
  // lower edge of the second range.
  const Case cases[] = {{2, true}, {3, false}, {4, false}, {9, false}, {10, true}, {17, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    // The fields are shared by all passes, so without this reset "french" from frame 2 would still
    // be there on frame 3 and look like a restore.
    record::applyDefaults(f);
    rt::Object rec;
    rec.set("tcoin", rt::Value(40));
    rec.set("Language", rt::Value("french"));
    rec.set("Langstr", rt::Value("fr"));
    rec.set("str3", rt::Value(3));
    rec.set("effctsound", rt::Value(false));
    rec.set("bgsoundon", rt::Value(false));
    rec.set("strlanguageno", rt::Value(3));  // not frame-bound
    restore(rec, c.frame);
    EXPECT_EQ(f.Language, c.restored ? "french" : "english");
    EXPECT_EQ(f.Langstr, c.restored ? "fr" : "");
    EXPECT_EQ(f.str3, c.restored ? 3 : 1);
    // The default is true and the saved value false, so the field is false exactly when the key
    // was restored.
    EXPECT_EQ(f.effctsound, !c.restored);
    EXPECT_EQ(f.bgsoundon, !c.restored);
    EXPECT_EQ(f.strlanguageno, 3);
  }
}

TEST_F(SavedFieldsTest, EachFieldTakesOnlyWhatItCanHold) {
  const double two32 = 4294967296.0;
  struct Case {
    const char* key;
    rt::Value value;
    rt::Value expected;  // undefined: skipped, the field keeps its default
  };
  // Numbers going into integer fields lose their fraction towards zero (-9.75 gives -9), NaN and
  // infinity become 0, and larger values wrap modulo 2^32: 4294967296 + 5 gives 5, 2147483648
  // gives -2147483648, and -1 in an unsigned field gives 4294967295. Numeric text is accepted for
  // LearderValue but not for ssst or L7, and numbers are not accepted as booleans.
  const Case cases[] = {
      {"ssst", rt::Value(9), rt::Value(9)},
      {"ssst", rt::Value(9u), rt::Value(9)},
      {"ssst", rt::Value(9.75), rt::Value(9)},
      {"ssst", rt::Value(-9.75), rt::Value(-9)},
      {"ssst", rt::Value(kNaN), rt::Value(0)},
      {"ssst", rt::Value(std::numeric_limits<double>::infinity()), rt::Value(0)},
      {"ssst", rt::Value(two32 + 5), rt::Value(5)},
      {"ssst", rt::Value(2147483648.0), rt::Value(std::int32_t{-2147483647 - 1})},
      {"ssst", rt::Value("9"), rt::Value()},
      {"ssst", rt::Value(true), rt::Value()},
      {"SessionNumber", rt::Value(-1), rt::Value(4294967295u)},
      {"SessionNumber", rt::Value(two32 + 3), rt::Value(3u)},
      {"TotalGemCount", rt::Value(7), rt::Value(7.0)},
      {"TotalGemCount", rt::Value(2.5), rt::Value(2.5)},
      {"TotalGemCount", rt::Value("7"), rt::Value()},
      {"LearderValue", rt::Value(12), rt::Value(12)},
      {"LearderValue", rt::Value("12"), rt::Value(12)},
      {"LearderValue", rt::Value(" 34 "), rt::Value(34)},
      {"LearderValue", rt::Value("12.9"), rt::Value(12)},
      {"LearderValue", rt::Value("twelve"), rt::Value()},
      {"LearderValue", rt::Value(""), rt::Value()},
      {"effctsound", rt::Value(false), rt::Value(false)},
      {"effctsound", rt::Value(0), rt::Value()},
      {"Language", rt::Value("german"), rt::Value("german")},
      {"Language", rt::Value(3), rt::Value()},
      {"PlayingLevel", list({rt::Value(4)}), list({rt::Value(4)})},
      {"PlayingLevel", rt::Value("4"), rt::Value()},
      {"PlayingLevel", rt::Value::newObject(), rt::Value()},
      {"Object1to10", list({}), rt::Value()},
      {"L7", rt::Value(2.9), rt::Value(2)},
      {"L7", rt::Value("2"), rt::Value()},
      {"AchievementSuccess3", rt::Value(1), rt::Value()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " <- " + c.value.debugString());
    // Each row gets new fields, so a value accepted for ssst in one row cannot hide a failed
    // restore in the next.
    SavedFields fresh;
    record::applyDefaults(fresh);
    const rt::Value before = field(fresh, c.key);
    rt::Object rec;
    rec.set("tcoin", rt::Value(40));
    rec.set(c.key, c.value);
    // The frame stays at the context's own default, under which the frame-bound keys Language and
    // effctsound must still be restored for their rows to hold.
    record::RestoreContext ctx;
    ctx.log = [](const std::string&) {};
    record::RestoreReport report = record::restore(fresh, rec, ctx);
    if (c.expected.isUndefined()) {
      // Exactly this key is reported, which also shows that tcoin beside it was accepted.
      EXPECT_EQ(report.skipped, std::vector<std::string>{c.key});
      EXPECT_TRUE(field(fresh, c.key).deepEquals(before));
    } else {
      EXPECT_TRUE(report.skipped.empty());
      EXPECT_TRUE(field(fresh, c.key).deepEquals(c.expected)) << field(fresh, c.key).debugString();
      // The type is checked separately from the value: 9.75 saved for ssst must come back as an
      // int 9, and 7 saved for TotalGemCount as a floating-point 7.
      EXPECT_EQ(field(fresh, c.key).type(), c.expected.type());
    }
  }
}

TEST_F(SavedFieldsTest, AWronglyTypedKeyIsSkippedAndTheRestRestored) {
  rt::Object rec;
  rec.set("tcoin", rt::Value(40));
  rec.set("isNotificationDenied", rt::Value(true));  // before the bad keys in the table
  rec.set("PlayingLevel", rt::Value("3,12"));
  rec.set("Language", rt::Value(7));
  rec.set("ssst", rt::Value(22));  // after them
  rec.set("TotalGemCount", rt::Value(12.0));
  rec.set("L40", rt::Value("x"));
  rec.set("L41", rt::Value(5));
  record::RestoreReport report = restore(rec);
  // The comparison includes the order: the two single keys come before the numbered L40.
  EXPECT_EQ(report.skipped, (std::vector<std::string>{"PlayingLevel", "Language", "L40"}));
  // One line is logged for each skipped key, and the first concerns the first key skipped.
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("PlayingLevel"), std::string::npos);
  // The field keeps its default empty list; it must not become null, since other code pushes into
  // it directly.
  EXPECT_TRUE(f.PlayingLevel && f.PlayingLevel->empty());
  EXPECT_EQ(f.Language, "english");
  EXPECT_EQ(f.L[40], 1);
  EXPECT_TRUE(f.isNotificationDenied);
  EXPECT_EQ(f.ssst, 22);
  EXPECT_EQ(f.TotalGemCount, 12.0);
  EXPECT_EQ(f.L[41], 5);
}

// On a record not yet marked by ArrayChecked1, the started levels in PlayingLevel are added to
// LevelOpenedArr, and the mark is set so that this happens once.
TEST_F(SavedFieldsTest, UnlockMigrationOpensStartedLevelsOnce) {
  struct Case {
    const char* name;
    rt::Value arrayChecked;  // undefined: absent
    rt::Value playing;
    rt::Value opened;
    std::vector<rt::Value> expectOpened;
  };
  // Added levels follow level order, not list order: playing [12, 3.0] with nothing opened gives
  // [3, 12]. Existing entries stay in front and are not checked for repeats, so [3] plus a started
  // 3 gives [3, 3]. Level 95 is added but 96 is not. With the flag already true, the opened list
  // stays [1] although 3 was started.
  const Case cases[] = {
      {"absent flag", rt::Value(), list({rt::Value(3), rt::Value(12)}), list({rt::Value(1)}),
       {rt::Value(1), rt::Value(3), rt::Value(12)}},
      {"ascending level order", rt::Value(false), list({rt::Value(12), rt::Value(3.0)}), list({}),
       {rt::Value(3), rt::Value(12)}},
      {"duplicates kept", rt::Value(false), list({rt::Value(3)}), list({rt::Value(3)}), {rt::Value(3), rt::Value(3)}},
      {"no opened list yet", rt::Value(), list({rt::Value(95), rt::Value(96)}), rt::Value(), {rt::Value(95)}},
      {"done before", rt::Value(true), list({rt::Value(3)}), list({rt::Value(1)}), {rt::Value(1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    rt::Object rec;
    rec.set("tcoin", rt::Value(40));
    // An undefined case value means that the key is left out entirely, not stored as undefined.
    if (!c.arrayChecked.isUndefined()) rec.set("ArrayChecked1", c.arrayChecked);
    rec.set("PlayingLevel", c.playing);
    if (!c.opened.isUndefined()) rec.set("LevelOpenedArr", c.opened);
    record::RestoreReport report = restore(rec);
    ASSERT_TRUE(f.LevelOpenedArr);
    EXPECT_TRUE(rt::Value(f.LevelOpenedArr).deepEquals(list(c.expectOpened))) << rt::Value(f.LevelOpenedArr).debugString();
    EXPECT_TRUE(f.ArrayChecked1);
    // The migration also writes to the record it restored from. Without the mark there, the next
    // restore of the same record would append the levels again; the list must be the same instance
    // as the field's, so that later pushes reach the record too.
    EXPECT_TRUE(rec.get("ArrayChecked1").strictEquals(rt::Value(true)));
    EXPECT_EQ(rec.get("LevelOpenedArr").list(), f.LevelOpenedArr);
    // A missing flag and a false one both count as not migrated; only true suppresses the step.
    EXPECT_EQ(report.migrated, !c.arrayChecked.strictEquals(rt::Value(true)));
  }
}

TEST_F(SavedFieldsTest, AbsentRewardListIsRebuilt) {
  {
    rt::Object rec;
    rec.set("tcoin", rt::Value(40));
    restore(rec);
    ASSERT_TRUE(f.arrRewInstEnabled);
    // With no numbered reward keys the rebuilt list has indexes 0 to 95, and the last of them
    // holds 0.
    EXPECT_EQ(f.arrRewInstEnabled->size(), 96u);
    EXPECT_TRUE(f.arrRewInstEnabled->at(95).strictEquals(rt::Value(0)));
    // The rebuilt list is put into the record as well, shared with the field like a restored one.
    EXPECT_EQ(rec.get("arrRewInstEnabled").list(), f.arrRewInstEnabled);
  }
  {
    SetUp();
    rt::Object rec;
    rec.set("tcoin", rt::Value(40));
    rec.set("arrRewInstEnabled95", rt::Value(1));
    restore(rec);
    // The key arrRewInstEnabled95 makes the list one entry longer, 97 instead of 96, with the
    // key's number 95 at index 96.
    ASSERT_EQ(f.arrRewInstEnabled->size(), 97u);
    EXPECT_TRUE(f.arrRewInstEnabled->at(96).strictEquals(rt::Value(95)));
  }
  {
    SetUp();
    rt::Object rec;
    rt::ListRef kept = rt::makeList({rt::Value(1)});
    rec.set("tcoin", rt::Value(40));
    rec.set("arrRewInstEnabled", rt::Value(kept));
    record::RestoreReport report = restore(rec);
    // A list that is present is taken as it is, even with a single entry: it is neither padded to
    // 96 nor replaced by a copy.
    EXPECT_EQ(f.arrRewInstEnabled, kept);
    EXPECT_FALSE(report.rebuiltRewards);
  }
}

// Gives each test a directory of its own, so no record file is left over from another test and
// runs side by side do not collide.
class TempStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    // This has to be a writable array: mkdtemp replaces the trailing X characters in place with
    // the name it created.
    char templ[] = "/tmp/dh-record-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

using SaveRecordFileTest = TempStorage;

TEST_F(SaveRecordFileTest, RestoredListsStaySharedWithTheRecord) {
  plat::Storage storage(dir_.string());
  SavedFields f;
  record::applyDefaults(f);
  f.sharedobj = record::freshHolder();
  rt::ObjectRef rec = std::make_shared<rt::Object>();
  rec->set("tcoin", rt::Value(40));
  rec->set("PlayingLevel", list({rt::Value(2)}));
  rec->set("completed", rt::Value::newObject());
  record::RestoreContext ctx;
  record::restore(f, *rec, ctx);

  // In-place changes of the fields, no key written.
  f.PlayingLevel->push(rt::Value(5));
  // This reaches the record's "completed" object through the holder, so the change must appear
  // under that key when the record is written.
  f.sharedobj->get("data").object()->set("Game2", rt::Value::newObject());
  ASSERT_TRUE(record::write(storage, rec));

  record::ReadResult back = record::read(storage);
  ASSERT_EQ(back.outcome, record::ReadOutcome::Decoded) << back.message;
  // Reading the file back shows the 5 pushed after the restore: [2] was saved in the record and
  // [2, 5] is on disk, though the key was never set again.
  EXPECT_TRUE(back.record->get("PlayingLevel").deepEquals(list({rt::Value(2), rt::Value(5)})));
  EXPECT_TRUE(back.record->get("completed").object()->has("Game2"));
}

TEST_F(SaveRecordFileTest, ReadTellsEveryKindOfBadFileApart) {
  plat::Storage storage(dir_.string());
  // This has to come before the loop, whose first write creates the file; from then on an empty
  // file is reported as Empty, not Missing.
  EXPECT_EQ(record::read(storage).outcome, record::ReadOutcome::Missing);
  struct Case {
    const char* name;
    rt::Bytes bytes;
    record::ReadOutcome outcome;
  };
  const rt::Bytes whole = rt::amf3::encode(rt::Value::newObject());
  // Decoding without an error is not enough: a list, a number or a dictionary is also Undecodable,
  // because a record must be a plain object. Extra bytes after a complete object are tolerated and
  // the object is still returned.
  const Case cases[] = {
      {"empty", {}, record::ReadOutcome::Empty},
      {"garbage", {0xFF, 0x00, 0x13}, record::ReadOutcome::Undecodable},
      {"truncated object", {0x0A, 0x0B, 0x01, 0x09, 'd', 'a'}, record::ReadOutcome::Undecodable},
      {"a list, not an object", rt::amf3::encode(list({rt::Value(1)})), record::ReadOutcome::Undecodable},
      {"a number", {0x04, 0x05}, record::ReadOutcome::Undecodable},
      {"a dictionary", {0x11, 0x01, 0x00}, record::ReadOutcome::Undecodable},
      {"trailing bytes", [&] { rt::Bytes b = whole; b.push_back(0x01); return b; }(), record::ReadOutcome::Decoded},
      {"an object", whole, record::ReadOutcome::Decoded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(storage.write(record::kFileName, c.bytes));
    EXPECT_EQ(record::read(storage).outcome, c.outcome);
  }
}

TEST_F(SaveRecordFileTest, AnUnencodableRecordLeavesTheFileAsItWas) {
  plat::Storage storage(dir_.string());
  rt::ObjectRef rec = std::make_shared<rt::Object>();
  rec->set("tcoin", rt::Value(40));
  ASSERT_TRUE(record::write(storage, rec));
  // Taken after a successful write, so the final comparison shows that the failed one neither
  // truncated nor partly replaced the file.
  const rt::Bytes before = storage.read(record::kFileName).bytes;
  rec->set("self", rt::Value(rec));  // a record that holds itself cannot be written
  std::string message;
  EXPECT_FALSE(record::write(storage, rec, &message));
  EXPECT_FALSE(message.empty());
  // The record holds a shared reference to itself through this key; removing it breaks the cycle,
  // which would otherwise keep the record alive after the test.
  rec->remove("self");
  EXPECT_EQ(storage.read(record::kFileName).bytes, before);
}

}  // namespace

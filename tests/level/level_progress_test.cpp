// The level's progress fields and their key table: start values, the restore
// from a progress object (including damaged ones), the write-through and the
// step-counter convention.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "level/level_progress.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/core/log.h"
#include "runtime/value/amf3.h"

namespace {

// Level 1's progress: the framework's table and level 1's own.
using ProgressFields = level1::Progress;
using level::ProgressRow;
using level::ProgressType;

rt::Value list(std::vector<rt::Value> items) { return rt::Value(rt::makeList(std::move(items))); }

// A name the table does not give out records a failure and yields undefined, so a misspelt name
// fails the test here and the caller's comparison still runs. ADD_FAILURE is used because the
// ASSERT macros return without a value and would not compile in a function that returns one.
rt::Value field(const ProgressFields& f, std::string_view name) {
  std::optional<rt::Value> v = f.get(name);
  if (!v) ADD_FAILURE() << "no progress field " << name;
  return v.value_or(rt::Value());
}

// Every field away from its start: ints 5, Booleans true, lists holding one
// element, the resume label "main3".
void dirty(ProgressFields& f) {
  // A failed ASSERT leaves only this helper, not the calling test, which then goes on with the
  // fields reached so far.
  for (const ProgressRow& row : ProgressFields::rows()) {
    if (!row.restored) continue;
    switch (row.type) {
      case ProgressType::Int: ASSERT_TRUE(f.set(row.name, rt::Value(5))) << row.name; break;
      case ProgressType::Bool: ASSERT_TRUE(f.set(row.name, rt::Value(true))) << row.name; break;
      // The list is built inside the loop, so each list field gets an object of its own and no two
      // fields share one.
      case ProgressType::IntList: ASSERT_TRUE(f.set(row.name, list({rt::Value(9)}))) << row.name; break;
      case ProgressType::Text: ASSERT_TRUE(f.set(row.name, rt::Value("main3"))) << row.name; break;
    }
  }
}

// The value of every field, in table order (lists by identity).
std::vector<rt::Value> snapshot(const ProgressFields& f) {
  // Lists enter the snapshot as references, so a later push into a field's list shows in the
  // snapshot too. The fixed table order lets two snapshots be compared index by index.
  std::vector<rt::Value> values;
  for (const ProgressRow& row : ProgressFields::rows()) {
    if (row.restored) values.push_back(field(f, row.name));
  }
  return values;
}

// strictEquals takes two lists as equal only when they are the same object. States whose lists
// were rebuilt or decoded need deepEquals instead, as two of the tests below do.
void expectSameState(const std::vector<rt::Value>& a, const std::vector<rt::Value>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(a[i].strictEquals(b[i])) << i << ": " << a[i].debugString() << " vs " << b[i].debugString();
  }
}

TEST(LevelProgressTest, ResetGivesEveryFieldItsStartValueAndNewLists) {
  ProgressFields f;
  // Holding this reference keeps the first list alive, so a later list cannot reuse its address
  // and make the inequality check below fail by chance.
  rt::ListRef oldHints = f.invFrameHint;
  dirty(f);
  rt::Object data;
  data.set("puzzle4", rt::Value(3));
  f.reset();

  struct Case {
    const char* name;
    rt::Value expected;
  };
  // These are the values of a new game, which need not match what a restore gives for an absent
  // key: incval starts at 7 here, but restoring from an object without it gives 0.
  const Case cases[] = {
      {"incval", rt::Value(7)},           {"labelname", rt::Value("main1")}, {"collected1", rt::Value(false)},
      {"puzzle46c", rt::Value(0)},        {"timeCount", rt::Value(0)},       {"_Hardmode", rt::Value(false)},
      {"dynamicgame", rt::Value(false)},  {"tutofinish3", rt::Value(false)}, {"rwd25", rt::Value(0)},
  };
  for (const Case& c : cases) EXPECT_TRUE(field(f, c.name).strictEquals(c.expected)) << c.name;
  // The member currentlabel is the field the table calls "labelname"; its own name is not accepted
  // by get, set, step or keep.
  EXPECT_EQ(f.currentlabel.toString(), "main1");

  // Every restored row is back at its start; lists are new and empty.
  for (const ProgressRow& row : ProgressFields::rows()) {
    // A row that is not marked restored has no value by name, which is why the helpers above skip
    // such rows before asking.
    EXPECT_EQ(f.get(row.name).has_value(), row.restored) << row.name;
    if (!row.restored) continue;
    rt::Value v = field(f, row.name);
    if (row.type == ProgressType::IntList) {
      ASSERT_TRUE(v.list()) << row.name;
      EXPECT_TRUE(v.list()->empty()) << row.name;
    } else {
      EXPECT_TRUE(v.strictEquals(row.start)) << row.name << " is " << v.debugString();
    }
  }
  // The three list fields and two separate progress objects must not share a list, or a push into
  // one would appear in the other.
  EXPECT_NE(f.invFrameHint, oldHints);
  EXPECT_NE(f.invFrameHint, f.arrShownHint);
  EXPECT_NE(f.arrShownHint, f.anyalearray);
  ProgressFields other;
  other.reset();
  EXPECT_NE(other.invFrameHint, f.invFrameHint);
  // The reset touches no key.
  EXPECT_EQ(data.size(), 1u);
  EXPECT_TRUE(data.get("puzzle4").strictEquals(rt::Value(3)));
}

// One restore: `keys` fills the object, `expected` names only the fields worth checking, and
// `warnedKey` is looked for in the log after the word "key ".
struct RestoreCase {
  const char* what;
  std::vector<std::pair<const char*, rt::Value>> keys;
  std::vector<std::pair<const char*, rt::Value>> expected;
  const char* warnedKey;  // null: no warning
};

TEST(LevelProgressTest, RestoreTakesEachKeyAndTreatsAbsentAndDamagedKeysAlike) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Damaged numbers are refused whole, not converted: 12.5 gives 0 and not 12, and 4294967297
  // (2^32 + 1) gives 0 and not the 1 that wrapping to 32 bits would leave. Whole doubles and
  // unsigned values within the int range are accepted without a warning.
  const RestoreCase cases[] = {
      {"resume label", {{"saved", rt::Value("saved")}, {"labelname", rt::Value("main2")}},
       {{"labelname", rt::Value("main2")}}, nullptr},
      {"one piece without the other", {{"puzzle11b", rt::Value(1)}},
       {{"puzzle11b", rt::Value(1)}, {"puzzle11c", rt::Value(0)}}, nullptr},
      {"reserved task slot", {{"tasvar4", rt::Value(1)}}, {{"tasvar4", rt::Value(1)}}, nullptr},
      {"absent keys", {}, {{"incval", rt::Value(0)}, {"toturial1", rt::Value(false)}, {"labelname", rt::Value("main1")}},
       nullptr},
      {"null counts as absent", {{"puzzle4", rt::Value(rt::Null{})}, {"dynamicgame", rt::Value()}},
       {{"puzzle4", rt::Value(0)}, {"dynamicgame", rt::Value(false)}}, nullptr},
      {"Booleans", {{"_Mediummode", rt::Value(true)}, {"collected1", rt::Value(false)}},
       {{"_Mediummode", rt::Value(true)}, {"collected1", rt::Value(false)}}, nullptr},
      {"whole doubles", {{"timeCount", rt::Value(3600.0)}, {"procount", rt::Value(2147483647.0)}},
       {{"timeCount", rt::Value(3600)}, {"procount", rt::Value(2147483647)}}, nullptr},
      {"uint", {{"puzzle91", rt::Value(9u)}}, {{"puzzle91", rt::Value(9)}}, nullptr},
      {"text for an int", {{"puzzle4", rt::Value("2")}}, {{"puzzle4", rt::Value(0)}}, "puzzle4"},
      {"object for an int", {{"puzzle4", rt::Value(rt::makeObject())}}, {{"puzzle4", rt::Value(0)}}, "puzzle4"},
      {"NaN", {{"puzzle91", rt::Value(kNaN)}}, {{"puzzle91", rt::Value(0)}}, "puzzle91"},
      {"fraction", {{"procount", rt::Value(12.5)}}, {{"procount", rt::Value(0)}}, "procount"},
      {"beyond the int range", {{"timeCount", rt::Value(4294967297.0)}}, {{"timeCount", rt::Value(0)}}, "timeCount"},
      {"number for a Boolean", {{"dynamicgame", rt::Value(1)}}, {{"dynamicgame", rt::Value(false)}}, "dynamicgame"},
      {"number for the label", {{"labelname", rt::Value(2)}}, {{"labelname", rt::Value("main1")}}, "labelname"},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    ProgressFields f;
    // Starting from changed fields shows that a restore overwrites what it finds: with only
    // puzzle11b stored, puzzle11c must go from 5 to 0, not stay at 5.
    dirty(f);
    rt::Object data;
    for (const auto& [key, value] : c.keys) data.set(key, value);
    // The capture starts after the set-up, so the log holds only what the restore writes. The
    // cases without a warned key rely on this, since they demand an entirely empty log.
    rt::log::Capture log;
    f.restore(data);
    for (const auto& [name, value] : c.expected) {
      EXPECT_TRUE(field(f, name).strictEquals(value)) << name << " is " << field(f, name).debugString();
    }
    if (c.warnedKey) {
      EXPECT_TRUE(log.contains(std::string("key ") + c.warnedKey)) << log.text();
    } else {
      EXPECT_EQ(log.text(), "");
    }
  }
}

// Lists differ from the other fields: an absent or damaged key leaves the list in play as it is,
// where an int would fall back to 0. One wrong element refuses the whole list; the 3 before "i3"
// is not kept.
TEST(LevelProgressTest, ListsAreTakenOnlyWhenTheirKeyHoldsAListOfIds) {
  struct Case {
    const char* what;
    rt::Value stored;  // undefined: the key is absent
    bool taken;
    bool warned;
  };
  const Case cases[] = {
      {"absent", rt::Value(), false, false},
      {"a list of ids", list({rt::Value(3), rt::Value(1)}), true, false},
      {"ids stored as doubles", list({rt::Value(3.0)}), true, false},
      {"an empty list", list({}), true, false},
      {"a text", rt::Value("3,1"), false, true},
      {"a list holding a text", list({rt::Value(3), rt::Value("i3")}), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* key : {"invFrameHint", "arrShownHint", "anyalearray"}) {
      ProgressFields f;
      rt::ListRef inPlay = rt::makeList({rt::Value(7)});
      ASSERT_TRUE(f.set(key, rt::Value(inPlay)));
      rt::Object data;
      // A list field set to undefined and a key that was never set are different things; only the
      // second is meant here, so the key is left out altogether.
      if (!c.stored.isUndefined()) data.set(key, c.stored);
      rt::log::Capture log;
      f.restore(data);
      rt::ListRef now = field(f, key).list();
      if (c.taken) {
        // Since the field shares the list with the object, a later push into the field also
        // changes the stored list. Ids stored as doubles therefore stay in their original list and
        // are not copied into a new one.
        EXPECT_EQ(now, c.stored.list()) << key;  // the key's list itself
      } else {
        EXPECT_EQ(now, inPlay) << key;
      }
      EXPECT_EQ(log.contains(std::string("key ") + key), c.warned) << key << ": " << log.text();
    }
  }
}

TEST(LevelProgressTest, RestoreIsRepeatableWritesNoKeyAndAResetAfterItStartsOver) {
  rt::Object data;
  data.set("saved", rt::Value("saved"));
  data.set("labelname", rt::Value("zoom3"));
  data.set("puzzle61", rt::Value(1));
  data.set("incval", rt::Value(7));
  data.set("collected1", rt::Value(true));
  data.set("puzzle46c", rt::Value(2));
  data.set("arrShownHint", list({rt::Value(4)}));
  data.set("inven3", list({rt::Value(true), rt::Value(true), rt::Value(5), rt::Value("i5")}));
  data.set("otherLevelKey", rt::Value("kept"));
  const rt::ObjectRef before = data.copy();

  ProgressFields f;
  f.restore(data);
  const std::vector<rt::Value> once = snapshot(f);
  f.restore(data);
  // Comparison by identity holds for the lists as well: arrShownHint is the stored list both
  // times, and the two lists without a key stay the ones already in play.
  expectSameState(once, snapshot(f));
  EXPECT_TRUE(rt::Value(data.copy()).deepEquals(rt::Value(before)));

  f.reset();
  ProgressFields fresh;
  std::vector<rt::Value> afterReset = snapshot(f), start = snapshot(fresh);
  ASSERT_EQ(afterReset.size(), start.size());
  // A reset makes new lists, so only their contents can match. The second object was never reset,
  // which ties the constructor's values to those of reset().
  for (std::size_t i = 0; i < start.size(); ++i) EXPECT_TRUE(afterReset[i].deepEquals(start[i])) << i;
  EXPECT_EQ(f.collected1, false);
  EXPECT_EQ(f.puzzle46c, 0);
  EXPECT_TRUE(rt::Value(data.copy()).deepEquals(rt::Value(before)));
}

TEST(LevelProgressTest, KeptFieldsSurviveTheBandFileCodec) {
  ProgressFields played;
  dirty(played);
  // The largest int is a double in AMF3 (procount: a row without a range of
  // its own; the play time stops far below it).
  ASSERT_TRUE(played.set("procount", rt::Value(std::numeric_limits<std::int32_t>::max())));
  // AMF3 integers have 29 bits, so a negative one written as an integer needs its sign restored
  // when read; without that, -3 would come back as 536870909.
  ASSERT_TRUE(played.set("puzzle7", rt::Value(-3)));
  rt::ObjectRef data = rt::makeObject();
  for (const ProgressRow& row : ProgressFields::rows()) {
    if (row.restored) played.keep(row.name, *data);
  }
  rt::amf3::DecodeResult decoded = rt::amf3::decode(rt::amf3::encode(rt::Value(data)));
  ASSERT_TRUE(decoded.ok) << decoded.error;

  ProgressFields resumed;
  rt::log::Capture log;
  resumed.restore(*decoded.value.object());
  // An empty log shows that each kept value came back in a form the restore accepts, including the
  // largest int, which arrives as a whole double.
  EXPECT_EQ(log.text(), "");
  std::vector<rt::Value> a = snapshot(played), b = snapshot(resumed);
  ASSERT_EQ(a.size(), b.size());
  // Decoding builds new list objects, so identity cannot hold here and the contents are compared.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].deepEquals(b[i])) << i << ": " << b[i].debugString();
}

TEST(LevelProgressTest, KeepAndStepWriteFieldAndKey) {
  ProgressFields f;
  rt::Object data;

  // The result is the number passed in plus one, written to both the field and the key: 0 gives 1,
  // and 4 gives 5 below.
  EXPECT_TRUE(f.step("puzzle4", 0, data));
  EXPECT_EQ(f.puzzle4, 1);
  EXPECT_TRUE(data.get("puzzle4").strictEquals(rt::Value(1)));
  EXPECT_TRUE(f.step("ipuzzle5", 4, data));
  EXPECT_EQ(f.ipuzzle5, 5);
  EXPECT_TRUE(data.get("ipuzzle5").strictEquals(rt::Value(5)));

  // Assigning a member directly changes only the field; the key follows when keep() is called with
  // the table's name.
  f.currentlabel = rt::Value("zoom51");
  f.keep("labelname", data);
  EXPECT_TRUE(data.get("labelname").strictEquals(rt::Value("zoom51")));
  f.invFrameHint->push(rt::Value(12));
  f.keep("invFrameHint", data);
  EXPECT_EQ(data.get("invFrameHint").list(), f.invFrameHint);
  f._Hardmode = true;
  f.keep("_Hardmode", data);
  EXPECT_TRUE(data.get("_Hardmode").strictEquals(rt::Value(true)));

  // A counter at the top of the int range has no next step.
  rt::log::Capture log;
  // 2147483647 + 1 does not fit the int, so step() returns false, logs the name and leaves both
  // field and key at the 1 written earlier.
  EXPECT_FALSE(f.step("puzzle4", std::numeric_limits<std::int32_t>::max(), data));
  EXPECT_EQ(f.puzzle4, 1);
  EXPECT_TRUE(data.get("puzzle4").strictEquals(rt::Value(1)));
  EXPECT_TRUE(log.contains("puzzle4"));
}

TEST(LevelProgressTest, NamesThatAreNoFieldAndValuesOfTheWrongKindAreRefused) {
  // The names cover near misses: a key that saved games carry but no field has, a C++ member name,
  // the empty string, and "Puzzle4", which shows that case matters.
  for (const char* name : {"saved", "inven1", "inven34", "currentlabel", "puzzle0", "", "Puzzle4"}) {
    SCOPED_TRACE(name);
    ProgressFields f;
    rt::Object data;
    rt::log::Capture log;
    EXPECT_FALSE(f.get(name).has_value());
    EXPECT_FALSE(f.set(name, rt::Value(1)));
    // An int and a text are both tried, so the refusal must come from the name and not from the
    // kind of value.
    EXPECT_FALSE(f.set(name, rt::Value("saved")));
    EXPECT_FALSE(f.step(name, 0, data));
    // keep() gives no result to test, so its refusal shows only in the object staying empty.
    f.keep(name, data);
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(log.contains("no "));
  }
  // Step counters are int fields only.
  ProgressFields f;
  rt::Object data;
  rt::log::Capture log;
  EXPECT_FALSE(f.step("dynamicgame", 0, data));
  EXPECT_FALSE(f.step("labelname", 0, data));
  EXPECT_FALSE(f.step("invFrameHint", 0, data));
  EXPECT_TRUE(data.empty());

  // set() does not convert, so true is refused for an int and 1 for a Boolean. Unlike a restore,
  // which replaces a damaged scalar with its absent value, a refused set() leaves the field as it
  // was.
  const std::pair<const char*, rt::Value> wrong[] = {
      {"puzzle4", rt::Value("3")},        {"puzzle4", rt::Value(1.5)},     {"puzzle4", rt::Value(true)},
      {"dynamicgame", rt::Value(1)},      {"invFrameHint", rt::Value(rt::Null{})},
      {"invFrameHint", rt::Value("1,2")}, {"labelname", rt::Value(3)},     {"labelname", rt::Value()},
  };
  for (const auto& [name, value] : wrong) {
    const rt::Value before = field(f, name);
    EXPECT_FALSE(f.set(name, value)) << name << " := " << value.debugString();
    EXPECT_TRUE(field(f, name).strictEquals(before)) << name;
  }
}

}  // namespace

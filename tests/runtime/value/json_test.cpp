/*
 * Checks the JSON writer and parser of rt::Value against tables of values and texts. The writer is
 * compared byte for byte with expected text, while the parser's results go through deepEquals, so
 * the kind of a number counts as well as its amount. Further tests cover shared and cyclic
 * containers, the nesting limit on both sides, a record written and read back, and conversion to
 * and from nlohmann trees. The small builders below make the lists, objects and functions that the
 * tables need.
 */
#include "runtime/value/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using rt::Value;
namespace json = rt::json;

// The elements convert to Value implicitly, so the type of each literal picks its kind: 5 gives an
// int, 4000000000u a uint and 2.0 a number.
Value L(std::initializer_list<Value> items) { return Value(rt::makeList(std::vector<Value>(items))); }

// Members are set in the order given, which the writer tests rely on when they compare whole
// texts.
Value O(std::initializer_list<std::pair<std::string, Value>> members) {
  auto o = rt::makeObject();
  for (const auto& [k, v] : members) o->set(k, v);
  return Value(o);
}

// Stands for a reference, a kind that JSON cannot express: null in a list, left out of an object.
Value fn() {
  return Value::makeFunction([](const std::vector<Value>&) { return Value(); });
}

struct WriteCase {
  const char* name;
  Value value;
  const char* text;
};

TEST(JsonWrite, FollowsJsonStringify) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Some rows guard edges. 9007199254740994 is 2^53 + 2, so integral doubles must print in full
  // even past the range where each integer is exact. Date -1 is one millisecond before the epoch
  // and must borrow from the day before, giving 23:59:59.999, not a negative part. Years outside 0
  // to 9999 take a sign and six digits. The lone byte FF becomes EF BF BD, the UTF-8 form of
  // U+FFFD.
  const std::vector<WriteCase> cases = {
      {"null", Value(nullptr), "null"},
      {"undefined alone", Value(), "null"},
      {"bools", L({true, false}), "[true,false]"},
      {"ints and uints stay integers", L({5, -7, std::uint32_t{4000000000u}}), "[5,-7,4000000000]"},
      {"integral numbers have no fraction", L({2.0, -3.0, 9007199254740994.0}), "[2,-3,9007199254740994]"},
      {"other numbers", L({0.5, -1.25, 1e21, 1e-7}), "[0.5,-1.25,1e+21,1e-07]"},
      {"minus zero", Value(-0.0), "0"},
      {"NaN and the infinities are null", L({nan, inf, -inf}), "[null,null,null]"},
      {"text is escaped", Value("a\"b\\\n\x01\xC3\xA9"), "\"a\\\"b\\\\\\n\\u0001\xC3\xA9\""},
      {"text that is not UTF-8 is replaced", Value("a\xFF"), "\"a\xEF\xBF\xBD\""},
      {"epoch date", Value(rt::Date{0}), "\"1970-01-01T00:00:00.000Z\""},
      {"date with milliseconds", Value(rt::Date{1700000000123.0}), "\"2023-11-14T22:13:20.123Z\""},
      {"date before the epoch", Value(rt::Date{-1}), "\"1969-12-31T23:59:59.999Z\""},
      {"date past year 9999", Value(rt::Date{253402300800000.0}), "\"+010000-01-01T00:00:00.000Z\""},
      {"date before year 0", Value(rt::Date{-62198755200000.0}), "\"-000001-01-01T00:00:00.000Z\""},
      {"invalid date", Value(rt::Date{nan}), "null"},
      {"bytes are a list of numbers", Value::newBytes({0, 7, 255}), "[0,7,255]"},
      {"undefined and references are null in lists", L({Value(), fn(), nullptr, 1}), "[null,null,null,1]"},
      {"undefined and references are left out of objects", O({{"u", Value()}, {"f", fn()}, {"n", nullptr}, {"b", 1}}),
       "{\"n\":null,\"b\":1}"},
      {"member order is kept", O({{"z", 1}, {"a", 2}, {"m", 3}}), "{\"z\":1,\"a\":2,\"m\":3}"},
      {"nested", O({{"completed", O({{"Game1", O({})}})}, {"PlayingLevel", L({3, 12})}, {"empty", L({})}}),
       "{\"completed\":{\"Game1\":{}},\"PlayingLevel\":[3,12],\"empty\":[]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(json::stringify(c.value), c.text);
  }
}

// Meeting the same list twice is not a cycle: only a container found inside itself must be
// refused, so a writer may not reject whatever it has seen before.
TEST(JsonWrite, SharedListIsWrittenAtEachPlace) {
  Value shared = L({1});
  EXPECT_EQ(json::stringify(O({{"a", shared}, {"b", shared}})), "{\"a\":[1],\"b\":[1]}");
}

TEST(JsonWrite, RefusesCyclesAndExcessiveNesting) {
  Value cyclic = O({});
  // Copying a Value shares its object, so the list stored under "self" holds the very object that
  // holds the list.
  cyclic.object()->set("self", L({cyclic}));
  EXPECT_THROW(json::stringify(cyclic), json::Error);
  // Empties the object so that it and the list no longer hold each other.
  cyclic.object()->clear();

  Value deep = L({});
  // The count starts at 1 because the empty list is already one level. The loop therefore ends
  // with exactly kMaxDepth levels, and the one extra wrap below must throw.
  for (int i = 1; i < json::kMaxDepth; ++i) deep = L({deep});
  EXPECT_NO_THROW(json::stringify(deep));
  EXPECT_THROW(json::stringify(L({deep})), json::Error);
}

struct ReadCase {
  const char* name;
  const char* text;
  Value want;  // compared with deepEquals, so the kinds (int, uint, number) must match
};

TEST(JsonRead, NumbersGetTheNarrowestKind) {
  // Integral values become an int if they fit 32 signed bits, else a uint if they fit 32 unsigned
  // bits, else a number. The rows sit on both sides of each border, such as 4294967295 and
  // 4294967296. The spelling does not matter, so 1e3 is the int 1000, but -0.0 stays a number
  // because an int has no minus zero.
  const std::vector<ReadCase> cases = {
      {"small integer", "5", Value(5)},
      {"smallest int", "-2147483648", Value(std::numeric_limits<std::int32_t>::min())},
      {"above int is uint", "2147483648", Value(std::uint32_t{2147483648u})},
      {"largest uint", "4294967295", Value(std::uint32_t{4294967295u})},
      {"above uint is a number", "4294967296", Value(4294967296.0)},
      {"below int is a number", "-2147483649", Value(-2147483649.0)},
      {"huge integer is a number", "18446744073709551615", Value(18446744073709551615.0)},
      {"integral with a fraction part is an int", "5.0", Value(5)},
      {"integral with an exponent is an int", "1e3", Value(1000)},
      {"fraction is a number", "0.5", Value(0.5)},
      {"minus zero stays a number", "-0.0", Value(-0.0)},
      {"large fraction-free float beyond uint", "1e10", Value(1e10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto v = json::parse(c.text, &error);
    // ASSERT rather than EXPECT, since v is dereferenced next; a failure here ends the test and
    // skips the remaining rows.
    ASSERT_TRUE(v) << error;
    EXPECT_TRUE(v->deepEquals(c.want)) << v->debugString() << " (" << v->typeName() << ")";
  }
}

TEST(JsonRead, StructuresKeepTheirOrder) {
  const std::vector<ReadCase> cases = {
      {"list", "[1, \"a\", null, true, [], {}]", L({1, "a", nullptr, true, L({}), O({})})},
      {"object order as written", "{\"z\": 1, \"a\": {\"y\": [2], \"b\": false}}",
       O({{"z", 1}, {"a", O({{"y", L({2})}, {"b", false}})}})},
      {"escapes", "\"\\u00e9\\n\\ud83d\\ude00\"", Value("\xC3\xA9\n\xF0\x9F\x98\x80")},
      {"whitespace around", " \n\t{} ", O({})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto v = json::parse(c.text, &error);
    ASSERT_TRUE(v) << error;
    EXPECT_TRUE(v->deepEquals(c.want)) << v->debugString();
  }
}

TEST(JsonRead, MalformedTextGivesAnError) {
  // Offsets count from 0, so with kMaxDepth at 256 the first bracket too many is the one at byte
  // 256.
  const std::string deep = std::string(json::kMaxDepth + 1, '[') + std::string(json::kMaxDepth + 1, ']');
  // The second text needs only to occur somewhere in the message. In "[1,]" the offset 3 points at
  // the bracket where a value was expected, and in "1 2" the offset 2 points at the second value.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "at byte 0"},
      {"{", "at byte 1"},
      {"[1,]", "at byte 3"},
      {"{\"a\" 1}", "at byte 5"},
      {"{'a': 1}", "at byte 1"},
      {"nul", "at byte"},
      {"1 2", "at byte 2"},
      {"NaN", "at byte 0"},
      {"\"\\ud800\"", "surrogate"},
      {"\"\xFF\"", "at byte 1"},
      {"\"unterminated", "at byte"},
      {"1e400", "number overflow"},
      {deep, "nesting deeper than 256 levels at byte 256"},
  };
  for (const auto& [text, part] : cases) {
    // Cuts the label short, as the deeply nested text runs to hundreds of brackets.
    SCOPED_TRACE(text.substr(0, 20));
    std::string error;
    auto v = json::parse(text, &error);
    EXPECT_FALSE(v);
    EXPECT_NE(error.find(part), std::string::npos) << error;
  }
  // Nesting right at the limit is fine.
  const std::string atLimit = std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']');
  EXPECT_TRUE(json::parse(atLimit));
  // A bracket inside a string does not count as nesting.
  EXPECT_TRUE(json::parse("\"" + std::string(1000, '[') + "\""));
}

TEST(JsonRoundTrip, RecordComesBackAsItWent) {
  Value record = O({
      {"tcoin", 40},
      {"TotalHintCount", 12.5},
      {"NewTotalHintCount", 50.0},
      {"SessionNumber", std::uint32_t{3}},
      {"Language", "hebrew"},
      {"Langstr", ""},
      {"effctsound", true},
      {"entry", std::numeric_limits<double>::quiet_NaN()},
      {"PlayingLevel", L({3, 12})},
      {"levelslcountss", L({"", 0, 0})},
      {"completed", O({{"Game1", O({})}})},
      {"Object1to10", O({{"Game2", O({{"items", L({O({{"x", 1.5}})})}})}})},
  });
  std::string error;
  auto back = json::parse(json::stringify(record), &error);
  ASSERT_TRUE(back) << error;
  // NaN is written as null; integral numbers come back as ints (the fields
  // give them their types back); everything else as it went.
  auto expected = record.object()->copy();
  expected->set("entry", nullptr);
  expected->set("NewTotalHintCount", 50);
  // Written as plain 3, the uint leaves no trace of its kind in the text and is read as the
  // narrowest one, an int.
  expected->set("SessionNumber", 3);
  EXPECT_TRUE(back->deepEquals(Value(expected))) << back->debugString();
}

TEST(JsonAdapter, FromJsonAcceptsBothFlavours) {
  nlohmann::json plain = nlohmann::json::parse(R"({"b": 1, "a": [true]})");
  Value v = json::fromJson(plain);
  EXPECT_TRUE(v.deepEquals(O({{"a", L({true})}, {"b", 1}})));  // the plain flavour sorts its keys
  // "b" is set before "a" so that a tree which sorted its keys would show "a" first and fail the
  // next check.
  json::Json ordered = json::toJson(O({{"b", 1}, {"a", 2}}));
  EXPECT_EQ(ordered.begin().key(), "b");
  EXPECT_TRUE(json::fromJson(ordered).deepEquals(O({{"b", 1}, {"a", 2}})));
}

}  // namespace

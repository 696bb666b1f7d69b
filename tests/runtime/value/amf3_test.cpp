/*
 * Checks the AMF3 encoder and decoder against fixed bytes, against each other and against
 * malformed input. The wire tests compare exact bytes, the round-trip tests check values, member
 * order and which lists and objects are shared, and the decode tests look for a message with a
 * byte offset. A large part deals with `encodeInto`, which keeps state between calls: a record is
 * changed and saved over and over, and the result has to match an encoder that has no past. The
 * small builders at the top make the values and byte strings for all of them.
 */
#include "runtime/value/amf3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using rt::Bytes;
using rt::Value;
namespace amf3 = rt::amf3;

// A new list is made on each call. Copies of the Value refer to the same list, so a test that
// wants sharing keeps the Value and places it twice.
Value L(std::initializer_list<Value> items) { return Value(rt::makeList(std::vector<Value>(items))); }

// Members are set in the order given, and that order decides the bytes.
Value O(std::initializer_list<std::pair<std::string, Value>> members) {
  auto o = rt::makeObject();
  for (const auto& [k, v] : members) o->set(k, v);
  return Value(o);
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Used for deep nesting, where the same few header bytes are needed hundreds of times. With n at 0
// the result is empty.
Bytes repeat(const Bytes& part, int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Bytes are compared as text so that a failure prints something readable. The high half of a byte
// comes first: 0x2C gives "2c".
std::string hex(const Bytes& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (std::uint8_t c : b) {
    if (!s.empty()) s += ' ';
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

// The eight big-endian bytes of a double.
Bytes dbl(double d) {
  // The first byte of the encoding is the type marker, which is dropped. As this relies on the
  // encoder under test, some cases below spell out the bytes of a double in full.
  Bytes out = amf3::encode(Value(d));
  return Bytes(out.begin() + 1, out.end());
}

// A U29 as the format writes it (n below 2^28).
Bytes u29(int n) {
  // From 2^28 on the encoder writes a double, and what is left after the marker would be the eight
  // bytes of that. As an example, 300 is 2 * 128 + 44 and gives 0x82 0x2C.
  Bytes out = amf3::encode(Value(n));
  return Bytes(out.begin() + 1, out.end());
}

struct WireCase {
  const char* name;
  Value value;    // what is encoded
  Bytes wire;     // the bytes of the published format
  Value decoded;  // what decoding the bytes gives (undefined: the value itself)
};

// Lengths and counts share their number with a low bit: 1 means the content follows, 0 means a
// reference. "hello" has the header 5 * 2 + 1 = 0x0B, and the reference to string 0 is 0x00. The
// integers sit on both sides of each size step, since seven bits go into a byte until the fourth,
// which takes eight.
std::vector<WireCase> wireCases() {
  // NaN is not equal to itself under ==, so this case also relies on `deepEquals` taking two NaNs
  // as equal.
  const Value nan = Value(std::numeric_limits<double>::quiet_NaN());
  return {
      {"undefined", Value(), {0x00}, Value()},
      {"null", Value(nullptr), {0x01}, Value()},
      {"false", Value(false), {0x02}, Value()},
      {"true", Value(true), {0x03}, Value()},
      {"int 0", Value(0), {0x04, 0x00}, Value()},
      {"int 0x7F, one byte", Value(0x7F), {0x04, 0x7F}, Value()},
      {"int 0x80, two bytes", Value(0x80), {0x04, 0x81, 0x00}, Value()},
      {"int 0x3FFF, two bytes", Value(0x3FFF), {0x04, 0xFF, 0x7F}, Value()},
      {"int 0x4000, three bytes", Value(0x4000), {0x04, 0x81, 0x80, 0x00}, Value()},
      {"int 0x1FFFFF, three bytes", Value(0x1FFFFF), {0x04, 0xFF, 0xFF, 0x7F}, Value()},
      {"int 0x200000, four bytes", Value(0x200000), {0x04, 0x80, 0xC0, 0x80, 0x00}, Value()},
      {"int 2^28-1, largest integer", Value((1 << 28) - 1), {0x04, 0xBF, 0xFF, 0xFF, 0xFF}, Value()},
      {"int -1 as 29 bits", Value(-1), {0x04, 0xFF, 0xFF, 0xFF, 0xFF}, Value()},
      {"int -2^28, smallest integer", Value(-(1 << 28)), {0x04, 0xC0, 0x80, 0x80, 0x00}, Value()},
      {"int 2^28 becomes a double", Value(1 << 28),
       {0x05, 0x41, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, Value(268435456.0)},
      {"int -2^28-1 becomes a double", Value(-(1 << 28) - 1), cat({{0x05}, dbl(-268435457.0)}),
       Value(-268435457.0)},
      {"uint in range becomes an integer", Value(std::uint32_t{300}), {0x04, 0x82, 0x2C}, Value(300)},
      {"uint above 2^28 becomes a double", Value(std::uint32_t{4294967295u}),
       {0x05, 0x41, 0xEF, 0xFF, 0xFF, 0xFF, 0xE0, 0x00, 0x00}, Value(4294967295.0)},
      {"integral number stays a double", Value(1.0), {0x05, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, Value()},
      {"number 0.5", Value(0.5), {0x05, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0}, Value()},
      {"number -0", Value(-0.0), {0x05, 0x80, 0, 0, 0, 0, 0, 0, 0}, Value()},
      {"number NaN", nan, {0x05, 0x7F, 0xF8, 0, 0, 0, 0, 0, 0}, Value()},
      {"text", Value("hello"), {0x06, 0x0B, 'h', 'e', 'l', 'l', 'o'}, Value()},
      {"empty text", Value(""), {0x06, 0x01}, Value()},
      {"repeated text is a string reference", L({"hello", "hello"}),
       {0x09, 0x05, 0x01, 0x06, 0x0B, 'h', 'e', 'l', 'l', 'o', 0x06, 0x00}, Value()},
      {"empty text is never referenced", L({"", "", "a", "a"}),
       {0x09, 0x09, 0x01, 0x06, 0x01, 0x06, 0x01, 0x06, 0x03, 'a', 0x06, 0x00}, Value()},
      {"date", Value(rt::Date{1000.0}), cat({{0x08, 0x01}, dbl(1000.0)}), Value()},
      {"byte array", Value::newBytes({1, 2, 3}), {0x0C, 0x07, 0x01, 0x02, 0x03}, Value()},
      {"dense array", L({1, 2, 3}), {0x09, 0x07, 0x01, 0x04, 0x01, 0x04, 0x02, 0x04, 0x03}, Value()},
      {"empty array", L({}), {0x09, 0x01, 0x01}, Value()},
      {"empty object", O({}), {0x0A, 0x0B, 0x01, 0x01}, Value()},
      {"two objects: inline traits, then the trait reference; member names referenced",
       L({O({{"a", 1}, {"b", "a"}}), O({{"a", 2}})}),
       {0x09, 0x05, 0x01,                                // list of two
        0x0A, 0x0B, 0x01,                                // object, anonymous dynamic trait
        0x03, 'a', 0x04, 0x01, 0x03, 'b', 0x06, 0x00,    // a: 1, b: "a" (string reference 0)
        0x01,                                            // end of members
        0x0A, 0x01,                                      // object, trait reference 0
        0x00, 0x04, 0x02, 0x01},                         // a (string reference 0): 2, end
       Value()},
      {"a list reached twice is an object reference", [] {
         // The object takes slot 0 of the object table and the list slot 1, so the second member
         // is the list marker and 1 * 2 = 0x02.
         Value shared = L({1});
         return O({{"a", shared}, {"b", shared}});
       }(),
       {0x0A, 0x0B, 0x01, 0x03, 'a', 0x09, 0x03, 0x01, 0x04, 0x01, 0x03, 'b', 0x09, 0x02, 0x01}, Value()},
      {"dates take object-table slots", [] {
         // The outer list has slot 0, the date slot 1 and the shared list slot 2, so the reference
         // is 2 * 2 = 0x04. If the date took no slot it would be 0x02.
         Value shared = L({});
         return L({Value(rt::Date{0}), shared, shared});
       }(),
       cat({{0x09, 0x07, 0x01, 0x08, 0x01}, dbl(0), {0x09, 0x01, 0x01, 0x09, 0x04}}), Value()},
      {"undefined member is kept", O({{"u", Value()}}), {0x0A, 0x0B, 0x01, 0x03, 'u', 0x00, 0x01}, Value()},
  };
}

TEST(Amf3Wire, EncodesAndDecodesThePublishedBytes) {
  for (const auto& c : wireCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hex(amf3::encode(c.value)), hex(c.wire));
    auto r = amf3::decode(c.wire);
    ASSERT_TRUE(r.ok) << r.error;
    // No byte may be left over or counted twice, as callers may use `consumed` to find what comes
    // next.
    EXPECT_EQ(r.consumed, c.wire.size());
    // An undefined `decoded` stands for the value itself. That also suits the case where the value
    // is undefined, since both are then the same.
    const Value& want = c.decoded.isUndefined() ? c.value : c.decoded;
    EXPECT_TRUE(r.value.deepEquals(want)) << r.value.debugString() << " vs " << want.debugString();
  }
}

// These run one way only: encoding `want` would give other bytes than `wire`.
struct DecodeCase {
  const char* name;
  Bytes wire;
  Value want;
};

TEST(Amf3Wire, DecodesFormsTheEncoderNeverWrites) {
  // The object headers can be read bit by bit. 0x23 has a sealed count of 2 in its upper bits and
  // no dynamic bit, 0x1B has one sealed member and the dynamic bit 0x08, and 0x13 has one sealed
  // member alone. The class name P has to be read to get past it but does not show in the decoded
  // object. XML takes an object-table slot although it decodes to text, so behind the list in slot
  // 0 its reference is 0x02.
  const std::vector<DecodeCase> cases = {
      {"mixed array: associative part first, then dense indices",
       {0x09, 0x05, 0x03, 'k', 0x06, 0x03, 'v', 0x01, 0x04, 0x07, 0x04, 0x08},
       O({{"k", "v"}, {"0", 7}, {"1", 8}})},
      {"mixed array: a dense element wins over a member of the same name",
       {0x09, 0x03, 0x03, '0', 0x04, 0x01, 0x01, 0x04, 0x02}, O({{"0", 2}})},
      {"typed object with sealed members", {0x0A, 0x23, 0x03, 'P', 0x03, 'x', 0x03, 'y', 0x04, 0x01, 0x04, 0x02},
       O({{"x", 1}, {"y", 2}})},
      {"typed dynamic object: sealed then dynamic members",
       {0x0A, 0x1B, 0x03, 'P', 0x03, 'x', 0x04, 0x01, 0x03, 'z', 0x04, 0x03, 0x01}, O({{"x", 1}, {"z", 3}})},
      {"typed traits referenced by a second object",
       {0x09, 0x05, 0x01, 0x0A, 0x13, 0x03, 'P', 0x03, 'x', 0x04, 0x01, 0x0A, 0x01, 0x04, 0x02},
       L({O({{"x", 1}}), O({{"x", 2}})})},
      {"date reference", cat({{0x09, 0x05, 0x01, 0x08, 0x01}, dbl(5), {0x08, 0x02}}),
       L({Value(rt::Date{5}), Value(rt::Date{5})})},
      {"XML as text", {0x0B, 0x09, '<', 'a', '/', '>'}, Value("<a/>")},
      {"XMLDocument as text", {0x07, 0x09, '<', 'a', '/', '>'}, Value("<a/>")},
      {"XML reference", {0x09, 0x05, 0x01, 0x0B, 0x03, 'x', 0x0B, 0x02}, L({"x", "x"})},
      {"integer in a non-minimal encoding", {0x04, 0x80, 0x01}, Value(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = amf3::decode(c.wire);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.value.deepEquals(c.want)) << r.value.debugString();
  }
}

// One record with every value type that the encoder accepts. The list and the byte array are each
// placed under two keys to test sharing, and the smallest 32-bit int and the large uint lie
// outside the 29-bit range, so they come back as numbers.
Value allKinds() {
  Value shared = L({1, 2, 3});
  Value bytes = Value::newBytes({0, 255, 7});
  return O({
      {"tcoin", 40},
      {"negative", -5},
      {"wideInt", std::numeric_limits<std::int32_t>::min()},
      {"count", 2.0},
      {"half", 0.5},
      {"nan", std::numeric_limits<double>::quiet_NaN()},
      {"inf", -std::numeric_limits<double>::infinity()},
      {"bigUInt", std::uint32_t{3000000000u}},
      {"flag", true},
      {"off", false},
      {"none", nullptr},
      {"missing", Value()},
      {"Language", "english"},
      {"Langstr", ""},
      {"unicode", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93"},
      {"when", Value(rt::Date{1700000000123.0})},
      {"bytes", bytes},
      {"bytesAgain", bytes},
      {"PlayingLevel", shared},
      {"LevelOpenedArr", shared},
      {"completed", O({{"Game1", O({})}, {"Game2", O({{"english", "english"}})}})},
      {"Object1to10", O({{"Game3", O({{"items", L({L({1, "a"}), L({}), O({{"x", Value()}})})}})}})},
      {"holes", L({Value(), nullptr, 1})},
  });
}

TEST(Amf3RoundTrip, RecordOfEveryKindComesBackEqual) {
  Value record = allKinds();
  Bytes wire = amf3::encode(record);
  auto r = amf3::decode(wire);
  ASSERT_TRUE(r.ok) << r.error;
  auto back = r.value.object();
  ASSERT_TRUE(back);

  // Types survive: int stays int, number stays number, even when integral.
  EXPECT_TRUE(back->get("tcoin").isInt());
  EXPECT_TRUE(back->get("count").isNumber());
  EXPECT_TRUE(back->get("wideInt").isNumber());
  EXPECT_EQ(back->get("wideInt").toNumber(), -2147483648.0);
  EXPECT_TRUE(back->get("bigUInt").isNumber());
  EXPECT_EQ(back->get("bigUInt").toUInt(), 3000000000u);
  EXPECT_TRUE(std::isnan(back->get("nan").toNumber()));
  EXPECT_TRUE(back->has("missing"));
  EXPECT_TRUE(back->get("missing").isUndefined());

  // Sharing survives.
  EXPECT_EQ(back->getList("PlayingLevel"), back->getList("LevelOpenedArr"));
  // These compare the storage and not its content: two equal byte arrays decoded apart would fail.
  EXPECT_EQ(back->get("bytes").bytes(), back->get("bytesAgain").bytes());
  // Everything but the int/uint retyping compares equal, members in order.
  auto expected = record.object()->copy();
  // Setting a key that exists keeps its place, so the two retyped members do not disturb the order
  // that is compared.
  expected->set("wideInt", -2147483648.0);
  expected->set("bigUInt", 3000000000.0);
  EXPECT_TRUE(r.value.deepEquals(Value(expected))) << r.value.debugString();

  // Encoding the decoded record gives the same bytes.
  EXPECT_EQ(hex(amf3::encode(r.value)), hex(wire));

  // An in-place change is seen through both keys.
  back->getList("PlayingLevel")->push(Value(4));
  // The list had three items, and the fourth was pushed through the other key.
  EXPECT_EQ(back->getList("LevelOpenedArr")->size(), 4u);
}

TEST(Amf3RoundTrip, SharedObjectInsideTwoRecordsKeysStaysOneObject) {
  Value band = O({{"Game4", O({{"found", L({1})}})}});
  Value record = O({{"Object1to10", band}, {"nested", O({{"again", band}})}});
  auto r = amf3::decode(amf3::encode(record));
  ASSERT_TRUE(r.ok) << r.error;
  auto o = r.value.object();
  // Compares the pointers, so two equal copies would not do.
  EXPECT_EQ(o->getObject("Object1to10"), o->getObject("nested")->getObject("again"));
}

TEST(Amf3RoundTrip, AReferenceLateInTheInputGivesTheValueOfAReadingThatKeptEverything) {
  // The reader meets the shared list again deep inside the last member,
  // with members of other objects gathered at every depth before it: what
  // it read up to there must not leak into the reading that keeps every
  // list and object from the start.
  Value shared = L({"shared", 1});
  // `shared` is written in full as `s` and referred to at two other depths. The record, `first`,
  // `deep`, `texts` and `second` take slots 0 to 4, so the list has slot 5 and both references are
  // written as 5 * 2 = 0x0A.
  Value record = O({
      {"first", O({{"m", 1}, {"deep", O({{"x", "y"}})}})},
      {"texts", L({"a", "b", "c"})},
      {"second", O({{"n", 2}, {"s", shared}, {"inner", O({{"k", 3}, {"t", shared}})}})},
      {"after", O({{"z", shared}})},
  });
  auto r = amf3::decode(amf3::encode(record));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.value.deepEquals(record)) << r.value.debugString();
  const auto second = r.value.object()->getObject("second");
  EXPECT_EQ(second->getList("s"), second->getObject("inner")->getList("t"));
  EXPECT_EQ(second->getList("s"), r.value.object()->getObject("after")->getList("z"));
}

TEST(Amf3Encode, IntoABufferGivesTheBytesOfEncode) {
  // One buffer used again and again, as the save does: each call replaces
  // its contents, and the tables kept between calls start empty each time.
  const std::vector<Value> values = {allKinds(), Value("text"), O({{"a", L({1, "x", "x"})}}), Value(5), allKinds()};
  // The buffer starts with bytes of its own, so an encoder that appended would fail on the first
  // value.
  Bytes out = {0xAA, 0xBB};
  for (std::size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(i);
    amf3::encodeInto(values[i], out);
    EXPECT_EQ(hex(out), hex(amf3::encode(values[i])));
  }
  Value cycle = L({1});
  cycle.list()->push(cycle);
  EXPECT_THROW(amf3::encodeInto(cycle, out), amf3::EncodeError);
  // A refused value leaves the buffer empty, with neither the old content nor half of the new.
  EXPECT_TRUE(out.empty());
  // Undoes the cycle, as a list that holds itself would keep itself alive after the test.
  cycle.list()->clear();
  // The throw stopped an encode half way. What it had entered in the tables must not show in the
  // next one.
  amf3::encodeInto(values[0], out);
  EXPECT_EQ(hex(out), hex(amf3::encode(values[0])));
}

// What an encoder that has never run writes for v: one on a thread of its
// own, whose tables are new.
Bytes freshEncode(const Value& v) {
  Bytes out;
  // The join ends the thread before `out` is returned and before `v` can go away. An exception
  // leaving the thread's function would end the whole process, so the callers below pass only
  // values that `encodeInto` has just accepted.
  std::thread([&] { out = amf3::encode(v); }).join();
  return out;
}

TEST(Amf3Encode, ARecordChangedBetweenSavesGivesTheBytesOfANewEncoder) {
  // One record encoded after each change into the same buffer, as the saves
  // do: whatever the encodes before it met, each gives the bytes of an
  // encoder that meets the record for the first time.
  const std::string alikeX = "aaaaaaaaXbbbbbbbb";  // 17 bytes, alike at both ends
  const std::string alikeY = "aaaaaaaaYbbbbbbbb";
  // "x" and "y" are member names here and values in `list`. Both kinds share one string table, so
  // a change to the one can turn the other from a reference into text or back.
  auto names = rt::makeObject();
  names->set("x", Value(1));
  names->set("y", Value(2));
  auto list = rt::makeList({Value("x"), Value("y"), Value("x")});
  auto record = rt::makeObject();
  auto shared = rt::makeList({Value(1)});
  record->set("a", Value("a text longer than sixteen bytes"));
  record->set("b", Value(list));
  record->set("names", Value(names));
  record->set("s1", Value(shared));
  record->set("s2", Value(shared));  // a reference to s1's list
  // The changes build on one another, and a step may rely on what an earlier one left, so they
  // cannot be reordered or dropped singly.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"unchanged", [] {}},
      {"a date before the shared list", [&] { list->push(Value(rt::Date{1.5e12})); }},
      {"the date moved after it", [&] {
         // Takes off the date that the step before pushed. The new date goes into the shared list,
         // so the list keeps the slot it had before any date was there.
         list->resize(list->size() - 1);
         shared->push(Value(rt::Date{2.5e12}));
       }},
      {"the sharing undone", [&] { record->set("s2", Value(rt::makeList({Value(1)}))); }},
      {"the sharing turned round", [&] {
         // The lists under `s1` and `s2` change places, and the one now written first has equal
         // content only in part, so kept bytes cannot be matched by key.
         record->set("s1", record->get("s2"));
         record->set("s2", Value(shared));
       }},
      {"first text changed", [&] { record->set("a", Value("short")); }},
      {"a later string moved first", [&] { list->set(0, Value("y")); }},
      {"a name written as a value first", [&] { record->set("a", Value("names")); }},
      {"alike text replaced", [&] {
         record->set("a", Value(alikeX));
         list->push(Value(alikeX));
       }},
      {"alike text replaced by its twin", [&] { record->set("a", Value(alikeY)); }},
      {"member removed", [&] { record->remove("a"); }},
      {"strings added at the front", [&] {
         // Builds a new object so that new members come first. The loop then sets `names` again,
         // which puts the object back as its value but leaves it in second place, ahead of all
         // that used to precede it.
         auto front = rt::makeObject();
         front->set("z", Value("x"));
         front->set("names", Value(list));
         for (const auto& [key, value] : *record) front->set(key, value);
         // The changes and the loop below reach `record` by reference, so they see the new object
         // from here on.
         record = front;
       }},
      {"texts written again later", [&] {
         // `list` is written before `a` and `e`, which then only refer to its two texts. When the
         // next change gives the list "aaaaaaaaX2", the text ending in X1 must be written out
         // under `a`. The two agree in their first eight bytes.
         list->push(Value("eight ch"));
         list->push(Value("aaaaaaaaX1"));
         record->set("a", Value("aaaaaaaaX1"));
         record->set("e", Value("eight ch"));
       }},
      {"the first one changed past its first eight bytes", [&] { list->set(list->size() - 1, Value("aaaaaaaaX2")); }},
      {"more long text than the steps keep", [&] {
         auto texts = rt::makeList();
         // Sixty texts of 20,000 bytes come to 1.2 MB. The letters repeat after 26, and the number
         // at the end keeps texts such as 0 and 26 apart.
         for (int i = 0; i < 60; ++i)
           texts->push(Value(std::string(20000, static_cast<char>('A' + i % 26)) + std::to_string(i)));
         // The second half of the list is references to the first. When a later change replaces
         // item 58, item 118 has to be written out in full.
         for (int i = 0; i < 60; ++i) texts->push(texts->at(static_cast<std::size_t>(i)));
         record->set("texts", Value(texts));
       }},
      {"a text past them changed", [&] { record->getList("texts")->set(58, Value("x")); }},
      {"emptied", [&] { record = rt::makeObject(); }},
      {"back again", [&] { record->set("names", Value(names)); }},
  };
  Bytes out;
  Bytes other;
  int n = 0;
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    // Taken after the change, as some changes put a new object in `record`.
    const Value v(record);
    // Other values written between the saves, after every third change into
    // a buffer of their own (which drops the steps kept for `out`: a change
    // that must meet them comes at another place).
    if (++n % 3 == 0) amf3::encodeInto(Value(list), other);
    (void)amf3::encode(Value(names));
    amf3::encodeInto(v, out);
    EXPECT_EQ(hex(out), hex(freshEncode(v)));
    auto r = amf3::decode(out);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.value.deepEquals(v));
  }
}

TEST(Amf3Encode, ValuesChangedDeepInsideGiveTheBytesOfANewEncoder) {
  // A record whose lists and objects are mostly left as they were between
  // saves: what did not change is written as before, whatever changed
  // around it, before it, inside it or in what it refers to.
  auto level = [](int n) {
    // Levels have the same shape and share member names and the texts "room0" to "room2", so later
    // ones are mostly references. The numbers differ: level 2 has x at 20, 21 and 22 and `elapsed`
    // at 3.
    auto rooms = rt::makeList();
    for (int i = 0; i < 3; ++i)
      rooms->push(O({{"name", Value("room" + std::to_string(i))}, {"x", Value(n * 10 + i)}, {"seen", Value(i % 2 == 0)}}));
    auto state = rt::makeObject();
    state->set("rooms", Value(rooms));
    state->set("journal", L({Value("level " + std::to_string(n) + ": a line longer than eight"), Value("short")}));
    state->set("elapsed", Value(n * 1.5));
    return state;
  };
  auto band = rt::makeObject();
  for (int n = 1; n <= 4; ++n) band->set("Game" + std::to_string(n), Value(level(n)));
  auto other = rt::makeObject();
  for (int n = 5; n <= 6; ++n) other->set("Game" + std::to_string(n), Value(level(n)));
  auto record = rt::makeObject();
  record->set("coins", Value(5));
  record->set("band", Value(band));
  record->set("other", Value(other));
  record->set("tail", L({Value("room1"), Value(7)}));
  // Looks the level up by its key at the time of the call. After the swap, `game(3)` is the level
  // that was made as number 4.
  auto game = [&](int n) { return (n <= 4 ? band : other)->getObject("Game" + std::to_string(n)); };
  auto rooms = [&](int n) { return game(n)->getList("rooms"); };
  // Each change starts from the record the one before left. Moving Game5 one deeper, for example,
  // must be undone by the next step, or `game(5)` would give the wrapper when its journal is asked
  // for further down.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"unchanged", [] {}},
      {"unchanged again", [] {}},
      {"a scalar before everything, same length", [&] { record->set("coins", Value(6)); }},
      {"a scalar before everything, longer", [&] { record->set("coins", Value(100000)); }},
      {"then back, shorter", [&] { record->set("coins", Value(1)); }},
      {"a room deep inside changed", [&] { rooms(2)->set(1, O({{"name", Value("room1")}, {"x", Value(99)}})); }},
      {"a member of a room changed in place", [&] { rooms(3)->at(0).object()->set("x", Value(-3)); }},
      {"a level's list grown", [&] { game(1)->getList("journal")->push(Value(rt::Date{1.5e12})); }},
      {"a level replaced by an equal copy", [&] { band->set("Game2", Value(game(2)->copy())); }},
      {"two levels swapped", [&] {
         // Held in `a` because the next line overwrites the member.
         const Value a = band->get("Game3");
         band->set("Game3", band->get("Game4"));
         band->set("Game4", a);
       }},
      {"a level moved one deeper", [&] { other->set("Game5", Value(O({{"inner", Value(game(5))}}).object())); }},
      {"back where it was", [&] { other->set("Game5", other->getObject("Game5")->get("inner")); }},
      {"a new string before the bands", [&] { record->set("coins", Value("a text no encode met before")); }},
      {"a level refers to one written before it", [&] { game(6)->set("same", Value(game(1))); }},
      {"that one now written after it", [&] {
         // Removing the member and setting it again moves it to the end, behind `other`. Game1 is
         // now met first inside Game6, where it is written in full, and `band` holds the
         // reference.
         record->remove("band");
         record->set("band", Value(band));
       }},
      {"the first object written moved later", [&] {
         // The list takes slot 1 of the object table, right after the record, so what comes behind
         // it moves up by one and references to it must be renumbered even where nothing else
         // changed.
         record->set("coins", L({Value(1)}));
         record->set("first", Value(rt::makeObject()));
       }},
      {"it gone", [&] { record->remove("first"); }},
      {"a byte array inside a level", [&] { game(1)->set("bytes", Value::newBytes({1, 2, 3})); }},
      {"its bytes changed with nothing else", [&] { game(1)->get("bytes").bytes()->push_back(4); }},
      {"a shared list held in two places", [&] {
         // The tail list is now reached from three places. Game6 comes first in the record's order
         // by now, so the list is written there, and the tail itself becomes a reference.
         game(2)->set("shared", record->get("tail"));
         game(6)->set("shared", record->get("tail"));
       }},
      {"the shared list changed", [&] { record->getList("tail")->push(Value("more")); }},
      {"a long text inside unchanged parts moved", [&] { record->set("coins", Value(std::string(300, 'x'))); }},
      {"then changed after the move", [&] { game(5)->getList("journal")->set(0, Value("replaced text, longer than eight")); }},
  };
  // One buffer for all the saves, and no other encode on this thread between them: the comparison
  // runs on a thread of its own. So the encoder meets its own last save each time.
  Bytes out;
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    const Value v(record);
    amf3::encodeInto(v, out);
    ASSERT_EQ(hex(out), hex(freshEncode(v)));
    auto r = amf3::decode(out);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.value.deepEquals(v));
  }
  // A value that now holds what holds it is refused, unchanged as it is.
  game(6)->set("loop", Value(other));
  // Game6 is a member of `other` and now holds `other`, which makes the cycle. Much of what lies
  // around it is as it was in the save before.
  EXPECT_THROW(amf3::encodeInto(Value(record), out), amf3::EncodeError);
  // Breaks the cycle, so the next save must work again in spite of the one that was refused.
  game(6)->remove("loop");
  amf3::encodeInto(Value(record), out);
  EXPECT_EQ(hex(out), hex(freshEncode(Value(record))));
}

TEST(Amf3Encode, AValueUnchangedSinceTheLastSaveStillMeetsTheRules) {
  // The same lists in the same order as in the save before, nested
  // otherwise: what did not change inside them is refused all the same when
  // it now makes a cycle or nests too deep.
  {
    auto x = rt::makeList();
    auto y = rt::makeList();
    auto s = rt::makeList({Value(x)});  // refers to x, written before it
    y->push(Value(s));
    auto root = rt::makeList({Value(x), Value(y)});
    Bytes out;
    amf3::encodeInto(Value(root), out);
    // In the first save root is [x, y], y is [s] and s refers back to x. From here the lists are
    // moved so that root is [x] and x is [y, s]. They are still met in the order root, x, y, s,
    // but the unchanged reference in s now points at a list that is not finished, which is a
    // cycle.
    y->clear();
    x->push(Value(y));
    x->push(Value(s));  // s, unchanged, now inside the x it refers to
    root->erase(1);
    EXPECT_THROW(amf3::encodeInto(Value(root), out), amf3::EncodeError);
    // Takes s out of x again, which leaves nothing that refers to an enclosing list.
    x->erase(1);
    amf3::encodeInto(Value(root), out);
    EXPECT_EQ(hex(out), hex(freshEncode(Value(root))));
  }
  {
    // Ten empty lists before a chain of 250, then the ten nested.
    auto chain = rt::makeList();
    // Wrapping an empty list 249 times makes 250 levels. With root and holder the first save is
    // 252 deep, within the limit of 256.
    for (int i = 0; i < 249; ++i) chain = rt::makeList({Value(chain)});
    auto holder = rt::makeList({Value(chain)});
    std::vector<rt::ListRef> before;
    auto root = rt::makeList();
    for (int i = 0; i < 10; ++i) {
      before.push_back(rt::makeList());
      root->push(Value(before.back()));
    }
    root->push(Value(holder));
    Bytes out;
    amf3::encodeInto(Value(root), out);
    root->clear();
    root->push(Value(before[0]));
    // Each of the ten lists goes into the one before it, which keeps the order of writing. The
    // depth becomes 1 + 10 + 1 + 250 = 262, though holder and chain did not change.
    for (int i = 0; i < 9; ++i) before[i]->push(Value(before[i + 1]));
    before[9]->push(Value(holder));
    EXPECT_THROW(amf3::encodeInto(Value(root), out), amf3::EncodeError);
  }
}

TEST(Amf3Encode, RandomChangesBetweenSavesGiveTheBytesOfANewEncoder) {
  // Random changes at every depth of a record saved after each: lists and
  // objects added, removed, shared, copied and changed; texts short and long.
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  // The seed is fixed, so a failing round can be run again with the same changes. The argument
  // must not be 0, as it is the divisor, and a seed of 0 would stay 0.
  auto next = [&](std::uint64_t n) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed % n;
  };
  // Lengths of 1, 4, 7, 8, 9, 21 and 40 bytes, with several close to eight.
  const std::vector<std::string> texts = {"a", "room", "english", "eight ch", "nine char", "a text of twenty-one.",
                                          std::string(40, 'q')};
  // A list at the top: the first object written, which carries the trait
  // the others refer to, may lie in a part that did not change.
  auto record = rt::makeList();
  // Every list and object of the record, as it was last walked.
  std::vector<Value> containers;
  // Lists and objects already found are not entered again, so one that is shared is listed once.
  // It counts on a record without cycles, which the checks below keep up.
  std::function<void(const Value&)> walk = [&](const Value& v) {
    if (!v.isList() && !v.isObject()) return;
    for (const Value& c : containers)
      if (c.strictEquals(v)) return;
    containers.push_back(v);
    if (const rt::List* l = v.listIf())
      for (const Value& x : *l) walk(x);
    if (const rt::Object* o = v.objectIf())
      for (const auto& [k, x] : *o) walk(x);
  };
  // Tells whether `to` is `from` itself or lies anywhere inside it. Putting `from` into `to` would
  // make a cycle in just that case.
  std::function<bool(const Value&, const Value&)> reaches = [&](const Value& from, const Value& to) {
    if (from.strictEquals(to)) return true;
    if (const rt::List* l = from.listIf())
      for (const Value& x : *l)
        if (reaches(x, to)) return true;
    if (const rt::Object* o = from.objectIf())
      for (const auto& [k, x] : *o)
        if (reaches(x, to)) return true;
    return false;
  };
  // The second case goes up to 2^30 and so gives ints both inside the 29-bit range and beyond it,
  // where they are written as doubles. Eighths have an exact binary form.
  auto scalar = [&]() -> Value {
    switch (next(5)) {
      case 0: return Value(static_cast<int>(next(300)));
      case 1: return Value(static_cast<int>(next(1u << 30)));
      case 2: return Value(next(2) == 0);
      case 3: return Value(static_cast<double>(next(1000)) / 8);
      default: return Value(texts[next(texts.size())] + (next(3) == 0 ? std::to_string(next(20)) : ""));
    }
  };
  Bytes out;
  for (int round = 0; round < 400; ++round) {
    containers.clear();
    walk(Value(record));
    // The bound is drawn anew for each pass, so a round makes one to three changes.
    for (int k = 0; k < 1 + static_cast<int>(next(3)); ++k) {
      const Value target = containers[next(containers.size())];
      Value v = scalar();
      // Out of ten, 0 and 1 insert a new empty list or object, 2 shares an existing one, 3 inserts
      // a copy and 9 removes something. The rest insert the scalar.
      const std::uint64_t what = next(10);
      if (what < 2) v = next(2) ? Value::newList() : Value::newObject();
      if (what == 2) {
        // Something already in the record, shared, unless it holds the target.
        const Value& shared = containers[next(containers.size())];
        // When sharing would make a cycle, `v` keeps its scalar.
        if (!reaches(shared, target)) v = shared;
      }
      if (what == 3 && (v = containers[next(containers.size())]).isList()) v = Value(v.listIf()->copy());
      else if (what == 3 && v.isObject()) v = Value(v.objectIf()->copy());
      // A copy is a new list or object, but the target may still lie inside it, so this is checked
      // once more before `v` is put in.
      if ((v.isList() || v.isObject()) && reaches(v, target)) continue;
      if (auto list = target.list()) {
        // An empty list has nothing to erase, and `next` cannot be called with 0. For the same
        // reason the index for `set` is drawn from the size plus one.
        if (what == 9 && !list->empty()) list->erase(next(list->size()));
        else if (list->size() < 12 && next(2)) list->push(v);
        else list->set(next(list->size() + 1), v);
      } else if (auto object = target.object()) {
        // With 14 names in all, a set often replaces a member that is there, and a remove often
        // finds one.
        const std::string key = "k" + std::to_string(next(14));
        if (what == 9) object->remove(key);
        else object->set(key, v);
      }
    }
    SCOPED_TRACE(round);
    const Value v(record);
    amf3::encodeInto(v, out);
    // An assertion that ends the test, since the rounds build on each other and the first one that
    // differs is the one to look at.
    ASSERT_EQ(hex(out), hex(amf3::encode(v)));
  }
  // Ints past 29 bits come back as numbers: the round trip is checked on
  // the bytes.
  auto r = amf3::decode(out);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(hex(amf3::encode(r.value)), hex(out));
}

TEST(Amf3RoundTrip, StringsAlikeAtBothEndsStayApart) {
  // Strings of every length up to 40 that differ in one byte only, first as
  // values and then again as member names, all written twice: the second
  // time as references to the first. Each comes back as itself.
  auto list = rt::makeList();
  auto names = rt::makeObject();
  auto again = rt::makeObject();
  // Gives 1 + 2 + ... + 40 = 820 strings with one 'b' each and 40 of zero bytes, 860 in all. The
  // zero bytes check that a string goes by its length and does not end at the first zero.
  for (std::size_t n = 1; n <= 40; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      std::string s(n, 'a');
      s[at] = 'b';
      list->push(Value(s));
      names->set(s, Value(static_cast<int>(n * 100 + at)));
    }
    std::string zeros(n, '\0');
    list->push(Value(zeros));
  }
  for (const auto& [key, value] : *names) again->set(key, value);
  // Fixed before the loop, which makes the list longer as it runs. Testing against `size()` there
  // would not come to an end.
  const std::size_t strings = list->size();
  for (std::size_t i = 0; i < strings; ++i) list->push(list->at(i));
  Value record = O({{"list", Value(list)}, {"names", Value(names)}, {"again", Value(again)}});
  Bytes wire = amf3::encode(record);
  auto r = amf3::decode(wire);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.value.deepEquals(record));
  // Written once each: the repeats cost a reference, not the text again.
  auto firsts = rt::makeList(std::vector<Value>(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(strings)));
  Bytes once = amf3::encode(O({{"list", Value(firsts)}, {"names", Value(names)}}));
  // A repeated list item takes its marker and at most two bytes, and a repeated member at most two
  // for the name and three for its int. That is 860 * 3 + 820 * 5 = 6680 bytes, to which `again`
  // adds a few of its own, against the 4 * 1680 = 6720 allowed.
  EXPECT_LT(wire.size(), once.size() + 4 * (strings + names->size()));
}

TEST(Amf3RoundTrip, TablesGrownPastTheirKeptSizeStartEmptyAgain) {
  // More distinct strings and lists than the tables keep between encodes:
  // they grow, then the next encode starts from small empty tables.
  auto big = rt::makeList();
  for (int i = 0; i < 70000; ++i) big->push(Value(rt::makeList({Value("s" + std::to_string(i))})));
  Bytes out;
  amf3::encodeInto(Value(big), out);
  auto r = amf3::decode(out);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.value.deepEquals(Value(big)));
  // "s1" was also in the big list, so an entry left over from that encode would show as a
  // reference to a string that this output does not contain.
  const Value small = O({{"s1", Value("s1")}, {"l", L({Value("s1")})}});
  amf3::encodeInto(small, out);
  EXPECT_EQ(hex(out), hex(amf3::encode(small)));
  EXPECT_TRUE(amf3::decode(out).value.deepEquals(small));
}

TEST(Amf3Decode, LargeObjectsAndRepeatedMembersDecodeInOrder) {
  // A dynamic object of 40 members, one of them given twice: the later value
  // wins and keeps the first place, as with Object::set.
  Bytes wire = {0x0A, 0x0B, 0x01};
  // Writes a short text header, the name and an integer. Both the header and the value take one
  // byte, so the name must stay below 64 characters and the value below 0x80.
  auto member = [&](const std::string& name, std::uint8_t value) {
    wire.push_back(static_cast<std::uint8_t>((name.size() << 1) | 1));
    wire.insert(wire.end(), name.begin(), name.end());
    wire.push_back(0x04);
    wire.push_back(value);
  };
  for (int i = 0; i < 40; ++i) member("member" + std::to_string(i), static_cast<std::uint8_t>(i));
  wire.push_back(0x00);  // string reference 0: "member0" again
  wire.push_back(0x04);
  wire.push_back(99);
  wire.push_back(0x01);
  auto r = amf3::decode(wire);
  ASSERT_TRUE(r.ok) << r.error;
  auto o = r.value.object();
  ASSERT_TRUE(o);
  // The repeated member replaces a value and adds none, so there are 40 and not 41.
  EXPECT_EQ(o->size(), 40u);
  EXPECT_EQ(o->keys().front(), "member0");
  EXPECT_EQ(o->getInt("member0"), 99);
  for (int i = 1; i < 40; ++i) EXPECT_EQ(o->getInt("member" + std::to_string(i)), i);

  // A small object whose names repeat as references: a, a, b, b.
  const Bytes small = {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 1, 0x00, 0x04, 2,
                       0x03, 'b', 0x04, 3,   0x02, 0x04, 4, 0x01};
  // 0x00 refers to string 0, "a", and 0x02 to string 1, "b". The values 2 and 4 therefore replace
  // 1 and 3.
  auto s = amf3::decode(small);
  ASSERT_TRUE(s.ok) << s.error;
  ASSERT_TRUE(s.value.object());
  EXPECT_EQ(s.value.object()->keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.value.object()->getInt("a"), 2);
  EXPECT_EQ(s.value.object()->getInt("b"), 4);
}

TEST(Amf3Encode, RefusesWhatHasNoForm) {
  struct Case {
    const char* name;
    std::function<Value()> make;
    // Set for values that hold themselves. Without it their lists and objects would keep each
    // other alive after the test.
    std::function<void(Value&)> breakCycle;
  };
  const std::vector<Case> cases = {
      {"a function", [] { return Value::makeFunction([](const std::vector<Value>&) { return Value(); }); },
       nullptr},
      {"a function inside a record", [] {
         return O({{"ok", 1}, {"fn", Value::makeFunction([](const std::vector<Value>&) { return Value(); })}});
       },
       nullptr},
      {"a list that contains itself", [] {
         Value l = L({1});
         l.list()->push(l);
         return l;
       },
       [](Value& v) { v.list()->clear(); }},
      {"an object that contains itself two levels down", [] {
         Value o = O({});
         o.object()->set("child", O({{"parent", o}}));
         return o;
       },
       [](Value& v) { v.object()->clear(); }},
      {"a member with an empty name", [] { return O({{"", 1}}); }, nullptr},
      {"nesting deeper than the decoder accepts", [] {
         Value v = L({});
         // Starting from one empty list and wrapping it `kMaxDepth` times gives one level more
         // than the limit.
         for (int i = 0; i < amf3::kMaxDepth; ++i) v = L({v});
         return v;
       },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value v = c.make();
    EXPECT_THROW(amf3::encode(v), amf3::EncodeError);
    if (c.breakCycle) c.breakCycle(v);
  }
}

TEST(Amf3Encode, NestingUpToTheLimitRoundTrips) {
  Value v = L({});
  // Counting from 1 makes `kMaxDepth` levels with the innermost list included, the deepest nesting
  // that is allowed.
  for (int i = 1; i < amf3::kMaxDepth; ++i) v = L({v});
  auto r = amf3::decode(amf3::encode(v));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.value.deepEquals(v));
}

struct BadCase {
  const char* name;
  Bytes wire;
  const char* errorPart;  // a piece of the message, with the offset
};

TEST(Amf3Decode, MalformedInputGivesAClearError) {
  // A level is three bytes: the list marker, a header for one item and the empty name that ends
  // the associative part. The level past the limit starts at 256 * 3 = 768, the offset the test
  // expects.
  const Bytes nested = repeat({0x09, 0x03, 0x01}, amf3::kMaxDepth + 1);
  // The huge lengths come from the largest headers: four bytes of 0xFF hold 2^29 - 1, and without
  // the low bit that is a length of 268435455. A sealed count loses four bits and gives 33554431.
  // Such a length has to be held against the bytes that remain, and the offset given is where the
  // header starts and not where the input ends.
  const std::vector<BadCase> cases = {
      {"empty input", {}, "truncated input at byte 0"},
      {"unknown marker", {0x12}, "unknown marker 0x12 at byte 0"},
      {"unknown marker inside a list", {0x09, 0x03, 0x01, 0xFF}, "unknown marker 0xff at byte 3"},
      {"truncated integer", {0x04, 0x80}, "truncated input at byte 2"},
      {"truncated double", {0x05, 0x3F, 0xF0}, "a double needs 8 bytes) at byte 1"},
      {"string reference out of range", {0x06, 0x00}, "string reference 0 out of range (0 strings) at byte 1"},
      {"object reference out of range", {0x09, 0x05, 0x01, 0x09, 0x02, 0x01},
       "object reference 1 out of range (1 objects) at byte 4"},
      // Read without the object table, the reference is passed over and the
      // marker after it fails; the failure given is the reference's.
      {"object reference out of range before an unknown marker", {0x09, 0x05, 0x01, 0x09, 0x02, 0xFF},
       "object reference 1 out of range (1 objects) at byte 4"},
      {"traits reference out of range", {0x0A, 0x05}, "traits reference 1 out of range (0 traits) at byte 1"},
      {"array that contains itself", {0x09, 0x03, 0x01, 0x09, 0x00}, "refers to an enclosing value (a cycle) at byte 4"},
      {"object that contains itself", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00, 0x01},
       "a cycle) at byte 6"},
      {"huge string length", {0x06, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, "string length 268435455 exceeds the remaining 1 bytes at byte 1"},
      {"string longer than the input", {0x06, 0x0B, 'h', 'e'}, "string length 5 exceeds the remaining 2 bytes"},
      {"huge array length", {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, "array length 268435455 exceeds"},
      {"huge byte array length", {0x0C, 0xBF, 0xFF, 0xFF, 0xFF}, "byte array length 134217727 exceeds"},
      {"huge XML length", {0x0B, 0xBF, 0xFF, 0xFF, 0xFF}, "XML length"},
      {"huge sealed member count", {0x0A, 0xFF, 0xFF, 0xFF, 0xFB, 0x01}, "sealed member count 33554431 exceeds"},
      {"externalizable object", {0x0A, 0x07, 0x03, 'E', 0x00}, "externalizable class 'E' cannot be read at byte 1"},
      {"vector", {0x0D, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}, "vector values are not supported at byte 0"},
      {"object vector", {0x10, 0x01, 0x00, 0x01}, "vector values are not supported"},
      {"dictionary", {0x11, 0x01, 0x00}, "dictionary values are not supported at byte 0"},
      {"object without its end marker", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01}, "truncated input at byte 7"},
      {"nesting one deeper than the limit", cat({nested, {0x01}}), "nesting deeper than 256 levels at byte 768"},
      {"bytes after the value", {0x01, 0x01}, "1 bytes after the value at byte 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = amf3::decode(c.wire);
    EXPECT_FALSE(r.ok);
    // Looks for a part of the message, so a case can leave out the offset where that is not its
    // point.
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
}

TEST(Amf3Decode, TrailingBytesAreAllowedWhenAsked) {
  auto r = amf3::decode(Bytes{0x04, 0x05, 0xAA, 0xBB}, true);
  ASSERT_TRUE(r.ok) << r.error;
  // The marker and one byte of integer. The caller learns from this where the rest of its input
  // begins.
  EXPECT_EQ(r.consumed, 2u);
  EXPECT_TRUE(r.value.deepEquals(Value(5)));
}

TEST(Amf3Decode, EveryTruncationOfAValidRecordFails) {
  const Bytes wire = amf3::encode(allKinds());
  // The whole record is left out. Its last byte is the end marker of the outer object, so whatever
  // is cut off, the object is not finished.
  for (std::size_t n = 0; n < wire.size(); ++n) {
    // A copy of exactly n bytes, so that reading past it is caught by the sanitizers.
    Bytes prefix(wire.begin(), wire.begin() + static_cast<long>(n));
    auto r = amf3::decode(prefix.data(), prefix.size());
    EXPECT_FALSE(r.ok) << "prefix of " << n << " bytes decoded";
    EXPECT_NE(r.error.find("at byte"), std::string::npos) << r.error;
  }
}

TEST(Amf3Decode, ManyReferencesToALongTextHitTheSizeLimit) {
  // 1 MiB of text then 100,000 two-byte references to it: 100 GB if copied.
  constexpr int kText = 1 << 20, kRefs = 100000;
  // The list header counts the text itself and the 100,000 references, so it is 100001 * 2 + 1 =
  // 200003. The text is the first item and becomes string 0.
  Bytes wire = cat({{0x09}, u29((kRefs + 1) * 2 + 1), {0x01, 0x06}, u29(kText * 2 + 1)});
  wire.resize(wire.size() + kText, 'x');
  // The input stays near 1.25 MB, and no single length in it is more than what remains. What has
  // to stop the decoder is a running total of the text it gives out.
  for (int i = 0; i < kRefs; ++i) wire.insert(wire.end(), {0x06, 0x00});
  auto r = amf3::decode(wire);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("decoded text exceeds the size limit"), std::string::npos) << r.error;
}

}  // namespace

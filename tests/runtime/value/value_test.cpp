#include "runtime/value/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using rt::Value;

TEST(Value, ListsAndObjectsAreSharedByReference) {
  Value field = Value::newList();
  auto record = rt::makeObject();
  record->set("PlayingLevel", field);
  field.list()->push(Value(3));
  ASSERT_EQ(record->getList("PlayingLevel")->size(), 1u);
  EXPECT_EQ(record->getList("PlayingLevel").get(), field.list().get());

  Value obj = Value::newObject();
  record->set("completed", obj);
  obj.object()->set("Game1", true);
  EXPECT_EQ(record->getObject("completed")->getBool("Game1"), true);

  // A copy is not shared.
  auto copy = field.list()->copy();
  copy->push(Value(4));
  EXPECT_EQ(field.list()->size(), 1u);
}

TEST(Value, ObjectKeepsInsertionOrder) {
  rt::Object o;
  o.set("b", 1);
  o.set("a", 2);
  o.set("c", 3);
  o.set("a", 5);  // keeps its place
  EXPECT_EQ(o.keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(o.remove("b"));
  EXPECT_FALSE(o.remove("b"));
  EXPECT_EQ(o.keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(o.get("c").toInt(), 3);
  o.set("d", 4);
  EXPECT_EQ(o.get("d").toInt(), 4);
  EXPECT_EQ(o.keys().back(), "d");
}

TEST(Value, ObjectFindsEveryMemberAtEverySize) {
  // Small objects are searched in order, larger ones through an index that
  // grows and is rebuilt on removal: every size must find, replace and remove
  // the same way, members staying in insertion order.
  for (int size : {1, 7, 8, 9, 16, 17, 40, 300}) {
    SCOPED_TRACE(size);
    rt::Object o;
    std::vector<std::string> order;
    for (int i = 0; i < size; ++i) {
      o.set("m" + std::to_string(i), i);
      order.push_back("m" + std::to_string(i));
    }
    for (int i = 0; i < size; ++i) EXPECT_EQ(o.getInt("m" + std::to_string(i)), i);
    EXPECT_FALSE(o.has("m" + std::to_string(size)));
    EXPECT_FALSE(o.has("m"));
    o.set("m0", -1);  // keeps its place
    EXPECT_EQ(o.keys(), order);
    EXPECT_EQ(o.getInt("m0"), -1);
    EXPECT_TRUE(o.remove("m0"));
    order.erase(order.begin());
    EXPECT_EQ(o.keys(), order);
    EXPECT_FALSE(o.has("m0"));
    for (int i = 1; i < size; ++i) EXPECT_EQ(o.getInt("m" + std::to_string(i)), i);
    o.set("m0", 0);
    EXPECT_EQ(o.keys().back(), "m0");
    EXPECT_EQ(o.size(), static_cast<std::size_t>(size));
    rt::ObjectRef copy = o.copy();
    for (int i = 0; i < size; ++i) EXPECT_EQ(copy->getInt("m" + std::to_string(i)), i);
  }
}

TEST(Value, ObjectReservedAheadBehavesTheSame) {
  for (std::size_t reserved : {0u, 4u, 9u, 100u}) {
    SCOPED_TRACE(reserved);
    rt::Object o;
    o.reserve(reserved);
    for (int i = 0; i < 20; ++i) o.set("k" + std::to_string(i % 12), i);
    EXPECT_EQ(o.size(), 12u);
    EXPECT_EQ(o.keys().front(), "k0");
    EXPECT_EQ(o.getInt("k0"), 12);
    EXPECT_EQ(o.getInt("k11"), 11);
  }
}

TEST(Value, ObjectBuiltFromMembersEqualsOneBuiltBySet) {
  // Built at once from a member list (as the decoder builds objects), a name
  // given twice keeps its first place and its last value, as set leaves it,
  // and every member is found afterwards, on both sides of the index size.
  struct Case {
    int distinct;
    std::vector<int> repeated;  // members given again, in this order, at the end
    std::vector<int> names = {};  // or the names in order, each a member
  };
  const Case cases[] = {{0, {}},       {1, {0, 0}},        {4, {2}},    {8, {}},
                        {8, {0}},      {9, {}},            {9, {8, 0}}, {10, {0, 1, 2}},
                        {40, {39, 0, 20}}, {300, {5}},     {3, {}, {0, 0, 1, 1, 2, 1}},
                        {9, {}, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distinct);
    std::vector<rt::Object::Entry> members;
    rt::Object bySet;
    auto add = [&](int name, int value) {
      members.emplace_back("m" + std::to_string(name), Value(value));
      bySet.set("m" + std::to_string(name), Value(value));
    };
    if (c.names.empty()) {
      for (int i = 0; i < c.distinct; ++i) add(i, i);
      for (std::size_t r = 0; r < c.repeated.size(); ++r) add(c.repeated[r], 1000 + static_cast<int>(r));
    } else {
      for (std::size_t i = 0; i < c.names.size(); ++i) add(c.names[i], static_cast<int>(i));
    }
    // Built with the names' hashes given, as the decoder builds them, and
    // with the hashes computed.
    std::vector<std::uint32_t> hashes;
    for (const auto& m : members) hashes.push_back(rt::Object::nameHash(m.first));
    rt::Object hashed(members, hashes.data());
    rt::Object built(std::move(members));
    for (rt::Object* o : {&built, &hashed}) {
      EXPECT_EQ(o->keys(), bySet.keys());
      for (const auto& [key, value] : bySet) EXPECT_EQ(o->getInt(key), value.toInt()) << key;
      EXPECT_FALSE(o->has("m" + std::to_string(c.distinct)));
      o->set("extra", 1);
      EXPECT_EQ(o->getInt("extra"), 1);
      EXPECT_EQ(o->size(), bySet.size() + 1);
    }
  }
}

TEST(Value, CopiesMovesAndAssignmentsKeepEveryKind) {
  const std::vector<Value> kinds = {
      Value(),
      Value(nullptr),
      Value(true),
      Value(-5),
      Value(7u),
      Value(0.5),
      Value("a text longer than the small-string room"),
      Value("short"),
      Value::newList(),
      Value::newObject(),
      Value(rt::Date{1234.0}),
      Value::newBytes({1, 2}),
      Value::makeFunction([](const std::vector<Value>&) { return Value(); }),
  };
  for (const Value& original : kinds) {
    SCOPED_TRACE(original.typeName());
    Value copy(original);
    EXPECT_TRUE(copy.strictEquals(original) || (original.isNumber() && std::isnan(original.toNumber())));
    EXPECT_TRUE(copy.deepEquals(original));
    Value moved(std::move(copy));
    EXPECT_TRUE(moved.deepEquals(original));
    EXPECT_TRUE(copy.isUndefined());  // NOLINT(bugprone-use-after-move): a moved-from value is undefined
    for (const Value& other : kinds) {
      Value target(other);
      target = original;
      EXPECT_TRUE(target.deepEquals(original));
      Value source(original);
      target = Value(other);
      target = std::move(source);
      EXPECT_TRUE(target.deepEquals(original));
    }
    Value self(original);
    self = self;
    EXPECT_TRUE(self.deepEquals(original));
  }
}

// Texts of every length from 0 to 40: NUL, 0xFF and the text kind's own
// code among their bytes, and no two places alike past the first four, so
// that a byte read from the wrong place shows.
namespace {
std::vector<std::string> textsOfEveryLength() {
  std::vector<std::string> texts;
  for (std::size_t n = 0; n <= 40; ++n) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += i % 4 == 3 ? static_cast<char>('a' + i) : "\xff\x06\0"[i % 4];
    texts.push_back(t);
  }
  return texts;
}
}  // namespace

TEST(Value, TextsOfEveryLengthAroundTheRoomInAValueKeepTheirBytes) {
  // Short texts live in the value beside its kind, longer ones in a buffer:
  // every length across the border keeps every byte (NUL, 0xFF and the
  // kind's own code among them) through copies, moves and a growing list.
  const std::vector<std::string> texts = textsOfEveryLength();
  std::vector<Value> values;
  for (const std::string& t : texts) {
    SCOPED_TRACE(t.size());
    values.emplace_back(t);  // the list grows, moving the values before
    Value copy(values.back());
    Value moved(std::move(copy));
    Value assigned(rt::makeList());
    assigned = moved;
    for (const Value* v : {&values.back(), &moved, &assigned}) {
      ASSERT_TRUE(v->isText());
      EXPECT_EQ(*v->getText(), t);
      EXPECT_EQ(v->toString(), t);
    }
    EXPECT_TRUE(moved.strictEquals(Value(std::string_view(t))));
  }
  for (std::size_t n = 0; n < texts.size(); ++n) EXPECT_EQ(*values[n].getText(), texts[n]);
}

TEST(Value, MemberNamesOfEveryLengthKeepTheirBytesAndCompareByThem) {
  // A name of up to 15 bytes lives in the name itself, a longer one in a
  // buffer; copies, moves and assignments keep every byte, and names are
  // equal exactly when their bytes are.
  const std::vector<std::string> texts = textsOfEveryLength();
  std::vector<rt::MemberName> names;
  rt::Object object;
  for (const std::string& t : texts) {
    SCOPED_TRACE(t.size());
    names.emplace_back(std::string_view(t));  // the list grows, moving the names before
    rt::MemberName copy(names.back());
    rt::MemberName moved(std::move(copy));
    EXPECT_TRUE(copy.empty());
    rt::MemberName assigned("a name long enough to live in a buffer of its own");
    assigned = moved;
    rt::MemberName moveAssigned("short");
    moveAssigned = std::move(assigned);
    const rt::MemberName& same = moveAssigned;
    moveAssigned = same;
    for (const rt::MemberName* n : {&names.back(), &moved, &moveAssigned}) {
      EXPECT_EQ(n->view(), t);
      EXPECT_EQ(n->size(), t.size());
      EXPECT_EQ(n->str(), t);
      EXPECT_TRUE(*n == t);
      EXPECT_TRUE(*n == rt::MemberName(t));
    }
    object.set(t, Value(static_cast<std::int32_t>(t.size())));
  }
  for (std::size_t a = 0; a < names.size(); ++a) {
    EXPECT_EQ(names[a].view(), texts[a]);
    EXPECT_EQ(object.getInt(texts[a]), static_cast<std::int32_t>(a));
    for (std::size_t b = 0; b < names.size(); ++b) EXPECT_EQ(names[a] == names[b], a == b) << a << " " << b;
  }
  // The same length, one byte apart, at each place of a short and a long name.
  for (const std::size_t n : {std::size_t{3}, std::size_t{8}, std::size_t{15}, std::size_t{16}, std::size_t{30}}) {
    const std::string base = texts[n];
    for (std::size_t i = 0; i < n; ++i) {
      std::string other = base;
      other[i] = static_cast<char>(other[i] ^ 0x40);
      EXPECT_FALSE(rt::MemberName(base) == rt::MemberName(other)) << n << " " << i;
      EXPECT_FALSE(rt::MemberName(base) == std::string_view(other)) << n << " " << i;
    }
  }
}

TEST(Value, AssigningAValueFromInsideItselfKeepsIt) {
  // The list or object being replaced may be the only owner of the value
  // assigned: it must be taken before the old contents go.
  Value v(rt::makeList({Value("inner text that lives only in the list")}));
  const Value& inside = v.listIf()->items()[0];
  v = inside;
  EXPECT_EQ(v.toString(), "inner text that lives only in the list");

  Value w(rt::makeList({Value(rt::makeList({Value(3)}))}));
  const Value& element = w.listIf()->items()[0];
  w = element;
  ASSERT_TRUE(w.isList());
  EXPECT_EQ(w.list()->at(0).toInt(), 3);

  auto holder = rt::makeObject();
  holder->set("x", Value("held only here, in the object's member"));
  Value o(std::move(holder));
  const Value& member = *o.objectIf()->find("x");
  o = member;
  EXPECT_EQ(o.toString(), "held only here, in the object's member");
}

TEST(Value, EveryChangeOfAListOrObjectRenewsItsStamp) {
  // What the save encoder relies on to copy what did not change: a list or
  // object with the stamp it had holds what it held.
  auto list = rt::makeList({Value(1), Value(2)});
  auto object = rt::makeObject();
  object->set("a", Value(1));
  object->set("b", Value(list));
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"list set", [&] { list->set(0, Value(1)); }},
      {"list set past the end", [&] { list->set(5, Value(3)); }},
      {"list push", [&] { list->push(Value()); }},
      {"list resize", [&] { list->resize(2); }},
      {"list erase", [&] { list->erase(0); }},
      {"list clear", [&] { list->clear(); }},
      {"list assigned", [&] { *list = rt::List({Value(4)}); }},
      {"list moved from", [&] { rt::List taken(std::move(*list)); }},
      {"object set to the same value", [&] { object->set("a", Value(1)); }},
      {"object set new member", [&] { object->set("c", Value("x")); }},
      {"object remove", [&] { object->remove("c"); }},
      {"object clear", [&] { object->clear(); }},
      {"object assigned", [&] { *object = rt::Object({{"z", Value(2)}}); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const std::uint64_t before[] = {list->stamp(), object->stamp()};
    change();
    EXPECT_TRUE(list->stamp() != before[0] || object->stamp() != before[1]);
  }
  // Reading changes nothing; a failed remove and a reservation change no
  // member either.
  const std::uint64_t l = list->stamp(), o = object->stamp();
  (void)list->at(0);
  (void)object->get("z");
  (void)object->find("z");
  for (const Value& v : *list) (void)v;
  list->reserve(100);
  object->reserve(100);
  EXPECT_FALSE(object->remove("missing"));
  list->erase(99);
  EXPECT_EQ(list->stamp(), l);
  EXPECT_EQ(object->stamp(), o);
  // A copy is another list: it never carries the stamp of the first, and
  // neither does a list made where one was freed.
  EXPECT_NE(list->copy()->stamp(), l);
  EXPECT_NE(object->copy()->stamp(), o);
  std::vector<std::uint64_t> seen;
  for (int i = 0; i < 100; ++i) seen.push_back(rt::makeList()->stamp());
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  EXPECT_NE(seen.front(), 0u);
}

TEST(Value, TypedReadersTellMissingFromFalseAndZero) {
  rt::Object o;
  o.set("zero", 0);
  o.set("real", 2.0);
  o.set("no", false);
  o.set("nothing", nullptr);
  o.set("text", "12");
  EXPECT_EQ(o.getInt("zero"), 0);
  EXPECT_EQ(o.getInt("real"), 2);  // a number is accepted for an int key
  EXPECT_EQ(o.getBool("no"), false);
  EXPECT_FALSE(o.getInt("nothing").has_value());
  EXPECT_FALSE(o.getInt("absent").has_value());
  EXPECT_FALSE(o.getBool("absent").has_value());
  EXPECT_FALSE(o.getInt("text").has_value());  // text is not numeric
  EXPECT_TRUE(o.get("nothing").isMissing());
  EXPECT_TRUE(o.get("absent").isUndefined());
}

TEST(Value, Conversions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Value v;
    double number;
    std::int32_t i;
    std::uint32_t u;
    bool b;
    std::string s;
  } cases[] = {
      {Value(), nan, 0, 0, false, "undefined"},
      {Value(nullptr), 0, 0, 0, false, "null"},
      {Value(true), 1, 1, 1, true, "true"},
      {Value(-1), -1, -1, 4294967295u, true, "-1"},
      {Value(4294967295u), 4294967295.0, -1, 4294967295u, true, "4294967295"},
      {Value(2.75), 2.75, 2, 2, true, "2.75"},
      {Value(-2.75), -2.75, -2, 4294967294u, true, "-2.75"},
      {Value(nan), nan, 0, 0, false, "NaN"},
      {Value(1e21), 1e21, -559939584, 3735027712u, true, "1e+21"},
      {Value(0.000001), 0.000001, 0, 0, true, "0.000001"},
      {Value(1e-7), 1e-7, 0, 0, true, "1e-7"},
      {Value(123456789012.0), 123456789012.0, -1097262572, 3197704724u, true, "123456789012"},
      {Value(" 42 "), 42, 42, 42, true, " 42 "},
      {Value(""), 0, 0, 0, false, ""},
      {Value("12abc"), nan, 0, 0, true, "12abc"},
      {Value("0x1F"), 31, 31, 31, true, "0x1F"},
      {Value("-3.5e2"), -350, -350, 4294966946u, true, "-3.5e2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v.debugString());
    if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(c.v.toNumber()));
    else EXPECT_DOUBLE_EQ(c.v.toNumber(), c.number);
    EXPECT_EQ(c.v.toInt(), c.i);
    EXPECT_EQ(c.v.toUInt(), c.u);
    EXPECT_EQ(c.v.toBoolean(), c.b);
    EXPECT_EQ(c.v.toString(), c.s);
  }
}

TEST(Value, StrictEqualityComparesNumbersAcrossKindsAndContainersByIdentity) {
  EXPECT_TRUE(Value(3).strictEquals(Value(3.0)));
  EXPECT_TRUE(Value(3u).strictEquals(Value(3)));
  EXPECT_FALSE(Value(std::numeric_limits<double>::quiet_NaN()).strictEquals(Value(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_FALSE(Value("3").strictEquals(Value(3)));
  Value a = Value::newList(), b = Value::newList();
  EXPECT_FALSE(a.strictEquals(b));
  EXPECT_TRUE(a.deepEquals(b));
  EXPECT_TRUE(a.strictEquals(a));
  rt::List l;
  l.push(Value(1));
  l.push(Value("x"));
  EXPECT_EQ(l.indexOf(Value(1.0)), 0);
  EXPECT_EQ(l.indexOf(Value("x")), 1);
  EXPECT_EQ(l.indexOf(Value(2)), -1);
  l.set(4, Value(9));
  EXPECT_EQ(l.size(), 5u);
  EXPECT_TRUE(l.at(3).isUndefined());
  EXPECT_TRUE(l.at(99).isUndefined());
}

TEST(Value, ReferencesHoldDisplayObjectsAndFunctions) {
  int calls = 0;
  Value f = Value::makeFunction([&](const std::vector<Value>& args) {
    ++calls;
    return Value(static_cast<std::int32_t>(args.size()));
  });
  ASSERT_TRUE(f.isRef());
  auto fn = f.refAs<rt::Function>();
  ASSERT_TRUE(fn);
  EXPECT_EQ(fn->call({Value(1), Value(2)}).toInt(), 2);
  EXPECT_EQ(calls, 1);
  Value g = f;
  EXPECT_TRUE(g.strictEquals(f));
  EXPECT_EQ(f.toString(), "function");
}

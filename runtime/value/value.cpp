/*
 * Converts values between kinds, compares them, renders them for people, and holds the working
 * parts of lists and objects. Text and numbers meet in parseNumber and numberToString, which the
 * conversions of Value call. An Object keeps its members in one vector in insertion order and,
 * past kIndexFrom members, a hash index of positions into that vector, so code that shifts members
 * has to rebuild the index. An empty index_ is the sign to search in order. Operations that change
 * a list or object renew its stamp; reserve leaves the contents alone and so keeps it.
 */
#include "runtime/value/value.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

namespace rt {

// Calling an empty std::function would throw std::bad_function_call; an empty one gives undefined
// here instead.
Value Function::call(const std::vector<Value>& args) const { return fn_ ? fn_(args) : Value(); }

Value Value::newList() { return Value(std::make_shared<List>()); }
Value Value::newObject() { return Value(std::make_shared<Object>()); }
Value Value::newBytes(Bytes b) { return Value(std::make_shared<Bytes>(std::move(b))); }
Value Value::makeFunction(Function::Fn fn) {
  return Value(std::static_pointer_cast<Referent>(std::make_shared<Function>(std::move(fn))));
}

const char* Value::typeName(Type t) {
  switch (t) {
    case Type::Undefined: return "undefined";
    case Type::Null: return "null";
    case Type::Bool: return "boolean";
    case Type::Int: return "int";
    case Type::UInt: return "uint";
    case Type::Number: return "number";
    case Type::Text: return "text";
    case Type::List: return "list";
    case Type::Object: return "object";
    case Type::Date: return "date";
    case Type::Bytes: return "bytes";
    case Type::Ref: return "reference";
  }
  return "?";
}

namespace {
// Unlike std::isspace, this does not depend on the locale and accepts negative char values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

// The grammar is checked by hand and strtod only converts what passed, because strtod alone would
// also take "inf", "nan", hex fractions and trailing text. For "12px" the scan stops at 2 of 4
// characters, so the result is NaN.
double parseNumber(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  s = s.substr(b, e - b);
  // Blank text is 0, not NaN. Returning here also makes the read of body[0] below valid.
  if (s.empty()) return 0.0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  bool neg = false;
  std::string_view body = s;
  if (body[0] == '+' || body[0] == '-') {
    neg = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") return neg ? -HUGE_VAL : HUGE_VAL;
  // A bare "0x" is too short for this branch; the decimal scan then stops at the x and gives NaN.
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    // The sign is already gone from body, so it has to be looked for in s.
    if (s[0] == '+' || s[0] == '-') return nan;  // signed hex is not a number
    double v = 0;
    for (char c : body.substr(2)) {
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return nan;
      // Accumulating in a double makes long literals round instead of wrapping. "0xFF" goes 15,
      // then 15 * 16 + 15 = 255.
      v = v * 16 + d;
    }
    return v;
  }
  // Decimal literal: digits, optional fraction, optional exponent; nothing else.
  std::size_t i = 0;
  // Shared by both sides of the point, so "5." and ".5" pass while "." alone is NaN.
  bool digits = false;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') { ++i; digits = true; }
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') { ++i; digits = true; }
  }
  if (!digits) return nan;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
    bool expDigits = false;
    while (j < body.size() && body[j] >= '0' && body[j] <= '9') { ++j; expDigits = true; }
    if (!expDigits) return nan;
    i = j;
  }
  if (i != body.size()) return nan;
  // strtod needs a terminated string, which a view does not promise. The copy is of s, not body,
  // so that the sign is converted too and "-0" gives -0.
  std::string copy(s);
  return std::strtod(copy.c_str(), nullptr);
}

std::string numberToString(double d) {
  if (std::isnan(d)) return "NaN";
  // -0 compares equal to 0, so both zeros are written "0" without a sign.
  if (d == 0) return "0";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  std::string sign;
  if (d < 0) { sign = "-"; d = -d; }
  // Shortest round-trip digits and exponent, then laid out by ECMAScript's rules.
  char buf[64];
  // The shortest form has at most 17 digits, a point and a short exponent, so it fits the buffer
  // and res.ec needs no check.
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  auto epos = sci.find('e');
  std::string mant = sci.substr(0, epos);
  int exp = std::atoi(sci.c_str() + epos + 1);
  std::string digits;
  for (char c : mant) if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());
  // With k digits, n tells how many stand before the point. 1234.5 is 1.2345e+03, so k = 5, n = 4,
  // and the digits split into "1234" and "5".
  const int n = exp + 1;  // position of the decimal point
  std::string out;
  if (k <= n && n <= 21) {
    // Zeros fill up to the point: 1200 has digits "12" and n = 4, so two are added.
    out = digits + std::string(n - k, '0');
  } else if (0 < n && n <= 21) {
    out = digits.substr(0, n) + "." + digits.substr(n);
  } else if (-6 < n && n <= 0) {
    // Here -n zeros follow the point: 0.00012 is 1.2e-04, so n = -3 and the text is "0." + "000" +
    // "12".
    out = "0." + std::string(-n, '0') + digits;
  } else {
    // Exponent form starts at 1e21 (n = 22) and below 1e-6: 1.5e-7 has n = -6 and is written
    // "1.5e-7".
    int e = n - 1;
    out = digits.substr(0, 1);
    if (k > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += e >= 0 ? "e+" : "e-";
    out += std::to_string(std::abs(e));
  }
  return sign + out;
}

double Value::toNumber() const {
  switch (type()) {
    case Type::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case Type::Null: return 0;
    case Type::Bool: return p_.b ? 1 : 0;
    case Type::Int:
    case Type::UInt:
    // The three numeric kinds are exactly those for which getNumeric holds a value, so it can be
    // dereferenced unchecked.
    case Type::Number: return *getNumeric();
    case Type::Text: return parseNumber(text());
    case Type::Date: return p_.date.epochMs;
    case Type::List: {
      auto l = list();
      if (l->empty()) return 0;
      // A single element is converted through its text, so a list holding 5 gives 5 and one
      // holding true gives NaN, since "true" does not parse.
      if (l->size() == 1) return l->at(0).isMissing() ? 0 : parseNumber(l->at(0).toString());
      return std::numeric_limits<double>::quiet_NaN();
    }
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

std::uint32_t Value::toUInt() const {
  if (kind() == Type::UInt) return p_.u;
  if (kind() == Type::Int) return static_cast<std::uint32_t>(p_.i);
  double d = toNumber();
  // Casting NaN, an infinity or an out-of-range double to an integer is undefined behaviour, so
  // these are dealt with before the cast. The truncated value is reduced to 0..2^32-1: -1.5
  // becomes -1, then 4294967295.
  if (!std::isfinite(d)) return 0;
  d = std::trunc(d);
  double m = std::fmod(d, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<std::uint32_t>(m);
}

std::int32_t Value::toInt() const {
  if (kind() == Type::Int) return p_.i;
  // Reinterprets the wrapped 32 bits as signed, so 3000000000 becomes -1294967296.
  return static_cast<std::int32_t>(toUInt());
}

bool Value::toBoolean() const {
  switch (type()) {
    case Type::Undefined:
    case Type::Null: return false;
    case Type::Bool: return p_.b;
    case Type::Int:
    case Type::UInt:
    case Type::Number: {
      double d = *getNumeric();
      return !(d == 0 || std::isnan(d));
    }
    // Only the length counts: "0" and "false" are true.
    case Type::Text: return !text().empty();
    default: return true;
  }
}

std::string Value::toString() const {
  switch (type()) {
    case Type::Undefined: return "undefined";
    case Type::Null: return "null";
    case Type::Bool: return p_.b ? "true" : "false";
    case Type::Int: return std::to_string(p_.i);
    case Type::UInt: return std::to_string(p_.u);
    case Type::Number: return numberToString(p_.d);
    case Type::Text: return std::string(text());
    case Type::List: {
      std::string out;
      bool first = true;
      for (const auto& item : *list()) {
        if (!first) out += ",";
        first = false;
        // A missing item leaves its place empty between the commas: 1, null, 2 gives "1,,2".
        if (!item.isMissing()) out += item.toString();
      }
      return out;
    }
    case Type::Object: return "[object Object]";
    // The text is the millisecond count, not a calendar date; a Date of 1000 gives "1000".
    case Type::Date: return numberToString(p_.date.epochMs);
    case Type::Bytes: {
      auto b = bytes();
      // The bytes become characters unchanged, with no check that they form valid text.
      return std::string(b->begin(), b->end());
    }
    case Type::Ref: return ref()->describe();
  }
  return "";
}

bool Value::strictEquals(const Value& o) const {
  // Numbers are compared before the kinds are, or int 1 and number 1.0 would differ. Both 32-bit
  // kinds convert to double exactly, so nothing is lost.
  auto a = getNumeric(), b = o.getNumeric();
  if (a && b) return *a == *b;
  if (type() != o.type()) return false;
  switch (type()) {
    case Type::Undefined:
    case Type::Null: return true;
    case Type::Bool: return p_.b == o.p_.b;
    case Type::Text: return text() == o.text();
    case Type::Date: return p_.date.epochMs == o.p_.date.epochMs;
    case Type::List:
    case Type::Object:
    case Type::Bytes:
    // Compares the pointers held: two lists built separately with the same items are not equal.
    case Type::Ref: return p_.shared == o.p_.shared;
    default: return false;
  }
}

bool Value::deepEquals(const Value& o) const {
  // Kinds must match first, so int 1 and number 1 differ here although strictEquals calls them
  // equal.
  if (type() != o.type()) return false;
  switch (type()) {
    case Type::Number: {
      double x = p_.d, y = o.p_.d;
      return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    case Type::Date: {
      double x = date()->epochMs, y = o.date()->epochMs;
      return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    case Type::List: {
      auto x = list(), y = o.list();
      // One list compared with itself is settled without visiting its items.
      if (x == y) return true;
      if (x->size() != y->size()) return false;
      for (std::size_t i = 0; i < x->size(); ++i)
        if (!x->items()[i].deepEquals(y->items()[i])) return false;
      return true;
    }
    case Type::Object: {
      auto x = object(), y = o.object();
      if (x == y) return true;
      if (x->size() != y->size()) return false;
      for (std::size_t i = 0; i < x->size(); ++i) {
        const auto& ex = x->entries()[i];
        const auto& ey = y->entries()[i];
        // Members are compared place by place, so the same members in another order are unequal.
        if (ex.first != ey.first || !ex.second.deepEquals(ey.second)) return false;
      }
      return true;
    }
    case Type::Bytes: return *bytes() == *o.bytes();
    default: return strictEquals(o);
  }
}

namespace {
// Escapes just quotes, backslashes and newlines; other control characters go out as they are, so
// the result is not JSON.
void quote(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') { out += "\\n"; continue; }
    out += c;
  }
  out += '"';
}
void debugInto(std::string& out, const Value& v, int depth) {
  // The limit is what ends the rendering of a structure that contains itself.
  if (depth > 32) { out += "..."; return; }
  switch (v.type()) {
    case Value::Type::Text: quote(out, *v.getText()); break;
    // The suffix tells the kinds apart in the output: 3i is an int, 3u a uint and 3 a number.
    case Value::Type::Int: out += v.toString() + "i"; break;
    case Value::Type::UInt: out += v.toString() + "u"; break;
    case Value::Type::List: {
      out += '[';
      bool first = true;
      for (const auto& item : *v.list()) {
        if (!first) out += ", ";
        first = false;
        debugInto(out, item, depth + 1);
      }
      out += ']';
      break;
    }
    case Value::Type::Object: {
      out += '{';
      bool first = true;
      for (const auto& [k, item] : *v.object()) {
        if (!first) out += ", ";
        first = false;
        out += k;
        out += ": ";
        debugInto(out, item, depth + 1);
      }
      out += '}';
      break;
    }
    case Value::Type::Date: out += "Date(" + v.toString() + ")"; break;
    case Value::Type::Bytes: out += "Bytes(" + std::to_string(v.bytes()->size()) + ")"; break;
    case Value::Type::Ref: out += "<" + v.ref()->describe() + ">"; break;
    default: out += v.toString();
  }
}
}  // namespace

std::string Value::debugString() const {
  std::string out;
  debugInto(out, *this, 0);
  return out;
}

// ---- Stamp ----

// Each thread takes a block of numbers at a time, so that a change costs no
// atomic operation; 0 is never given.
std::uint64_t Stamp::next() noexcept {
  // Starting at 1 makes the first block begin at 65536, which keeps 0 out of use.
  static std::atomic<std::uint64_t> blocks{1};
  constexpr std::uint64_t kBlock = std::uint64_t{1} << 16;
  thread_local std::uint64_t at = 0;
  thread_local std::uint64_t end = 0;
  // True on a thread's first call as well, as both start at 0.
  if (at == end) {
    // Relaxed order is enough, since only the uniqueness of the block number matters. Numbers from
    // different threads do not follow time, so stamps can be compared for equality but not for
    // age.
    at = blocks.fetch_add(1, std::memory_order_relaxed) * kBlock;
    end = at + kBlock;
  }
  return at++;
}

// ---- List ----

void List::set(std::size_t i, Value v) {
  // Setting index 5 in a list of 2 makes its size 6, with undefined at 2 to 4. As v is held by
  // value, the resize cannot invalidate it.
  if (i >= items_.size()) items_.resize(i + 1);
  items_[i] = std::move(v);
  stamp_.renew();
}

void List::erase(std::size_t i) {
  // Nothing changes, so the stamp is kept.
  if (i >= items_.size()) return;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  stamp_.renew();
}

// Because strictEquals decides, NaN is not found, int 1 finds number 1.0, and a list is found only
// by identity.
long List::indexOf(const Value& v) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].strictEquals(v)) return static_cast<long>(i);
  return -1;
}

// ---- Object ----

template <class K>
[[gnu::always_inline]] inline std::size_t Object::slotIn(const Slot* index, std::size_t mask, const Entry* entries,
                                                         const K& key, std::uint32_t hash) {
  // The mask works as a modulo only while the slot count is a power of two. The probe ends because
  // the load limit leaves free slots. A result whose at is 0 means the name is absent.
  std::size_t slot = hash & mask;
  for (; index[slot].at != 0; slot = (slot + 1) & mask) {
    const Slot& s = index[slot];
    if (s.hash == hash && entries[s.at - 1].first == key) break;
  }
  return slot;
}

// Needs a non-empty index_: with size 0 the mask would wrap to all ones and the probe would read
// outside the vector.
[[gnu::always_inline]] inline std::size_t Object::slotOf(std::string_view key, std::uint32_t hash) const {
  return slotIn(index_.data(), index_.size() - 1, entries_.data(), key, hash);
}

std::size_t Object::position(std::string_view key) const {
  if (index_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].first == key) return i;
    return kNone;
  }
  const std::uint32_t at = index_[slotOf(key, nameHash(key))].at;
  return at == 0 ? kNone : at - 1;
}

namespace {
// An index holds at most three members for every four slots: probes stay
// short and a large object's index stays small.
bool overfull(std::size_t members, std::size_t slots) { return members * 4 > slots * 3; }

// Starts at 32 and doubles, which keeps the count a power of two. 24 members fit in 32 slots (96
// against 96); 25 need 64.
std::size_t indexSlotsFor(std::size_t members) {
  std::size_t slots = 32;
  while (overfull(members, slots)) slots *= 2;
  return slots;
}
}  // namespace

// Compares no names, so the member must not be in the index already; otherwise it would get a
// second slot.
void Object::place(std::vector<Slot>& index, Slot s) {
  const std::size_t mask = index.size() - 1;
  std::size_t slot = s.hash & mask;
  while (index[slot].at != 0) slot = (slot + 1) & mask;
  index[slot] = s;
}

// The argument sizes the index and may exceed the members present, as when reserve asks for room
// ahead. Positions are taken afresh from entries_, so this is the way to repair the index after
// members have shifted.
void Object::rebuildIndex(std::size_t members) {
  index_.clear();
  if (members <= kIndexFrom) {
    index_.shrink_to_fit();
    return;
  }
  index_.assign(indexSlotsFor(members), Slot{});
  for (std::size_t i = 0; i < entries_.size(); ++i)
    place(index_, Slot{static_cast<std::uint32_t>(i + 1), nameHash(entries_[i].first)});
}

// Members keep their positions, so the slots are carried over whole; only their places change with
// the new mask.
void Object::growIndex() {
  std::vector<Slot> bigger(index_.size() * 2);
  for (const Slot& s : index_)
    if (s.at != 0) place(bigger, s);
  index_.swap(bigger);
}

Object::Object(std::vector<Entry> entries) : entries_(std::move(entries)) { build(nullptr); }

Object::Object(std::vector<Entry> entries, const std::uint32_t* nameHashes) : entries_(std::move(entries)) {
  build(nameHashes);
}

// Compacts in place: the first kept entries have distinct names, and a repeated name moves its
// value into the earlier one. For a=1, b=2, a=3 the third entry overwrites the first value, kept
// stays 2, and the tail is cut off.
void Object::build(const std::uint32_t* hashes) {
  const std::size_t n = entries_.size();
  std::size_t kept = 0;
  if (n <= kIndexFrom) {
    // Filled and read only when the caller passed hashes.
    std::uint32_t keptHashes[kIndexFrom];  // of the members kept so far, by place
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t at = 0;
      if (hashes) {
        while (at < kept && (keptHashes[at] != hashes[i] || entries_[at].first != entries_[i].first)) ++at;
      } else {
        while (at < kept && entries_[at].first != entries_[i].first) ++at;
      }
      if (at < kept) {
        entries_[at].second = std::move(entries_[i].second);
        continue;
      }
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      if (hashes) keptHashes[kept] = hashes[i];
      ++kept;
    }
  } else {
    // Sized for n before repeats are known, so it cannot become overfull in the loop.
    index_.assign(indexSlotsFor(n), Slot{});
    // Held in locals: the stores below cannot then make the compiler read
    // the vectors again for every member.
    Slot* const index = index_.data();
    const std::size_t mask = index_.size() - 1;
    Entry* const entries = entries_.data();
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t hash = hashes ? hashes[i] : nameHash(entries[i].first);
      const std::size_t slot = slotIn(index, mask, entries, entries[i].first, hash);
      if (index[slot].at != 0) {
        entries[index[slot].at - 1].second = std::move(entries[i].second);
        continue;
      }
      if (kept != i) entries[kept] = std::move(entries[i]);
      // The increment comes first because a slot stores the position plus one.
      index[slot] = Slot{static_cast<std::uint32_t>(++kept), hash};
    }
  }
  if (kept == n) return;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
  // Repeats can bring a large input down to a small object, whose index is then dropped. Above
  // kIndexFrom the index stays valid, since cutting the tail moves no kept member.
  if (kept <= kIndexFrom) rebuildIndex(kept);
}

void Object::reserve(std::size_t n) {
  entries_.reserve(n);
  // Can create the index while the object still has few or no members; set and position then use
  // it at once.
  if (n > kIndexFrom && overfull(n, index_.size())) rebuildIndex(n);
}

const Value* Object::find(std::string_view key) const {
  std::size_t at = position(key);
  return at == kNone ? nullptr : &entries_[at].second;
}
Value Object::get(std::string_view key) const {
  const Value* v = find(key);
  return v ? *v : Value();
}
void Object::set(std::string_view key, Value v) {
  // Renewed up front so that all the return paths are covered; setting an equal value also counts
  // as a change.
  stamp_.renew();
  if (index_.empty()) {
    for (Entry& e : entries_)
      if (e.first == key) {
        e.second = std::move(v);
        return;
      }
    entries_.emplace_back(key, std::move(v));
    // The ninth member brings the first index, built over all nine.
    if (entries_.size() > kIndexFrom) rebuildIndex(entries_.size());
    return;
  }
  // One probe finds the member or the free slot a new member takes.
  const std::uint32_t hash = nameHash(key);
  const std::size_t slot = slotOf(key, hash);
  if (index_[slot].at != 0) {
    entries_[index_[slot].at - 1].second = std::move(v);
    return;
  }
  entries_.emplace_back(key, std::move(v));
  const std::size_t n = entries_.size();
  // The slot must be filled before growIndex runs, which carries over only what the old index
  // holds; slot is meaningless after it.
  index_[slot] = Slot{static_cast<std::uint32_t>(n), hash};
  if (overfull(n, index_.size())) growIndex();
}
bool Object::remove(std::string_view key) {
  std::size_t at = position(key);
  if (at == kNone) return false;
  entries_.erase(entries_.begin() + static_cast<long>(at));
  // The erase moved later members down by one, leaving their slots pointing one too far, so the
  // whole index is redone. This makes removal linear in the size.
  rebuildIndex(entries_.size());
  stamp_.renew();
  return true;
}
void Object::clear() {
  entries_.clear();
  // Stale slots would point at members that are gone; emptying the index also returns the object
  // to searching in order.
  index_.clear();
  stamp_.renew();
}
std::vector<std::string> Object::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.first.str());
  return out;
}
// Copying the Stamp member takes a new number, so the copy does not share the original's stamp.
ObjectRef Object::copy() const { return std::make_shared<Object>(*this); }

std::ostream& operator<<(std::ostream& out, const MemberName& name) { return out << name.view(); }

std::optional<double> Object::getNumber(std::string_view key) const {
  const Value* v = find(key);
  // Booleans and numeric text are not converted; they give nullopt as a missing member does.
  return v ? v->getNumeric() : std::nullopt;
}
std::optional<std::int32_t> Object::getInt(std::string_view key) const {
  const Value* v = find(key);
  if (!v || !v->isNumeric()) return std::nullopt;
  // Out-of-range numbers wrap as in toInt, so 4294967295 reads as -1, and NaN reads as 0.
  return v->toInt();
}
std::optional<std::uint32_t> Object::getUInt(std::string_view key) const {
  const Value* v = find(key);
  if (!v || !v->isNumeric()) return std::nullopt;
  return v->toUInt();
}
std::optional<bool> Object::getBool(std::string_view key) const {
  const Value* v = find(key);
  return v ? v->getBool() : std::nullopt;
}
std::optional<std::string> Object::getText(std::string_view key) const {
  const Value* v = find(key);
  if (!v || !v->isText()) return std::nullopt;
  return std::string(*v->getText());
}
ListRef Object::getList(std::string_view key) const {
  const Value* v = find(key);
  // Null both when the member is missing and when it is not a list. Otherwise the caller shares
  // the list itself, and changes to it show in this object without renewing its stamp.
  return v ? v->list() : nullptr;
}
ObjectRef Object::getObject(std::string_view key) const {
  const Value* v = find(key);
  return v ? v->object() : nullptr;
}

}  // namespace rt

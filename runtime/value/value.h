// The dynamic value of the runtime: what save records, level progress, open
// members of display objects and remote data are made of.
//
// Scalars (undefined, null, bool, int, uint, number, text, date) are held by
// value; a text of up to 22 bytes is held in the value itself, a longer one
// in a buffer of its own. Lists, objects and byte arrays are held by
// reference: copying a Value that holds a list copies the reference, so a
// field and a record key that were assigned the same list name the same list
// and an in-place change is seen through both. References to display objects
// and functions are a kind of their own; they cannot be serialised.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <new>
#include <vector>

namespace rt {

class Value;
class List;
class Object;

using ListRef = std::shared_ptr<List>;
using ObjectRef = std::shared_ptr<Object>;
using Bytes = std::vector<std::uint8_t>;
using BytesRef = std::shared_ptr<Bytes>;

// Anything a Value can refer to without owning its contents as data: display
// objects, functions, service objects.
class Referent {
 public:
  virtual ~Referent() = default;
  // A short human-readable description (a display object's path, "function").
  virtual std::string describe() const { return "object"; }
};
using ReferentRef = std::shared_ptr<Referent>;

// A callable held in a Value.
class Function : public Referent {
 public:
  using Fn = std::function<Value(const std::vector<Value>&)>;
  explicit Function(Fn fn) : fn_(std::move(fn)) {}
  Value call(const std::vector<Value>& args) const;
  std::string describe() const override { return "function"; }

 private:
  Fn fn_;
};

struct Null {
  bool operator==(const Null&) const = default;
};
struct Undefined {
  bool operator==(const Undefined&) const = default;
};

// A point in time as milliseconds since the Unix epoch (UTC).
struct Date {
  double epochMs = 0;
  bool operator==(const Date&) const = default;
};

// Reads n <= 16 bytes at p into two little-endian words, without reading
// past them and without a call: the bytes in order, zeros after them.
[[gnu::always_inline]] inline void readShortText(const char* p, std::size_t n, std::uint64_t& lo, std::uint64_t& hi) {
  lo = hi = 0;
  if (n > 8) {
    std::memcpy(&lo, p, 8);
    std::memcpy(&hi, p + n - 8, 8);
    hi >>= (16 - n) * 8;  // keeps the bytes past the first eight
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    lo = std::uint64_t{a} | std::uint64_t{b} << ((n - 4) * 8);
  } else if (n > 0) {
    const auto at = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])} << (i * 8); };
    lo = at(0) | at(n / 2) | at(n - 1);
  }
}
static_assert(std::endian::native == std::endian::little, "short texts are read into little-endian words");

class Value {
 public:
  enum class Type : std::uint8_t { Undefined, Null, Bool, Int, UInt, Number, Text, List, Object, Date, Bytes, Ref };

  Value() noexcept {}  // undefined
  Value(Undefined) noexcept {}
  Value(Null) noexcept : tag_(tagOf(Type::Null)) {}
  Value(std::nullptr_t) noexcept : tag_(tagOf(Type::Null)) {}
  Value(bool b) noexcept : tag_(tagOf(Type::Bool)) { p_.b = b; }
  Value(std::int32_t i) noexcept : tag_(tagOf(Type::Int)) { p_.i = i; }
  Value(std::uint32_t u) noexcept : tag_(tagOf(Type::UInt)) { p_.u = u; }
  Value(double d) noexcept : tag_(tagOf(Type::Number)) { p_.d = d; }
  Value(const char* s) : Value(std::string_view(s)) {}
  Value(const std::string& s) : Value(std::string_view(s)) {}
  Value(std::string_view s) { setText(s); }
  Value(ListRef l) noexcept { share(std::move(l), Type::List); }
  Value(ObjectRef o) noexcept { share(std::move(o), Type::Object); }
  Value(Date d) noexcept : tag_(tagOf(Type::Date)) { p_.date = d; }
  Value(BytesRef b) noexcept { share(std::move(b), Type::Bytes); }
  Value(ReferentRef r) noexcept { share(std::move(r), Type::Ref); }
  template <class T, class = std::enable_if_t<std::is_base_of_v<Referent, T> &&
                                             !std::is_same_v<T, Referent>>>
  Value(std::shared_ptr<T> r) : Value(std::static_pointer_cast<Referent>(std::move(r))) {}
  // Other integer types would be ambiguous; say which kind is meant.
  Value(long) = delete;
  Value(unsigned long) = delete;
  Value(long long) = delete;
  Value(unsigned long long) = delete;

  Value(const Value& o) { copyFrom(o); }
  // The source is left undefined.
  [[gnu::always_inline]] Value(Value&& o) noexcept { takeFrom(o); }
  Value& operator=(const Value& o) {
    if (this != &o) {
      Value copy(o);  // o may live inside what this value holds
      reset();
      takeFrom(copy);
    }
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      Value moved(std::move(o));
      reset();
      takeFrom(moved);
    }
    return *this;
  }
  ~Value() {
    if (owns()) release();
  }

  static Value newList();
  static Value newObject();
  static Value newBytes(Bytes b = {});
  static Value makeFunction(Function::Fn fn);

  Type type() const { return kind(); }
  static const char* typeName(Type t);
  const char* typeName() const { return typeName(type()); }

  bool isUndefined() const { return type() == Type::Undefined; }
  bool isNull() const { return type() == Type::Null; }
  // Undefined or null: "absent" in the sense of the record's presence rules.
  bool isMissing() const { return isUndefined() || isNull(); }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isUInt() const { return type() == Type::UInt; }
  bool isNumber() const { return type() == Type::Number; }
  // Int, uint or number.
  bool isNumeric() const { return isInt() || isUInt() || isNumber(); }
  bool isText() const { return type() == Type::Text; }
  bool isList() const { return type() == Type::List; }
  bool isObject() const { return type() == Type::Object; }
  bool isDate() const { return type() == Type::Date; }
  bool isBytes() const { return type() == Type::Bytes; }
  bool isRef() const { return type() == Type::Ref; }

  // Exact accessors: the held value when the kind matches, otherwise empty.
  std::optional<bool> getBool() const {
    if (kind() == Type::Bool) return p_.b;
    return std::nullopt;
  }
  // Int, uint or number.
  std::optional<double> getNumeric() const {
    switch (kind()) {
      case Type::Int: return static_cast<double>(p_.i);
      case Type::UInt: return static_cast<double>(p_.u);
      case Type::Number: return p_.d;
      default: return std::nullopt;
    }
  }
  // The text, valid while this value holds it.
  std::optional<std::string_view> getText() const {
    if (kind() == Type::Text) return text();
    return std::nullopt;
  }
  ListRef list() const { return shared<List>(Type::List); }        // null unless a list
  ObjectRef object() const { return shared<Object>(Type::Object); }  // null unless an object
  BytesRef bytes() const { return shared<Bytes>(Type::Bytes); }      // null unless a byte array
  ReferentRef ref() const { return shared<Referent>(Type::Ref); }    // null unless a reference
  // The same without taking a share of the value: valid while this value
  // holds it.
  const List* listIf() const { return kind() == Type::List ? static_cast<const List*>(p_.shared.get()) : nullptr; }
  const Object* objectIf() const {
    return kind() == Type::Object ? static_cast<const Object*>(p_.shared.get()) : nullptr;
  }
  const Bytes* bytesIf() const { return kind() == Type::Bytes ? static_cast<const Bytes*>(p_.shared.get()) : nullptr; }
  std::optional<Date> date() const {
    if (kind() == Type::Date) return p_.date;
    return std::nullopt;
  }
  template <class T>
  std::shared_ptr<T> refAs() const {
    return std::dynamic_pointer_cast<T>(ref());
  }

  // Conversions as the game's readers make them (ECMAScript rules):
  // toNumber: undefined -> NaN, null -> 0, bool -> 0/1, text parsed (blank -> 0,
  //   otherwise NaN when not a number), date -> epoch ms, others NaN.
  // toInt/toUInt: toNumber, then NaN/infinity -> 0, truncation, wrapped modulo 2^32.
  // toBoolean: false for undefined, null, false, 0, NaN and "", true otherwise.
  // toString: "undefined", "null", "true", numbers in shortest form ("3", "0.5",
  //   "NaN", "1e+21"), lists joined by ",", objects "[object Object]".
  double toNumber() const;
  std::int32_t toInt() const;
  std::uint32_t toUInt() const;
  bool toBoolean() const;
  std::string toString() const;

  // Strict equality (===): numbers compare by numeric value across int, uint and
  // number (NaN equals nothing); lists, objects, byte arrays and references by
  // identity; other kinds by kind and value.
  bool strictEquals(const Value& other) const;
  // Same kind and same content, lists and objects compared member by member
  // (for tests and round-trip checks; NaN equals NaN here).
  bool deepEquals(const Value& other) const;

  // A readable rendering for logs and tests (lists and objects expanded).
  std::string debugString() const;

 private:
  // A text longer than kSmallText: its own buffer.
  struct HeapText {
    char* data;
    std::size_t size;
  };
  static constexpr std::size_t kSmallText = 22;
  // The length byte of a text held in a HeapText.
  static constexpr std::uint8_t kHeapText = 0xFF;
  static constexpr std::uint16_t tagOf(Type t, std::uint8_t small = 0) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(t) | unsigned{small} << 8);
  }
  static constexpr std::uint8_t smallOf(std::uint16_t tag) { return static_cast<std::uint8_t>(tag >> 8); }
  static constexpr std::uint16_t kHeapTag = static_cast<std::uint16_t>(static_cast<unsigned>(Type::Text) | 0xFF00u);
  Type kind() const { return static_cast<Type>(tag_ & 0xFF); }

  // Scalars and small texts live in the payload itself; a long text's buffer
  // and the shared kinds are constructed in it when the tag says so. Moves
  // never allocate.
  union Payload {
    // Zeroed (but for the last bytes of a small text), so that no kind is
    // ever read from unset bytes.
    Payload() noexcept : words{} {}
    ~Payload() {}
    std::uint64_t words[2];
    char small[kSmallText];
    bool b;
    std::int32_t i;
    std::uint32_t u;
    double d;
    Date date;
    HeapText heap;
    // A list, object, byte array or referent, as the tag says: the pointer
    // held is the one the typed reference held, so it converts back.
    std::shared_ptr<void> shared;
  };

  std::string_view text() const {
    const std::uint8_t small = smallOf(tag_);
    return small == kHeapText ? std::string_view(p_.heap.data, p_.heap.size) : std::string_view(p_.small, small);
  }
  // Makes this (undefined) value hold s.
  void setText(std::string_view s) {
    if (s.size() <= kSmallText) {
      if (s.size() <= 16) readShortText(s.data(), s.size(), p_.words[0], p_.words[1]);
      else std::memcpy(p_.small, s.data(), s.size());
      tag_ = tagOf(Type::Text, static_cast<std::uint8_t>(s.size()));
    } else {
      char* data = static_cast<char*>(::operator new(s.size()));
      std::memcpy(data, s.data(), s.size());
      p_.heap = HeapText{data, s.size()};
      tag_ = kHeapTag;
    }
  }

  // Makes this (undefined) value hold the share s, of kind t; a null
  // reference is the null value.
  template <class T>
  void share(std::shared_ptr<T> s, Type t) noexcept {
    if (!s) {
      tag_ = tagOf(Type::Null);
      return;
    }
    new (&p_.shared) std::shared_ptr<void>(std::move(s));
    tag_ = tagOf(t);
  }

  template <class T>
  std::shared_ptr<T> shared(Type t) const {
    return kind() == t ? std::static_pointer_cast<T>(p_.shared) : nullptr;
  }

  // Lists, objects, byte arrays and references own a share; a long text owns
  // its buffer; the other kinds are plain bytes.
  static constexpr unsigned bit(Type t) { return 1u << static_cast<unsigned>(t); }
  static bool shares(Type t) {
    constexpr unsigned sharing = bit(Type::List) | bit(Type::Object) | bit(Type::Bytes) | bit(Type::Ref);
    return (sharing & bit(t)) != 0;
  }
  bool owns() const { return shares(kind()) || tag_ == kHeapTag; }

  void reset() noexcept {
    if (owns()) release();
    tag_ = 0;
  }
  void release() noexcept {
    if (kind() == Type::Text) ::operator delete(p_.heap.data);
    else p_.shared.~shared_ptr();
  }
  // Takes o's value; o is left undefined. This value must hold nothing.
  [[gnu::always_inline]] void takeFrom(Value& o) noexcept {
    tag_ = o.tag_;
    if (shares(kind())) {
      new (&p_.shared) std::shared_ptr<void>(std::move(o.p_.shared));
      o.p_.shared.~shared_ptr();
    } else if (kind() == Type::Text) {
      copyText(o);
    } else {
      copyScalar(o);
    }
    o.tag_ = 0;
  }
  // Every scalar fits in the bytes of a double.
  void copyScalar(const Value& o) noexcept {
    static_assert(sizeof(double) == 8 && sizeof(Date) == 8);
    std::memcpy(static_cast<void*>(&p_), static_cast<const void*>(&o.p_), sizeof(double));
  }
  // The bytes of a small text, or the buffer of a long one.
  void copyText(const Value& o) noexcept {
    if (o.tag_ == kHeapTag) p_.heap = o.p_.heap;
    else std::memcpy(p_.small, o.p_.small, smallOf(o.tag_));
  }
  void copyFrom(const Value& o) {
    if (o.kind() == Type::Text) setText(o.text());
    else if (shares(o.kind())) new (&p_.shared) std::shared_ptr<void>(o.p_.shared);
    else copyScalar(o);
    tag_ = o.tag_;
  }

  // The payload's last two bytes are free for the tag: the kind in its low
  // byte, a text's length (or kHeapText) in its high byte. The tag is read
  // and written whole, never a byte of it alone, so that a load of it always
  // meets one store of it.
  [[no_unique_address]] Payload p_;
  std::uint16_t tag_ = 0;
};
static_assert(sizeof(Value) == 24, "a value is its payload with the tag in its last two bytes");

// A fast hash of text for the runtime's own tables (object members, the
// codecs' string tables): eight bytes at a time, then mixed so that the low
// bits, which index the tables, depend on every byte. Not for untrusted keys
// where flooding matters.
inline std::size_t textHash(std::string_view s) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  const char* p = s.data();
  const std::size_t size = s.size();
  std::uint64_t h = size * kMul;
  std::uint64_t w = 0;
  if (size >= 8) {
    std::size_t n = size;
    while (n > 8) {
      std::memcpy(&w, p, 8);
      h = (h ^ w) * kMul;
      h ^= h >> 29;
      p += 8;
      n -= 8;
    }
    std::memcpy(&w, s.data() + size - 8, 8);  // the last eight, overlapping
  } else if (size >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + size - 4, 4);
    w = (std::uint64_t{a} << 32) | b;
  } else if (size > 0) {
    w = std::uint64_t{static_cast<unsigned char>(p[0])} | std::uint64_t{static_cast<unsigned char>(p[size / 2])} << 8 |
        std::uint64_t{static_cast<unsigned char>(p[size - 1])} << 16;
  }
  h = (h ^ w) * kMul;
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h);
}

// Formats a number the way ECMAScript's Number.prototype.toString does.
std::string numberToString(double d);
// Parses decimal text the way ECMAScript's Number() does; NaN when it is not a number.
double parseNumber(std::string_view text);

// What a list or an object carries to tell whether it changed: a number from
// one counter for the whole program, taken anew whenever its contents change
// or may have changed (it is made, copied, assigned, moved from, or changed
// by any of its operations). No number is given twice, so the same list with
// the same stamp holds what it held, and a list made later at the address of
// one gone never has the stamp that one had. Lists and objects hand out no
// mutable access to what they hold: every change goes through an operation
// that takes a new stamp.
class Stamp {
 public:
  Stamp() noexcept : value_(next()) {}
  Stamp(const Stamp&) noexcept : value_(next()) {}
  Stamp(Stamp&& o) noexcept : value_(next()) { o.renew(); }
  Stamp& operator=(const Stamp&) noexcept {
    renew();
    return *this;
  }
  Stamp& operator=(Stamp&& o) noexcept {
    renew();
    o.renew();
    return *this;
  }
  void renew() noexcept { value_ = next(); }
  std::uint64_t value() const noexcept { return value_; }

 private:
  static std::uint64_t next() noexcept;
  std::uint64_t value_;
};

// A dense, growable list. Reading past the end gives undefined; writing past the
// end grows the list, filling the gap with undefined.
class List {
 public:
  List() = default;
  explicit List(std::vector<Value> items) : items_(std::move(items)) {}

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  Value at(std::size_t i) const { return i < items_.size() ? items_[i] : Value(); }
  void set(std::size_t i, Value v);
  void push(Value v) {
    items_.push_back(std::move(v));
    stamp_.renew();
  }
  void resize(std::size_t n) {
    items_.resize(n);
    stamp_.renew();
  }
  // Removes the element at i, if any; the ones after it move up.
  void erase(std::size_t i);
  void clear() {
    items_.clear();
    stamp_.renew();
  }
  // Room for n elements without growing.
  void reserve(std::size_t n) { items_.reserve(n); }
  // Index of the first element strictly equal to v, or -1.
  long indexOf(const Value& v) const;
  bool contains(const Value& v) const { return indexOf(v) >= 0; }
  // A new list holding the same elements (a shallow copy).
  ListRef copy() const { return std::make_shared<List>(items_); }

  const std::vector<Value>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::uint64_t stamp() const { return stamp_.value(); }

 private:
  std::vector<Value> items_;
  Stamp stamp_;
};

// The name of an object's member: a name of up to 15 bytes is held in the
// name itself, a longer one in a buffer of its own. It reads as a
// std::string_view; str() makes a std::string of it.
class MemberName {
 public:
  MemberName() noexcept : w_{0, 0} {}
  MemberName(std::string_view s) { set(s); }
  MemberName(const char* s) : MemberName(std::string_view(s)) {}
  MemberName(const std::string& s) : MemberName(std::string_view(s)) {}
  MemberName(const MemberName& o) {
    if (o.onHeap()) set(o.view());
    else copyWords(o);
  }
  // The source is left empty.
  MemberName(MemberName&& o) noexcept {
    copyWords(o);
    o.w_[0] = o.w_[1] = 0;
  }
  MemberName& operator=(const MemberName& o) {
    if (this != &o) *this = MemberName(o);
    return *this;
  }
  MemberName& operator=(MemberName&& o) noexcept {
    if (this != &o) {
      release();
      copyWords(o);
      o.w_[0] = o.w_[1] = 0;
    }
    return *this;
  }
  ~MemberName() { release(); }

  std::string_view view() const noexcept {
    if (onHeap()) return {heapData(), static_cast<std::size_t>(w_[1] & kSizeMask)};
    return {reinterpret_cast<const char*>(w_), static_cast<std::size_t>(w_[1] >> 56)};
  }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }
  const char* data() const noexcept { return view().data(); }
  std::size_t size() const noexcept { return view().size(); }
  bool empty() const noexcept { return w_[1] == 0; }
  char operator[](std::size_t i) const noexcept { return view()[i]; }

  friend bool operator==(const MemberName& a, const MemberName& b) noexcept {
    // A short name's unused bytes are zero, so two short names are equal
    // when their words are; a long name is never short.
    if (!a.onHeap() || !b.onHeap()) return a.w_[0] == b.w_[0] && a.w_[1] == b.w_[1];
    return a.view() == b.view();
  }
  friend bool operator==(const MemberName& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const MemberName& a, const char* b) noexcept { return a.view() == std::string_view(b); }
  friend bool operator==(const MemberName& a, const std::string& b) noexcept { return a.view() == b; }
  friend auto operator<=>(const MemberName& a, const MemberName& b) noexcept { return a.view() <=> b.view(); }

 private:
  static constexpr std::size_t kSmall = 15;
  static constexpr std::uint64_t kHeap = std::uint64_t{0xFF} << 56;
  static constexpr std::uint64_t kSizeMask = (std::uint64_t{1} << 56) - 1;

  bool onHeap() const noexcept { return (w_[1] >> 56) == 0xFF; }
  char* heapData() const noexcept {
    char* p;
    std::memcpy(&p, &w_[0], sizeof p);
    return p;
  }
  void copyWords(const MemberName& o) noexcept {
    w_[0] = o.w_[0];
    w_[1] = o.w_[1];
  }
  void release() noexcept {
    if (onHeap()) ::operator delete(heapData());
  }
  // Makes this (unset) name hold s. A short name is read into two words
  // and stored whole, its length in the last byte.
  void set(std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    if (n > kSmall) {
      char* data = static_cast<char*>(::operator new(n));
      std::memcpy(data, p, n);
      std::memcpy(&w_[0], &data, sizeof data);
      w_[1] = kHeap | n;
      return;
    }
    std::uint64_t lo, hi;
    readShortText(p, n, lo, hi);
    w_[0] = lo;
    w_[1] = hi | std::uint64_t{n} << 56;
  }

  // A short name: its bytes in order (the words are little-endian), the
  // length in the last byte. A long one: the buffer's address, then its
  // size with 0xFF in the last byte.
  std::uint64_t w_[2];
};
static_assert(sizeof(MemberName) == 16);
std::ostream& operator<<(std::ostream& out, const MemberName& name);

// A string-keyed object that keeps its members in insertion order.
class Object {
 public:
  using Entry = std::pair<MemberName, Value>;

  Object() = default;
  // The members in their order; a name given twice keeps its first place and
  // its last value, as set would leave it.
  explicit Object(std::vector<Entry> entries);
  // The same, given each member's nameHash (a reader that meets one name in
  // many objects hashes it once).
  Object(std::vector<Entry> entries, const std::uint32_t* nameHashes);

  // The hash by which members are indexed.
  static std::uint32_t nameHash(std::string_view key) { return static_cast<std::uint32_t>(textHash(key)); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool has(std::string_view key) const { return find(key) != nullptr; }
  // The member's value, or undefined when there is no such member.
  Value get(std::string_view key) const;
  // Sets the member; a new member goes to the end, an existing one keeps its place.
  void set(std::string_view key, Value v);
  // Removes the member; true when there was one.
  bool remove(std::string_view key);
  void clear();
  // A pointer to the member's value, or null; valid until the object changes.
  const Value* find(std::string_view key) const;
  std::vector<std::string> keys() const;
  // A new object holding the same members (a shallow copy).
  ObjectRef copy() const;

  // Typed readers for numeric fields: an int, uint or number is accepted; a
  // member that is missing, undefined or null gives nullopt, so "absent" is told
  // apart from false and 0.
  std::optional<double> getNumber(std::string_view key) const;
  std::optional<std::int32_t> getInt(std::string_view key) const;
  std::optional<std::uint32_t> getUInt(std::string_view key) const;
  std::optional<bool> getBool(std::string_view key) const;
  std::optional<std::string> getText(std::string_view key) const;
  ListRef getList(std::string_view key) const;
  ObjectRef getObject(std::string_view key) const;

  const std::vector<Entry>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  std::uint64_t stamp() const { return stamp_.value(); }

  // Room for n members (and their index) without growing.
  void reserve(std::size_t n);

 private:
  // Objects up to this size are searched in order; larger ones keep an index.
  static constexpr std::size_t kIndexFrom = 8;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Open addressing over the members: each slot holds a position in entries_
  // plus one (0 for an empty slot) and the member's nameHash, which decides
  // most probes without comparing names and lets the index grow without
  // hashing the names again.
  struct Slot {
    std::uint32_t at = 0;
    std::uint32_t hash = 0;
  };

  std::size_t position(std::string_view key) const;
  // The index slot of the member named key (whose nameHash is hash), or the
  // free slot where it would go.
  std::size_t slotOf(std::string_view key, std::uint32_t hash) const;
  // The same in an index and members given by pointer, as while the index
  // is filled; K is a std::string_view or a MemberName.
  template <class K>
  static std::size_t slotIn(const Slot* index, std::size_t mask, const Entry* entries, const K& key,
                            std::uint32_t hash);
  // Puts s in the first free slot from its hash on.
  static void place(std::vector<Slot>& index, Slot s);
  // Sizes the index for `members` members and fills it from entries_.
  void rebuildIndex(std::size_t members);
  // Doubles the index and places the slots it held again.
  void growIndex();
  // Keeps the first place and the last value of each name given twice, and
  // builds the index; hashes are the names' nameHash, or null.
  void build(const std::uint32_t* hashes);

  std::vector<Entry> entries_;
  // Empty while the object is small; otherwise its size is a power of two at
  // least four thirds of the member count.
  std::vector<Slot> index_;
  Stamp stamp_;
};

inline ListRef makeList(std::vector<Value> items = {}) { return std::make_shared<List>(std::move(items)); }
inline ObjectRef makeObject() { return std::make_shared<Object>(); }

}  // namespace rt

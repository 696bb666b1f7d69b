// Writing a value in AMF3: the bytes of each kind, the reference tables
// met in order, and the copy of what an encode into the same buffer wrote
// before, when the value there is unchanged (amf3_replay.cpp).
#include "runtime/value/amf3.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/value/amf3_internal.h"

namespace rt::amf3 {

using namespace detail;

namespace {

// Where the next byte goes and where the open buffer ends. The writing
// functions take it by reference only where they are inlined and by value
// everywhere else, so that it stays in registers: a byte stored through a
// pointer may alias any object in memory, and a cursor kept in memory would
// be read again after every byte.
struct Pen {
  std::uint8_t* p;
  std::uint8_t* end;
};

// Writes into the caller's buffer: the buffer is opened beyond what is
// written, each write makes room for its largest form first, and finish cuts
// the buffer to what was written.
class Output {
 public:
  // The buffer most often holds the previous encode of the same value, so it
  // is opened a little beyond that size: the bytes opened are zeroed first,
  // and the whole capacity would cost a fill of all of it on every encode.
  explicit Output(Bytes& out) : out_(out) {
    const std::size_t before = out_.size();
    out_.resize(std::max<std::size_t>(before + before / 8 + kSlack, 4096));
  }
  Pen pen() { return Pen{out_.data(), out_.data() + out_.size()}; }
  void finish(Pen w) { out_.resize(offset(w)); }
  std::size_t offset(Pen w) const { return static_cast<std::size_t>(w.p - out_.data()); }

  [[gnu::noinline]] Pen grow(Pen w, std::size_t n) {
    const std::size_t used = static_cast<std::size_t>(w.p - out_.data());
    out_.resize(std::max(out_.size() * 2, used + n));
    return Pen{out_.data() + used, out_.data() + out_.size()};
  }

 private:
  static constexpr std::size_t kSlack = 256;
  Bytes& out_;
};

// These write without checking: room was made before.
[[gnu::always_inline]] inline void put(Pen& w, std::uint8_t b) { *w.p++ = b; }
[[gnu::always_inline]] inline void put(Pen& w, const void* data, std::size_t n) {
  std::memcpy(w.p, data, n);
  w.p += n;
}

// A text up to this long has a one-byte header and is copied in place.
constexpr std::size_t kInPlaceText = 16;

// Copies 1 to kInPlaceText bytes by words, which may overlap.
[[gnu::always_inline]] inline void copyShort(std::uint8_t* to, const char* from, std::size_t n) {
  if (n >= 8) {
    std::uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<std::uint8_t>(from[i]);
  }
}

// Three or four bytes.
[[gnu::noinline]] std::uint8_t* u29Long(std::uint8_t* p, std::uint32_t v) {
  if (v < 0x200000) {
    p[0] = static_cast<std::uint8_t>((v >> 14) | 0x80);
    p[1] = static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80);
    p[2] = static_cast<std::uint8_t>(v & 0x7F);
    return p + 3;
  }
  p[0] = static_cast<std::uint8_t>((v >> 22) | 0x80);
  p[1] = static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80);
  p[2] = static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80);
  p[3] = static_cast<std::uint8_t>(v & 0xFF);
  return p + 4;
}

[[gnu::always_inline]] inline void u29(Pen& w, std::uint32_t v) {
  v &= 0x1FFFFFFFu;
  if (v < 0x80) [[likely]] {
    put(w, static_cast<std::uint8_t>(v));
    return;
  }
  if (v < 0x4000) {
    w.p[0] = static_cast<std::uint8_t>((v >> 7) | 0x80);
    w.p[1] = static_cast<std::uint8_t>(v & 0x7F);
    w.p += 2;
    return;
  }
  w.p = u29Long(w.p, v);
}

inline void doubleBits(Pen& w, double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  for (int i = 0; i < 8; ++i) w.p[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  w.p += 8;
}

// The longest U29 header, and the longest value that is not a string, list,
// object or byte array (a date: marker, header and eight bytes).
constexpr std::size_t kHeaderRoom = 4;
constexpr std::size_t kScalarRoom = 10;
// A member name written in place or as a reference, and a scalar after it.
constexpr std::size_t kNameRoom = 1 + kInPlaceText + kScalarRoom;

class Encoder {
 public:
  Encoder(Output& out, EncoderTables& tables, const void* owner) : out_(out), tables_(tables) {
    tables_.clear(owner);
  }

  void value(const Value& v) {
    Pen w = out_.pen();
    item(w, v, 0);
    out_.finish(w);
  }

 private:
  [[gnu::always_inline]] void room(Pen& w, std::size_t n) {
    if (static_cast<std::size_t>(w.end - w.p) < n) [[unlikely]]
      w = out_.grow(w, n);
  }

  // One value: scalars and text are written in place, so that the loops over
  // list items and object members stay in one function; lists, objects and
  // byte arrays are written out of line.
  // madeRoom: the caller made room for kScalarRoom bytes.
  template <bool madeRoom = false>
  [[gnu::always_inline]] void item(Pen& w, const Value& v, int depth) {
    if constexpr (!madeRoom) room(w, kScalarRoom);
    switch (v.type()) {
      case Value::Type::Undefined: put(w, kUndefined); return;
      case Value::Type::Null: put(w, kNull); return;
      case Value::Type::Bool: put(w, *v.getBool() ? kTrue : kFalse); return;
      case Value::Type::Int: {
        const auto i = static_cast<std::int32_t>(*v.getNumeric());
        if (i >= kIntMin && i <= kIntMax) [[likely]] {
          put(w, kInteger);
          u29(w, static_cast<std::uint32_t>(i) & 0x1FFFFFFFu);
        } else {
          writeDouble(w, static_cast<double>(i));
        }
        return;
      }
      case Value::Type::UInt: {
        const auto u = static_cast<std::uint32_t>(*v.getNumeric());
        if (u <= static_cast<std::uint32_t>(kIntMax)) {
          put(w, kInteger);
          u29(w, u);
        } else {
          writeDouble(w, static_cast<double>(u));
        }
        return;
      }
      case Value::Type::Number: writeDouble(w, *v.getNumeric()); return;
      case Value::Type::Text:
        put(w, kString);
        string(w, *v.getText());
        return;
      case Value::Type::Date: w = date(w, *v.date()); return;
      case Value::Type::Bytes:
      case Value::Type::List:
      case Value::Type::Object: w = container(w, v, depth); return;
      case Value::Type::Ref: unencodable(v);
    }
  }

  [[gnu::noinline]] Pen container(Pen w, const Value& v, int depth) {
    switch (v.type()) {
      case Value::Type::Bytes: return bytes(w, *v.bytesIf(), depth);
      case Value::Type::List: return list(w, *v.listIf(), depth);
      default: return object(w, *v.objectIf(), depth);
    }
  }

  // The writers called out of line take the pen and give it back, so that
  // it stays in registers in the loops that call them.
  Pen date(Pen w, Date d) {
    // Dates carry no identity here, so each is written in full; it still
    // takes a slot in the object table, as the reader counts it.
    put(w, kDate);
    tables_.objects.date(tables_.open.size());
    tables_.open.push_back(0);
    u29(w, 1);
    doubleBits(w, d.epochMs);
    return w;
  }

  Pen bytes(Pen w, const Bytes& b, int depth) {
    const Mark m = mark(w);
    std::size_t slot;
    if (!open(w, kByteArray, &b, slot)) return w;
    w = lengthHeader(w, b.size(), "byte array", b.size());
    if (!b.empty()) put(w, b.data(), b.size());
    tables_.open[slot] = 0;
    // A byte array carries no stamp: it is written in full every time, and
    // so is whatever holds it.
    record(m, w, 0, false, depth);
    return w;
  }

  Pen list(Pen w, const List& l, int depth) {
    const Mark m = mark(w);
    std::size_t slot;
    if (!open(w, kArray, &l, slot)) return w;
    if (Span* s = tables_.unchanged(m, l.stamp(), true, slot, depth)) return reuse(w, m, *s, slot);
    enter(depth);
    w = lengthHeader(w, l.size(), "list", 1);
    put(w, 0x01);  // no associative part
    for (const Value& v : l) item(w, v, depth + 1);
    tables_.open[slot] = 0;
    record(m, w, l.stamp(), true, depth);
    return w;
  }

  Pen object(Pen w, const Object& o, int depth) {
    const Mark m = mark(w);
    std::size_t slot;
    if (!open(w, kObject, &o, slot)) return w;
    if (Span* s = tables_.unchanged(m, o.stamp(), false, slot, depth)) return reuse(w, m, *s, slot);
    enter(depth);
    room(w, 2);
    if (anonymousTraitWritten_) {
      u29(w, 0x01);  // traits reference 0: the anonymous dynamic trait
    } else {
      u29(w, 0x0B);  // inline traits, dynamic, no sealed members
      put(w, 0x01);  // empty class name
      anonymousTraitWritten_ = true;
    }
    for (const auto& [key, member] : o) {
      if (key.empty()) unnamedMember();
      room(w, kNameRoom);
      string<true>(w, key);
      item<true>(w, member, depth + 1);
    }
    room(w, 1);
    put(w, 0x01);  // end of dynamic members
    tables_.open[slot] = 0;
    record(m, w, o.stamp(), false, depth);
    return w;
  }

  // A list or object written again unchanged is copied (see
  // EncoderTables::unchanged).
  Mark mark(Pen w) const { return tables_.mark(out_.offset(w), anonymousTraitWritten_); }

  // Copies span s for the value at m, whose marker open wrote, and moves the
  // tables past it as though it had been written again.
  Pen reuse(Pen w, const Mark& m, Span& s, std::size_t slot) {
    w.p -= 1;
    const std::size_t n = s.end - s.start;
    room(w, n);
    std::memcpy(w.p, tables_.kept.data() + s.start, n);
    w.p += n;
    anonymousTraitWritten_ = s.traitAfter;
    tables_.pass(m, s, slot);
    return w;
  }

  // Keeps the span of the value at m, now written in full up to w.
  void record(const Mark& m, Pen w, std::uint64_t stamp, bool isList, int depth) {
    tables_.record(m, out_.offset(w), stamp, isList, depth, anonymousTraitWritten_);
  }

  [[noreturn, gnu::cold, gnu::noinline]] static void unencodable(const Value& v) {
    throw EncodeError("amf3: a " + v.ref()->describe() + " reference cannot be encoded");
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void unnamedMember() {
    throw EncodeError("amf3: an object member with an empty name has no AMF3 form");
  }

  void enter(int depth) {
    if (depth >= kMaxDepth) throw EncodeError("amf3: nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  }

  // Writes the marker, then an object reference when p was written before,
  // and returns false; otherwise gives p the next slot of the object table,
  // marked open until the caller closes it, and returns true: the value is
  // to be written in full.
  bool open(Pen& w, std::uint8_t marker, const void* p, std::size_t& slot) {
    put(w, marker);
    slot = tables_.open.size();
    auto [index, added] = tables_.objects.insert(p, slot);
    if (!added) {
      if (tables_.open[index]) throw EncodeError("amf3: the structure contains itself (a cycle)");
      room(w, kHeaderRoom);
      u29(w, indexHeader(index));
      return false;
    }
    tables_.open.push_back(1);
    return true;
  }

  // madeRoom: the caller made room for kNameRoom bytes, and room for a
  // scalar is left after the string.
  template <bool madeRoom = false>
  [[gnu::always_inline]] void string(Pen& w, std::string_view s) {
    if (s.empty()) {
      if constexpr (!madeRoom) room(w, 1);
      put(w, 0x01);
      return;
    }
    auto [index, added] = tables_.strings.insert(s);
    if (!added) {
      if constexpr (!madeRoom) room(w, kHeaderRoom);
      u29(w, indexHeader(index));
      return;
    }
    if (s.size() <= kInPlaceText) [[likely]] {
      if constexpr (!madeRoom) room(w, 1 + kInPlaceText);
      put(w, static_cast<std::uint8_t>((s.size() << 1) | 1u));
      copyShort(w.p, s.data(), s.size());
      w.p += s.size();
      return;
    }
    w = lengthHeader(w, s.size(), "text", s.size() + (madeRoom ? kScalarRoom : 0));
    put(w, s.data(), s.size());
  }

  static std::uint32_t indexHeader(std::size_t index) {
    if (index > kMaxInlineLength) throw EncodeError("amf3: too many distinct values for the reference tables");
    return static_cast<std::uint32_t>(index) << 1;
  }

  [[noreturn, gnu::cold, gnu::noinline]] static void tooLong(std::size_t n, const char* what) {
    throw EncodeError(std::string("amf3: ") + what + " too long for AMF3 (" + std::to_string(n) + ")");
  }

  // Writes the header of n units and makes room for it and the `following`
  // bytes the caller writes next; n is checked before any room is made.
  Pen lengthHeader(Pen w, std::size_t n, const char* what, std::size_t following) {
    if (n > kMaxInlineLength) tooLong(n, what);
    room(w, kHeaderRoom + following);
    u29(w, (static_cast<std::uint32_t>(n) << 1) | 1u);
    return w;
  }

  void writeDouble(Pen& w, double d) {
    put(w, kDouble);
    doubleBits(w, d);
  }

  Output& out_;
  EncoderTables& tables_;
  bool anonymousTraitWritten_ = false;
};

// Encodes into out; the steps of the tables are used and kept for owner, or
// left alone when there is none.
void encodeFor(const Value& value, Bytes& out, const void* owner) {
  const TablesForCall<EncoderTables> tables;
  try {
    Output o(out);
    Encoder e(o, *tables, owner);
    e.value(value);
    tables->finish(out);
  } catch (...) {
    tables->abandon();
    out.clear();
    throw;
  }
}

}  // namespace

// The steps are kept with the buffer written into: one buffer used again and
// again most often carries one value written again (a record saved after each
// change). encode, with a new buffer each time, neither uses nor touches them.
void encodeInto(const Value& value, Bytes& out) { encodeFor(value, out, &out); }

Bytes encode(const Value& value) {
  Bytes out;
  encodeFor(value, out, nullptr);
  return out;
}

}  // namespace rt::amf3

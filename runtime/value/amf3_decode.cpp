// Reading a value from AMF3 bytes: every length and reference is checked
// against the input before it is used, so that no input reads past its end.
#include "runtime/value/amf3.h"

#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/value/amf3_internal.h"

namespace rt::amf3 {

using namespace detail;

namespace {

struct Failure {
  std::string what;
  std::size_t offset;
};

// Strings of the reference tables are views of the input, which outlives the
// decoder, so a string read once is never copied until a value holds it.
struct Traits {
  std::vector<std::string_view> sealed;
  bool dynamic = false;
};

// One slot of the object table: the finished value, or a slot still being
// read (a reference to it would make a cycle, which is refused).
struct Slot {
  Value value;
  bool done = false;
};

// The decoder's tables, kept by each thread between decodes so that their
// capacity is reused; emptied (and every value released) after each decode.
struct DecoderTables {
  // A string of the reference table, with its Object::nameHash once it was
  // read as a member name (0 until then).
  struct TableString {
    const char* data;
    std::uint32_t size;
    std::uint32_t nameHash;
  };
  std::vector<TableString> strings;
  std::vector<Slot> objects;
  std::vector<Traits> traits;
  // The members of the object being read at each depth (one at a time is
  // open at a depth), with their names' hashes. An object takes the members
  // gathered for it whole, and the depth starts again with room for as many.
  struct Gathered {
    std::vector<Object::Entry> entries;
    std::vector<std::uint32_t> hashes;
  };
  std::vector<Gathered> gathered = std::vector<Gathered>(kMaxDepth + 1);
  bool busy = false;

  // Empties the tables; one that grew very large gives its memory back.
  void clear() {
    release(strings);
    release(objects);
    release(traits);
    std::size_t budget = kKeptMembers;
    for (Gathered& g : gathered) {
      const std::size_t room = g.entries.capacity();
      release(g.entries, budget);
      release(g.hashes, budget);
      if (room <= budget) budget -= room;
    }
  }
  template <class T>
  static void release(std::vector<T>& v, std::size_t kept = kKeptEntries) {
    if (v.capacity() > kept) std::vector<T>().swap(v);
    else v.clear();
  }
  static constexpr std::size_t kKeptEntries = std::size_t{1} << 14;
  // Over all depths, the shallowest first.
  static constexpr std::size_t kKeptMembers = std::size_t{1} << 12;
};

class Decoder {
 public:
  // keepObjects: whether lists, objects, dates, byte arrays and XML texts
  // are kept in the object table, as a reference to one of them needs.
  // Keeping each costs a share taken and given back; most inputs hold no
  // such reference, and they are read without. A reading without the table
  // reads a reference into it as undefined and goes on, noting that it met
  // one (referredBack): its value is then not the input's.
  Decoder(const std::uint8_t* data, std::size_t size, DecoderTables& tables, bool keepObjects)
      : keepObjects_(keepObjects),
        begin_(data),
        end_(data + size),
        p_(data),
        textBudget_(kTextBudgetBase + kTextBudgetFactor * size),
        strings_(tables.strings),
        objects_(tables.objects),
        traits_(tables.traits),
        gathered_(tables.gathered) {}

  Value value(int depth) { return item(depth); }

  // Bytes read so far.
  std::size_t pos() const { return offset(); }
  // Whether a reference into the object table was read without the table.
  bool referredBack() const { return referredBack_; }

 private:
  // A value read where it is constructed: a member or a list item is built
  // in its place instead of being built first and moved there.
  struct Read {
    Decoder& d;
    int depth;
    [[gnu::always_inline]] operator Value() const { return d.item(depth); }
  };

  // One value: scalars and text are read in place, so that the loops over
  // members and items stay in one function; the other kinds are read out of
  // line.
  [[gnu::always_inline]] Value item(int depth) {
    const std::size_t at = offset();
    const std::uint8_t marker = byte();
    switch (marker) {
      case kUndefined: return Value();
      case kNull: return Value(nullptr);
      case kFalse: return Value(false);
      case kTrue: return Value(true);
      case kInteger: {
        std::uint32_t v = u29();
        std::int32_t i = (v & 0x10000000u) ? static_cast<std::int32_t>(v) - 0x20000000 : static_cast<std::int32_t>(v);
        return Value(i);
      }
      case kDouble: return Value(readDouble());
      case kString: return Value(string());
      default: return container(marker, depth, at);
    }
  }

  [[gnu::noinline]] Value container(std::uint8_t marker, int depth, std::size_t at) {
    switch (marker) {
      case kXmlDoc:
      case kXml: return xmlText();
      case kDate: return date();
      case kArray: return array(depth, at);
      case kObject: return object(depth, at);
      case kByteArray: return byteArray();
      case kVectorInt:
      case kVectorUInt:
      case kVectorDouble:
      case kVectorObject: fail(at, "vector values are not supported");
      case kDictionary: fail(at, "dictionary values are not supported");
      default: fail(at, "unknown marker 0x" + hex(marker));
    }
  }

  static constexpr std::size_t kTextBudgetBase = std::size_t{16} << 20;
  static constexpr std::size_t kTextBudgetFactor = 64;

  // The failures are built out of line, so that the reading paths stay small.
  [[noreturn, gnu::cold, gnu::noinline]] static void fail(std::size_t at, std::string what) {
    throw Failure{std::move(what), at};
  }
  // "<what> <n> exceeds the remaining <left> bytes"
  [[noreturn, gnu::cold, gnu::noinline]] static void failBeyond(std::size_t at, const char* what, std::size_t n,
                                                               std::size_t left) {
    fail(at, std::string(what) + " " + std::to_string(n) + " exceeds the remaining " + std::to_string(left) + " bytes");
  }
  // "<what> length <n> exceeds the remaining <left> bytes"
  [[noreturn, gnu::cold, gnu::noinline]] static void failLength(std::size_t at, const char* what, std::size_t n,
                                                               std::size_t left) {
    failBeyond(at, (std::string(what) + " length").c_str(), n, left);
  }
  // "<what> reference <index> out of range (<count> <unit>)"
  [[noreturn, gnu::cold, gnu::noinline]] static void failRange(std::size_t at, const char* what, std::size_t index,
                                                              std::size_t count, const char* unit) {
    fail(at, std::string(what) + " reference " + std::to_string(index) + " out of range (" + std::to_string(count) +
                 " " + unit + ")");
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void failCycle(std::size_t at, std::size_t index) {
    fail(at, "object reference " + std::to_string(index) + " refers to an enclosing value (a cycle)");
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void failDepth(std::size_t at) {
    fail(at, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  }

  static std::string hex(std::uint8_t b) {
    const char* digits = "0123456789abcdef";
    return std::string{digits[b >> 4], digits[b & 15]};
  }

  std::size_t offset() const { return static_cast<std::size_t>(p_ - begin_); }
  std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

  [[gnu::always_inline]] std::uint8_t byte() {
    if (p_ == end_) [[unlikely]]
      fail(offset(), "truncated input");
    return *p_++;
  }

  // Most headers, lengths and small integers take one byte, most string
  // references two.
  [[gnu::always_inline]] std::uint32_t u29() {
    if (p_ != end_ && *p_ < 0x80) [[likely]]
      return *p_++;
    if (end_ - p_ > 1 && p_[1] < 0x80) {
      const std::uint32_t v = (std::uint32_t{p_[0]} & 0x7F) << 7 | p_[1];
      p_ += 2;
      return v;
    }
    return u29Long();
  }

  [[gnu::noinline]] std::uint32_t u29Long() {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
      std::uint8_t b = byte();
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    return (v << 8) | byte();
  }

  [[gnu::always_inline]] double readDouble() {
    if (remaining() < 8) [[unlikely]]
      fail(offset(), "truncated input (a double needs 8 bytes)");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | *p_++;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }

  // Checks a length prefix against the input left before anything is allocated.
  [[gnu::always_inline]] std::size_t checkedLength(std::uint32_t header, std::size_t unitSize, std::size_t at,
                                                   const char* what) {
    std::size_t n = header >> 1;
    if (n > remaining() / unitSize) [[unlikely]]
      failLength(at, what, n, remaining());
    return n;
  }

  [[gnu::always_inline]] void spendText(std::size_t n, std::size_t at) {
    if (n > textBudget_) [[unlikely]]
      fail(at, "decoded text exceeds the size limit");
    textBudget_ -= n;
  }

  // A string and its place in the string table (none for the empty
  // string). Kept as plain words, not views, so that they stay in registers
  // in the loops that read them.
  struct Text {
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t index = 0;
    std::string_view view() const { return {data, size}; }
  };
  [[gnu::always_inline]] Text tableString() {
    const std::size_t at = offset();
    std::uint32_t h = u29();
    if (!(h & 1)) {
      std::size_t index = h >> 1;
      if (index >= strings_.size()) [[unlikely]]
        failRange(at, "string", index, strings_.size(), "strings");
      const DecoderTables::TableString& t = strings_[index];
      spendText(t.size, at);
      return {t.data, t.size, index};
    }
    std::size_t n = checkedLength(h, 1, at, "string");
    if (n == 0) return {};
    spendText(n, at);
    const char* text = reinterpret_cast<const char*>(p_);
    p_ += n;
    // n is at most 2^28 - 1, the longest length a header gives.
    strings_.push_back({text, static_cast<std::uint32_t>(n), 0});
    return {text, n, strings_.size() - 1};
  }

  [[gnu::always_inline]] std::string_view string() { return tableString().view(); }

  // A member name: a string, with its hash, computed once for each string of
  // the table however many objects it names a member of.
  struct Name {
    const char* data = nullptr;
    std::size_t size = 0;
    std::uint32_t hash = 0;
  };
  [[gnu::always_inline]] Name name() {
    const Text t = tableString();
    if (t.size == 0) return {};
    std::uint32_t& hash = strings_[t.index].nameHash;
    if (hash == 0) hash = Object::nameHash(t.view());
    return {t.data, t.size, hash};
  }

  // The value a reference (a U29 header with its low bit clear) into the
  // object table names.
  [[gnu::noinline]] Value objectReference(std::uint32_t h, std::size_t at) {
    if (!keepObjects_) {
      referredBack_ = true;
      return Value();
    }
    std::size_t index = h >> 1;
    if (index >= objects_.size()) [[unlikely]]
      failRange(at, "object", index, objects_.size(), "objects");
    const Slot& slot = objects_[index];
    if (!slot.done) [[unlikely]]
      failCycle(at, index);
    if (const auto text = slot.value.getText()) spendText(text->size(), at);
    return slot.value;
  }

  std::size_t openSlot() {
    if (!keepObjects_) return 0;
    objects_.emplace_back();
    return objects_.size() - 1;
  }

  void closeSlot(std::size_t slot, const Value& v) {
    if (!keepObjects_) return;
    // The slot holds undefined until now: made anew, not assigned.
    Slot& s = objects_[slot];
    s.value.~Value();
    new (&s.value) Value(v);
    s.done = true;
  }

  void enter(int depth, std::size_t at) {
    if (depth >= kMaxDepth) [[unlikely]]
      failDepth(at);
  }

  Value xmlText() {
    const std::size_t at = offset();
    std::uint32_t h = u29();
    if (!(h & 1)) return objectReference(h, at);
    std::size_t n = checkedLength(h, 1, at, "XML");
    spendText(n, at);
    Value text(std::string(reinterpret_cast<const char*>(p_), n));
    p_ += n;
    closeSlot(openSlot(), text);
    return text;
  }

  Value date() {
    const std::size_t at = offset();
    std::uint32_t h = u29();
    if (!(h & 1)) return objectReference(h, at);
    Value d(Date{readDouble()});
    closeSlot(openSlot(), d);
    return d;
  }

  Value byteArray() {
    const std::size_t at = offset();
    std::uint32_t h = u29();
    if (!(h & 1)) return objectReference(h, at);
    std::size_t n = checkedLength(h, 1, at, "byte array");
    Value b = Value::newBytes(Bytes(p_, p_ + n));
    p_ += n;
    closeSlot(openSlot(), b);
    return b;
  }

  Value array(int depth, std::size_t markerAt) {
    const std::size_t at = offset();
    std::uint32_t h = u29();
    if (!(h & 1)) return objectReference(h, at);
    enter(depth, markerAt);
    std::size_t dense = checkedLength(h, 1, at, "array");
    std::size_t slot = openSlot();
    ObjectRef assoc;
    if (p_ != end_ && *p_ == 0x01) {
      ++p_;  // most arrays: the empty name that ends the associative part comes first
    } else {
      for (;;) {
        std::string_view key = string();
        if (key.empty()) break;
        if (!assoc) assoc = makeObject();
        Value member = value(depth + 1);
        assoc->set(key, std::move(member));
      }
    }
    // Each element takes at least one byte; recheck now that the associative
    // part has been read.
    if (dense > remaining()) [[unlikely]]
      failLength(at, "array", dense, remaining());
    if (!assoc) {
      std::vector<Value> items;
      items.reserve(dense);
      readItems(items, dense, depth + 1);
      Value v(makeList(std::move(items)));
      closeSlot(slot, v);
      return v;
    }
    // Associative part first, as it stands in the input, then the dense
    // elements under their decimal indices (a dense element wins over an
    // associative member of the same name, as it is read later).
    for (std::size_t i = 0; i < dense; ++i) {
      std::string key = std::to_string(i);
      spendText(key.size(), offset());
      assoc->set(key, value(depth + 1));
    }
    Value v(assoc);
    closeSlot(slot, v);
    return v;
  }

  // The loops over items and members are flattened: reading a scalar, down
  // to placing it in the item or member, is then inlined in the loop.
  [[gnu::flatten]] void readItems(std::vector<Value>& items, std::size_t count, int depth) {
    for (std::size_t i = 0; i < count; ++i) items.emplace_back(Read{*this, depth});
  }

  [[gnu::flatten]] void readMembers(DecoderTables::Gathered& g, std::size_t traitsIndex, std::size_t sealedCount,
                                    bool dynamic, int depth) {
    for (std::size_t i = 0; i < sealedCount; ++i) {
      // Indexed each time, as reading a member may add traits and move the table.
      std::string_view key = traits_[traitsIndex].sealed[i];
      spendText(key.size(), offset());
      g.hashes.push_back(Object::nameHash(key));
      g.entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(Read{*this, depth}));
    }
    if (!dynamic) return;
    for (;;) {
      const Name key = name();
      if (key.size == 0) break;
      g.hashes.push_back(key.hash);
      g.entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::string_view(key.data, key.size)),
                             std::forward_as_tuple(Read{*this, depth}));
    }
  }

  Value object(int depth, std::size_t markerAt) {
    const std::size_t at = offset();
    std::uint32_t h = u29();
    if (!(h & 1)) return objectReference(h, at);
    enter(depth, markerAt);
    std::size_t slot = openSlot();
    std::size_t traitsIndex;
    if (!(h & 2)) {
      traitsIndex = h >> 2;
      if (traitsIndex >= traits_.size()) [[unlikely]]
        failRange(at, "traits", traitsIndex, traits_.size(), "traits");
    } else {
      std::string_view className = string();
      if (h & 4) fail(at, "externalizable class '" + std::string(className) + "' cannot be read");
      Traits t;
      t.dynamic = (h & 8) != 0;
      std::size_t sealed = h >> 4;
      if (sealed > remaining()) [[unlikely]]
        failBeyond(at, "sealed member count", sealed, remaining());
      t.sealed.reserve(sealed);
      for (std::size_t i = 0; i < sealed; ++i) t.sealed.push_back(string());
      traits_.push_back(std::move(t));
      traitsIndex = traits_.size() - 1;
    }
    // Copies, as reading members may add traits and move the table.
    const bool dynamic = traits_[traitsIndex].dynamic;
    const std::size_t sealedCount = traits_[traitsIndex].sealed.size();
    if (sealedCount > remaining()) [[unlikely]]
      failBeyond(at, "sealed member count", sealedCount, remaining());
    // The members are gathered at this depth and handed to the object whole;
    // their count is bounded by the bytes they were read from.
    DecoderTables::Gathered& g = gathered_[static_cast<std::size_t>(depth)];
    readMembers(g, traitsIndex, sealedCount, dynamic, depth + 1);
    std::vector<Object::Entry> entries;
    entries.swap(g.entries);
    const std::size_t count = entries.size();
    // Growing while gathering may have left much more room than members.
    if (entries.capacity() - count > count / 4 + 8) entries.shrink_to_fit();
    g.entries.reserve(count);
    Value v(std::make_shared<Object>(std::move(entries), g.hashes.data()));
    g.hashes.clear();
    closeSlot(slot, v);
    return v;
  }

  const bool keepObjects_;
  bool referredBack_ = false;
  const std::uint8_t* const begin_;
  const std::uint8_t* const end_;
  // The reading position. Each read moves it past what it read.
  const std::uint8_t* p_;
  std::size_t textBudget_;
  std::vector<DecoderTables::TableString>& strings_;
  std::vector<Slot>& objects_;
  std::vector<Traits>& traits_;
  std::vector<DecoderTables::Gathered>& gathered_;
};

// Reads the input once, with or without the object table; nothing when a
// reading without it met a reference into it.
std::optional<DecodeResult> readOnce(const std::uint8_t* data, std::size_t size, bool allowTrailing,
                                     DecoderTables& tables, bool keepObjects) {
  DecodeResult r;
  Decoder d(data, size, tables, keepObjects);
  try {
    Value v = d.value(0);
    r.consumed = d.pos();
    if (!allowTrailing && d.pos() != size) {
      r.error =
          "amf3: " + std::to_string(size - d.pos()) + " bytes after the value at byte " + std::to_string(d.pos());
    } else {
      r.value = std::move(v);
      r.ok = true;
    }
  } catch (const Failure& f) {
    r.error = "amf3: " + f.what + " at byte " + std::to_string(f.offset);
    r.consumed = d.pos();
  } catch (const std::bad_alloc&) {
    r.error = "amf3: out of memory at byte " + std::to_string(d.pos());
    r.consumed = d.pos();
  }
  if (d.referredBack()) return std::nullopt;
  return r;
}

}  // namespace

DecodeResult decode(const std::uint8_t* data, std::size_t size, bool allowTrailing) {
  if (!data && size) {
    DecodeResult r;
    r.error = "amf3: no input";
    return r;
  }
  static const std::uint8_t kEmpty = 0;
  if (!data) data = &kEmpty;
  const TablesForCall<DecoderTables> tables;
  // Emptied after the call, so that no value read is kept.
  struct Emptied {
    DecoderTables& t;
    ~Emptied() { t.clear(); }
  } emptied{*tables};
  // Read first without the object table, and again keeping it when the
  // input refers into it.
  if (std::optional<DecodeResult> r = readOnce(data, size, allowTrailing, *tables, false)) return std::move(*r);
  tables->clear();
  return *readOnce(data, size, allowTrailing, *tables, true);
}

}  // namespace rt::amf3

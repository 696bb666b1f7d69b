#include "runtime/value/amf3.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <limits>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace rt::amf3 {

namespace {

enum Marker : std::uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDoc = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
  kVectorInt = 0x0D,
  kVectorUInt = 0x0E,
  kVectorDouble = 0x0F,
  kVectorObject = 0x10,
  kDictionary = 0x11,
};

constexpr std::int32_t kIntMin = -(1 << 28);
constexpr std::int32_t kIntMax = (1 << 28) - 1;
// Largest length or count a U29 header can carry next to its flag bit.
constexpr std::size_t kMaxInlineLength = (std::size_t{1} << 28) - 1;

// ---------------------------------------------------------------- encoding

// The reference tables below are open-addressed: one array of small slots,
// no allocation per entry. A slot is in use when it carries the current
// round; clear starts a new round, so tables kept between encodes are emptied
// without touching their slots. A table that grew very large gives its
// memory back on clear.
constexpr std::size_t kInitialSlots = 256;
constexpr std::size_t kKeptSlots = std::size_t{1} << 16;

template <class Slot>
void startRound(std::vector<Slot>& slots, std::uint32_t& round) {
  if (slots.size() > kKeptSlots) {
    std::vector<Slot>(kInitialSlots).swap(slots);
    round = 1;
  } else if (++round == 0) {
    std::fill(slots.begin(), slots.end(), Slot{});
    round = 1;
  }
}

// Where a table stands in the steps it keeps between rounds (see
// StringTable): a round for an owner uses and keeps the steps written for
// that owner; a round for no owner neither uses nor touches them.
struct StepPlace {
  // Counted from here, a round for no owner meets no step kept.
  static constexpr std::size_t kNone = std::size_t{1} << 40;

  std::size_t step = 0;
  const void* owner = nullptr;  // what the steps were written for
  bool recording = false;       // this round uses and keeps the steps
  bool synced = true;           // every step so far matched the last round's
  std::size_t until = 0;        // while synced, how many steps are kept; else 0

  // Starts a round for owner; true when the steps kept were written for
  // another owner and are to be dropped.
  bool start(const void* o) {
    recording = o != nullptr;
    synced = recording;
    step = recording ? 0 : kNone;
    if (!recording || o == owner) return false;
    owner = o;
    return true;
  }
  // Once the steps left to the round are known (after start).
  void keep(std::size_t steps) { until = synced ? steps : 0; }
  void leave() {
    synced = false;
    until = 0;
  }
};

// The strings written so far, in the order of their reference indices. A
// string's first and last eight bytes, with its length, are the whole string
// up to sixteen bytes, so most probes are decided without reading the text:
// a slot holds the first word, the entry beside the view both; longer
// strings are compared in full when both match.
//
// A record is saved again and again with few changes, so an encode mostly
// meets the strings of the encode before in the same order. Each string met
// (each step) is kept for the next encode with the index it had and whether
// it was new then. While every step so far has matched its step of the last
// encode, the table holds exactly what it held then, so a matching step is
// answered from the steps alone: a reference to the same index, or a new
// string at the same index, with no probe at all. At the first step that
// differs the table is built from the steps taken so far, and the encode
// goes on by probing; even then a string is tried first at the index its
// step had, which is its reference when that entry holds the same text.
//
// The steps are read on every save, so they are kept small: a step holds a
// string's length and first word, which are the whole string up to eight
// bytes; the texts of longer strings are kept one after another in the order
// of their steps, and a walk through the steps keeps its place in them.
class StringTable {
 public:
  StringTable() : slots_(kInitialSlots) {}

  // The reference index of s, and whether s was added by this call.
  [[gnu::always_inline]] std::pair<std::size_t, bool> insert(std::string_view s) {
    const Ends ends = endsOf(s);
    const std::size_t step = at_.step++;
    if (step < at_.until) [[likely]] {
      // The same string as last time: its index, and whether it is new,
      // hold again.
      const Step t = steps_[step];
      if (t.size == s.size() && t.first == ends.first && (s.size() <= kWord || sameText(s, ends))) [[likely]]
        return {t.index & kIndexBits, (t.index & kFresh) != 0};
    } else if (!at_.synced && step < steps_.size()) {
      const std::uint32_t index = steps_[step].index & kIndexBits;
      if (index < entries_.size() && same(entries_[index], ends, s)) {
        keep(step, Step{static_cast<std::uint32_t>(s.size()), index, ends.first}, s);
        return {index, false};
      }
    }
    return probe(s, ends, step);
  }

  // Starts a round: the table is empty. The steps of the last round are
  // used and kept when this round writes for the same owner; a round for no
  // owner neither uses nor touches them.
  void clear(const void* owner) {
    if (entries_.capacity() > kKeptSlots) std::vector<Entry>().swap(entries_);
    else entries_.clear();
    startRound(slots_, round_);
    if (at_.start(owner)) {
      steps_.clear();
      texts_.clear();
    }
    at_.keep(steps_.size());
    if (at_.recording) {
      read_ = 0;
      limit_ = kKeptSteps;
    }
  }

  // Ends a round that completed: the steps of this round are kept for the
  // next one (their long texts were copied as they were met, as the value
  // encoded may change before then).
  void finish() {
    if (!at_.recording) return;
    if (at_.synced) texts_.resize(read_);
    if (steps_.size() > at_.step) steps_.resize(at_.step);
  }

  // Forgets the steps of a round that failed.
  void abandon() {
    if (!at_.recording) return;
    steps_.clear();
    texts_.clear();
  }

  // The step the next string takes.
  std::size_t step() const { return at_.step; }
  // Where the long text of the next string would be kept: the long texts of
  // the steps before it take this many bytes.
  std::size_t textAt() const { return at_.synced ? read_ : texts_.size(); }
  // Whether the table stands where the last round had it at step `from`
  // (this round is at that step, and every step so far matched), with the
  // steps up to `to` kept.
  bool keptFrom(std::size_t from, std::size_t to) const { return at_.synced && at_.step == from && to <= at_.until; }
  // Passes the kept steps up to `to`, whose long texts take `texts` bytes,
  // as though this round had met their strings again.
  void pass(std::size_t to, std::size_t texts) {
    at_.step = to;
    read_ += texts;
  }

 private:
  // What is kept of a round: this many steps, long texts up to this size.
  static constexpr std::size_t kKeptSteps = std::size_t{1} << 16;
  static constexpr std::size_t kKeptText = std::size_t{1} << 20;
  static constexpr std::uint32_t kFresh = 0x80000000u;
  static constexpr std::uint32_t kIndexBits = 0x7FFFFFFFu;
  // Up to this length a string is its length and first word.
  static constexpr std::size_t kWord = 8;
  // What the view of a short string built from its step names: its bytes
  // are never read (see same), only its length.
  static constexpr char kShortText[kWord] = {};

  struct Ends {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
  };
  struct Slot {
    std::uint64_t first = 0;
    std::uint32_t index = 0;
    std::uint32_t round = 0;  // 0: never used
  };
  struct Entry {
    std::string_view view;
    Ends ends;
  };
  // A string met by an encode, in the order met; the text of a string longer
  // than a word is the next one in texts_.
  struct Step {
    std::uint32_t size = 0;
    std::uint32_t index = 0;  // its reference index, with kFresh when new at this step
    std::uint64_t first = 0;  // Ends::first
  };
  static_assert(sizeof(Step) == 16);

  // Of a view up to sixteen bytes long only the size is read: its ends are
  // the whole string.
  static bool same(const Entry& e, const Ends& ends, std::string_view s) {
    return e.view.size() == s.size() && e.ends.first == ends.first && e.ends.last == ends.last &&
           (s.size() <= 16 || e.view == s);
  }

  // Whether s (whose first word matched) is the next long text of the
  // steps; moves past it if so. Up to sixteen bytes the last word is the
  // rest of it.
  [[gnu::always_inline]] bool sameText(std::string_view s, const Ends& ends) {
    const std::size_t n = s.size();
    if (texts_.size() - read_ < n) return false;
    const char* kept = texts_.data() + read_;
    if (n <= 16) {
      std::uint64_t last;
      std::memcpy(&last, kept + n - 8, 8);
      if (last != ends.last) return false;
    } else if (std::memcmp(kept, s.data(), n) != 0) {
      return false;
    }
    read_ += n;
    return true;
  }

  // Finds or adds s by its hash, and keeps the step for the next encode.
  [[gnu::noinline]] std::pair<std::size_t, bool> probe(std::string_view s, const Ends& ends, std::size_t step) {
    if (at_.synced) build(step);
    const auto found = find(s, ends);
    const auto index = static_cast<std::uint32_t>(found.first) | (found.second ? kFresh : 0u);
    keep(step, Step{static_cast<std::uint32_t>(s.size()), index, ends.first}, s);
    return found;
  }

  // Keeps the step of s at `step`, its text too when long; once the texts
  // kept are full, no later step of the round is kept.
  void keep(std::size_t step, const Step& t, std::string_view s) {
    if (step >= limit_) return;
    if (s.size() > kWord) {
      if (s.size() > kKeptText - texts_.size()) {
        steps_.resize(std::min(step, steps_.size()));
        limit_ = step;
        return;
      }
      texts_.append(s);
    }
    if (step < steps_.size()) steps_[step] = t;
    else steps_.push_back(t);
  }

  // Leaves the steps: fills the table with the strings of the steps before
  // `step`, which are this round's strings so far. Their long texts are read
  // from the texts of the last round, set aside for the rest of the round
  // (the table's views name them); the texts kept go on from there.
  void build(std::size_t step) {
    at_.leave();
    spare_.swap(texts_);
    texts_.assign(spare_.data(), read_);
    std::size_t at = 0;
    for (std::size_t i = 0; i < step; ++i) {
      const Step& t = steps_[i];
      std::string_view view(kShortText, t.size);
      Ends ends{t.first, t.size == kWord ? t.first : 0};
      if (t.size > kWord) {
        view = std::string_view(spare_.data() + at, t.size);
        at += t.size;
        ends = endsOf(view);
      }
      if (t.index & kFresh) find(view, ends);
    }
  }

  std::pair<std::size_t, bool> find(std::string_view s, const Ends& ends) {
    const std::size_t count = entries_.size();
    if ((count + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hashOf(ends, s) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.round != round_) {
        slot = Slot{ends.first, static_cast<std::uint32_t>(count), round_};
        entries_.push_back(Entry{s, ends});
        return {count, true};
      }
      if (slot.first == ends.first && same(entries_[slot.index], ends, s)) return {slot.index, false};
    }
  }

  // Eight bytes or more are covered by two overlapping words (eight bytes
  // exactly by one: last is then first); fewer are packed into the first.
  static Ends endsOf(std::string_view s) {
    Ends e;
    const char* p = s.data();
    const std::size_t n = s.size();
    if (n >= 8) {
      std::memcpy(&e.first, p, 8);
      std::memcpy(&e.last, p + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t lo, hi;
      std::memcpy(&lo, p, 4);
      std::memcpy(&hi, p + n - 4, 4);
      e.first = std::uint64_t{lo} | std::uint64_t{hi} << 32;
    } else {
      for (std::size_t i = 0; i < n; ++i) e.first |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    }
    return e;
  }

  // The slot a string starts its probe from. Up to sixteen bytes the two
  // words already read are the whole string; a longer one is hashed whole,
  // so that strings alike at both ends do not all start from one slot.
  static std::size_t hashOf(const Ends& e, std::string_view s) {
    if (s.size() > 16) return textHash(s);
    std::uint64_t h = (e.first ^ (e.last * 0xC2B2AE3D27D4EB4Full) ^ s.size()) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
  }

  void grow() {
    std::vector<Slot> bigger(slots_.size() * 2);
    const std::size_t mask = bigger.size() - 1;
    for (const Slot& s : slots_) {
      if (s.round != round_) continue;
      const Entry& e = entries_[s.index];
      std::size_t i = hashOf(e.ends, e.view) & mask;
      while (bigger[i].round == round_) i = (i + 1) & mask;
      bigger[i] = s;
    }
    slots_.swap(bigger);
  }

  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
  std::uint32_t round_ = 1;
  std::vector<Step> steps_;  // of the last round, then of this one as it goes
  std::string texts_;        // the long texts of the steps, in their order
  std::string spare_;        // the texts of the last round once they are left
  std::size_t read_ = 0;     // where the next long text of the steps starts
  std::size_t limit_ = 0;    // the steps of this round from here on are not kept
  StepPlace at_;
};

// The lists, objects and byte arrays written so far, by address, with their
// reference indices; dates take indices too, though nothing refers to them.
//
// As with strings, each value met (each step) is kept for the next encode:
// while every step so far has matched its step of the last encode (the same
// addresses and dates in the same order), the table holds what it held then,
// and a matching step is answered from the steps alone. Addresses are only
// compared, never followed, so a step may outlive what it names.
class ObjectTable {
 public:
  ObjectTable() : slots_(kInitialSlots) {}

  // The reference index of p, and whether p was added (with index fresh).
  [[gnu::always_inline]] std::pair<std::size_t, bool> insert(const void* p, std::size_t fresh) {
    const std::size_t step = at_.step++;
    if (step < at_.until && steps_[step].key == p) [[likely]] {
      const Step& t = steps_[step];
      if (t.fresh) return {fresh, true};
      return {t.index, false};
    }
    return probe(p, fresh, step);
  }

  // A date, which takes the index fresh.
  [[gnu::always_inline]] void date(std::size_t fresh) {
    const std::size_t step = at_.step++;
    if (step < at_.until && steps_[step].key == nullptr) [[likely]]
      return;
    leave(step);
    keep(step, Step{nullptr, static_cast<std::uint32_t>(fresh), true});
  }

  // Starts a round, as StringTable::clear does.
  void clear(const void* owner) {
    size_ = 0;
    startRound(slots_, round_);
    if (at_.start(owner)) steps_.clear();
    at_.keep(steps_.size());
  }
  // Ends a round that completed.
  void finish() {
    if (at_.recording && steps_.size() > at_.step) steps_.resize(at_.step);
  }
  // Forgets the steps of a round that failed, which may be only partly
  // rewritten.
  void abandon() {
    if (at_.recording) steps_.clear();
  }

  // A list, object or byte array met by an encode (a date: no key), in order.
  struct Step {
    const void* key = nullptr;
    std::uint32_t index = 0;  // the index it took, or the one it referred to
    bool fresh = false;       // written in full (new at this step)
  };

  // The step the next value takes.
  std::size_t step() const { return at_.step; }
  // Whether this round keeps its steps for the next one, and whether it
  // keeps the one at `step`.
  bool recording() const { return at_.recording; }
  static bool keeps(std::size_t step) { return step < kKeptSteps; }
  // Whether the step taken at `step` was answered from the last round's
  // steps, every step so far having matched, with the steps up to `to` kept.
  bool keptFrom(std::size_t step, std::size_t to) const { return step < at_.until && to <= at_.until; }
  // A step of the last round, kept (below what keptFrom allowed).
  const Step& stepAt(std::size_t i) const { return steps_[i]; }
  // Passes the kept steps up to `to`, as though this round had met their
  // values again.
  void pass(std::size_t to) { at_.step = to; }

 private:
  static constexpr std::size_t kKeptSteps = std::size_t{1} << 16;

  struct Slot {
    const void* key = nullptr;
    std::uint32_t index = 0;
    std::uint32_t round = 0;  // 0: never used
  };

  [[gnu::noinline]] std::pair<std::size_t, bool> probe(const void* p, std::size_t fresh, std::size_t step) {
    leave(step);
    const auto found = find(p, fresh);
    keep(step, Step{p, static_cast<std::uint32_t>(found.first), found.second});
    return found;
  }

  // Leaves the steps: fills the table with what the steps before `step`
  // added, which is what this round added so far.
  void leave(std::size_t step) {
    if (!at_.synced) return;
    at_.leave();
    for (std::size_t i = 0; i < step; ++i) {
      const Step& t = steps_[i];
      if (t.fresh && t.key) find(t.key, t.index);
    }
  }

  void keep(std::size_t step, const Step& t) {
    if (step < steps_.size()) steps_[step] = t;
    else if (step < kKeptSteps) steps_.push_back(t);
  }

  std::pair<std::size_t, bool> find(const void* p, std::size_t fresh) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(p) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.round != round_) {
        slot = Slot{p, static_cast<std::uint32_t>(fresh), round_};
        ++size_;
        return {fresh, true};
      }
      if (slot.key == p) return {slot.index, false};
    }
  }

  static std::size_t hash(const void* p) {
    auto v = reinterpret_cast<std::uintptr_t>(p);
    return static_cast<std::size_t>((v >> 4) * 0x9E3779B97F4A7C15ull >> 16);
  }

  void grow() {
    std::vector<Slot> bigger(slots_.size() * 2);
    const std::size_t mask = bigger.size() - 1;
    for (const Slot& s : slots_) {
      if (s.round != round_) continue;
      std::size_t i = hash(s.key) & mask;
      while (bigger[i].round == round_) i = (i + 1) & mask;
      bigger[i] = s;
    }
    slots_.swap(bigger);
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::uint32_t round_ = 1;
  std::vector<Step> steps_;  // of the last round, then of this one as it goes
  StepPlace at_;
};

// What a round wrote of one list or object that it wrote in full, kept by
// the step the value took in the object table (see Encoder::unchanged).
struct Span {
  std::uint64_t stamp = 0;  // the value's stamp then; 0: never to be reused
  std::uint32_t start = 0;  // its bytes in the output, marker included
  std::uint32_t end = 0;
  std::uint32_t objectsEnd = 0;  // the object step after its last one
  std::uint32_t freshEnd = 0;    // the size of the object table after it
  std::uint32_t stringsStart = 0;  // its string steps
  std::uint32_t stringsEnd = 0;
  std::uint32_t texts = 0;  // bytes of the long texts of its string steps
  std::uint16_t depth = 0;
  bool list = false;         // a list (else an object)
  bool traitBefore = false;  // the anonymous trait had been written before it
  bool traitAfter = false;   // ... after it
};

// The encoder's tables, kept by each thread between encodes so that a save
// does not build them anew.
struct EncoderTables {
  StringTable strings;
  ObjectTable objects;
  // By object reference index: 1 while that value is still being written
  // (meeting it again then is a cycle).
  std::vector<std::uint8_t> open;
  // Of a round that keeps its steps: the lists and objects written in full,
  // by object step, and the bytes written.
  std::vector<Span> spans;
  Bytes kept;
  bool busy = false;  // an encode on this thread is using them

  // The largest output kept for the next round.
  static constexpr std::size_t kKeptBytes = std::size_t{1} << 24;

  // Starts an encode; owner names what the tables keep their steps for (see
  // StringTable::clear).
  void clear(const void* owner) {
    strings.clear(owner);
    objects.clear(owner);
    if (open.capacity() > kKeptSlots) std::vector<std::uint8_t>().swap(open);
    else open.clear();
  }
  // Ends an encode that completed (out: what it wrote), or forgets the
  // steps of one that failed.
  void finish(const Bytes& out) {
    strings.finish();
    objects.finish();
    if (!objects.recording()) return;
    // Without the bytes no value is reused (see Encoder::unchanged).
    if (out.size() <= kKeptBytes) kept.assign(out.begin(), out.end());
    else Bytes().swap(kept);
  }
  void abandon() {
    strings.abandon();
    objects.abandon();
    if (objects.recording()) kept.clear();
  }
};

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
    if (Span* s = unchanged(m, l.stamp(), true, slot, depth)) return reuse(w, m, *s, slot);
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
    if (Span* s = unchanged(m, o.stamp(), false, slot, depth)) return reuse(w, m, *s, slot);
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

  // A list or object written again unchanged is copied from the bytes of
  // the last round, when the tables stand where they stood then at its
  // start. The stamps tell what changed: the value itself and every list
  // and object it held then (the steps of the object table between its
  // first and its last) must carry the stamps they carried. Those steps are
  // read in their order and the first that differs ends the search; each
  // pointer followed is held by a value already found unchanged, so it
  // names the same live value.
  struct Mark {
    std::size_t at;  // byte offset of the marker
    std::size_t objectStep;
    std::size_t stringStep;
    std::size_t textAt;
    bool trait;
  };
  Mark mark(Pen w) const {
    return Mark{out_.offset(w), tables_.objects.step(), tables_.strings.step(), tables_.strings.textAt(),
                anonymousTraitWritten_};
  }

  // The span of the last round to copy for the value at m (with the given
  // stamp and kind, at slot and depth), or null when it is written again.
  Span* unchanged(const Mark& m, std::uint64_t stamp, bool isList, std::size_t slot, int depth) {
    std::vector<Span>& spans = tables_.spans;
    const std::size_t step = m.objectStep;
    if (step >= spans.size()) return nullptr;
    Span& s = spans[step];
    if (s.stamp != stamp || s.list != isList || s.depth != depth || s.traitBefore != m.trait || s.freshEnd <= slot)
      return nullptr;
    if (!tables_.objects.keptFrom(step, s.objectsEnd) || !tables_.strings.keptFrom(s.stringsStart, s.stringsEnd))
      return nullptr;
    if (s.end > tables_.kept.size() || m.at + (s.end - s.start) > kMaxSpanByte) return nullptr;
    for (std::size_t i = step + 1; i < s.objectsEnd; ++i) {
      const ObjectTable::Step& t = tables_.objects.stepAt(i);
      if (!t.key) continue;  // a date, written with what holds it
      if (!t.fresh) {
        // A reference to a value still open around this one is a cycle now.
        if (t.index < slot && tables_.open[t.index]) return nullptr;
        continue;
      }
      if (i >= spans.size()) return nullptr;
      const Span& inner = spans[i];
      if (inner.stamp == 0) return nullptr;
      const std::uint64_t now = inner.list ? static_cast<const List*>(t.key)->stamp()
                                           : static_cast<const Object*>(t.key)->stamp();
      if (now != inner.stamp) return nullptr;
    }
    return &s;
  }

  // Copies span s for the value at m, whose marker open wrote, and moves the
  // tables past it as though it had been written again.
  Pen reuse(Pen w, const Mark& m, Span& s, std::size_t slot) {
    w.p -= 1;
    const std::size_t n = s.end - s.start;
    room(w, n);
    std::memcpy(w.p, tables_.kept.data() + s.start, n);
    w.p += n;
    if (m.at != s.start) {
      // The spans inside move with it, for the next round.
      const std::uint32_t from = s.start;
      const auto to = static_cast<std::uint32_t>(m.at);
      for (std::size_t i = m.objectStep; i < s.objectsEnd; ++i) {
        const ObjectTable::Step& t = tables_.objects.stepAt(i);
        if (!t.key || !t.fresh) continue;
        Span& inner = tables_.spans[i];
        inner.start = inner.start - from + to;
        inner.end = inner.end - from + to;
      }
    }
    tables_.open[slot] = 0;
    tables_.open.resize(s.freshEnd, 0);
    tables_.objects.pass(s.objectsEnd);
    tables_.strings.pass(s.stringsEnd, s.texts);
    anonymousTraitWritten_ = s.traitAfter;
    return w;
  }

  // Keeps the span of the value at m, now written in full up to w, with its
  // stamp (0 for none).
  void record(const Mark& m, Pen w, std::uint64_t stamp, bool isList, int depth) {
    if (!tables_.objects.recording() || !ObjectTable::keeps(m.objectStep)) return;
    std::vector<Span>& spans = tables_.spans;
    if (spans.size() <= m.objectStep) spans.resize(m.objectStep + 1);
    const std::size_t end = out_.offset(w);
    const std::size_t objectsEnd = tables_.objects.step();
    const std::size_t stringsEnd = tables_.strings.step();
    Span& s = spans[m.objectStep];
    if (end > kMaxSpanByte || objectsEnd > kMaxSpanByte || stringsEnd > kMaxSpanByte) {
      s = Span{};
      return;
    }
    s = Span{stamp,
             static_cast<std::uint32_t>(m.at),
             static_cast<std::uint32_t>(end),
             static_cast<std::uint32_t>(objectsEnd),
             static_cast<std::uint32_t>(tables_.open.size()),
             static_cast<std::uint32_t>(m.stringStep),
             static_cast<std::uint32_t>(stringsEnd),
             static_cast<std::uint32_t>(tables_.strings.textAt() - m.textAt),
             static_cast<std::uint16_t>(depth),
             isList,
             m.trait,
             anonymousTraitWritten_};
  }
  static constexpr std::size_t kMaxSpanByte = 0xFFFFFFFFu;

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

// ---------------------------------------------------------------- decoding

struct Failure {
  std::string what;
  std::size_t offset;
};

// Thrown by a first reading that keeps no object table when it meets a
// reference into that table: the input is read again, keeping it.
struct ReadAgain {};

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
  // such reference, and they are read without.
  Decoder(const std::uint8_t* data, std::size_t size, DecoderTables& tables, bool keepObjects)
      : keepObjects_(keepObjects),
        data_(data),
        size_(size),
        end_(data + size),
        textBudget_(kTextBudgetBase + kTextBudgetFactor * size),
        strings_(tables.strings),
        objects_(tables.objects),
        traits_(tables.traits),
        gathered_(tables.gathered) {}

  Value value(int depth) {
    Cursor c = here();
    Left left{*this, c};
    return item(c, depth);
  }

  std::size_t pos() const { return pos_; }

 private:
  // The reading position as a pointer into the input. The loops over
  // members and items hold it in a local, so that it stays in a register
  // (a byte stored into a value may alias any member of the decoder, and
  // the next read would wait for pos_ to be stored and loaded again); pos_
  // is brought up to date around every call out of line, which reads from
  // it.
  using Cursor = const std::uint8_t*;
  Cursor here() const { return data_ + pos_; }
  void moveTo(Cursor c) { pos_ = static_cast<std::size_t>(c - data_); }
  std::size_t offset(Cursor c) const { return static_cast<std::size_t>(c - data_); }
  // Brings pos_ up to date when it leaves, on failure as well.
  struct Left {
    Decoder& d;
    const Cursor& c;
    [[gnu::always_inline]] ~Left() { d.moveTo(c); }
  };
  // Takes the cursor back from pos_ when it leaves.
  struct Back {
    Decoder& d;
    Cursor& c;
    [[gnu::always_inline]] ~Back() { c = d.here(); }
  };

  // A value read where it is constructed: a member or a list item is built
  // in its place instead of being built first and moved there.
  struct Read {
    Decoder& d;
    Cursor& c;
    int depth;
    [[gnu::always_inline]] operator Value() const { return d.item(c, depth); }
  };

  // One value: scalars and text are read in place, so that the loops over
  // members and items stay in one function; the other kinds are read out of
  // line.
  [[gnu::always_inline]] Value item(Cursor& c, int depth) {
    const Cursor at = c;
    const std::uint8_t marker = byte(c);
    switch (marker) {
      case kUndefined: return Value();
      case kNull: return Value(nullptr);
      case kFalse: return Value(false);
      case kTrue: return Value(true);
      case kInteger: {
        std::uint32_t v = u29(c);
        std::int32_t i = (v & 0x10000000u) ? static_cast<std::int32_t>(v) - 0x20000000 : static_cast<std::int32_t>(v);
        return Value(i);
      }
      case kDouble: return Value(readDouble(c));
      case kString: return Value(string(c));
      default: {
        moveTo(c);
        Back back{*this, c};
        return container(marker, depth, offset(at));
      }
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

  std::size_t remaining() const { return remaining(here()); }
  std::size_t remaining(Cursor c) const { return static_cast<std::size_t>(end_ - c); }

  [[gnu::always_inline]] std::uint8_t byte(Cursor& c) {
    if (c == end_) [[unlikely]]
      fail(offset(c), "truncated input");
    return *c++;
  }
  std::uint8_t byte() {
    Cursor c = here();
    const std::uint8_t b = byte(c);
    moveTo(c);
    return b;
  }

  // Most headers, lengths and small integers take one byte, most string
  // references two.
  [[gnu::always_inline]] std::uint32_t u29(Cursor& c) {
    if (c != end_ && *c < 0x80) [[likely]]
      return *c++;
    if (end_ - c > 1 && c[1] < 0x80) {
      const std::uint32_t v = (std::uint32_t{c[0]} & 0x7F) << 7 | c[1];
      c += 2;
      return v;
    }
    moveTo(c);
    Back back{*this, c};
    return u29Long();
  }
  [[gnu::always_inline]] std::uint32_t u29() {
    Cursor c = here();
    const std::uint32_t v = u29(c);
    moveTo(c);
    return v;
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

  [[gnu::always_inline]] double readDouble(Cursor& c) {
    if (remaining(c) < 8) [[unlikely]]
      fail(offset(c), "truncated input (a double needs 8 bytes)");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | *c++;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  double readDouble() {
    Cursor c = here();
    const double d = readDouble(c);
    moveTo(c);
    return d;
  }

  // Checks a length prefix against the input left before anything is allocated.
  std::size_t checkedLength(std::uint32_t header, std::size_t unitSize, std::size_t at, const char* what) {
    return checkedLength(here(), header, unitSize, at, what);
  }
  [[gnu::always_inline]] std::size_t checkedLength(Cursor c, std::uint32_t header, std::size_t unitSize,
                                                   std::size_t at, const char* what) {
    std::size_t n = header >> 1;
    if (n > remaining(c) / unitSize) [[unlikely]]
      failLength(at, what, n, remaining(c));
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
  [[gnu::always_inline]] Text tableString(Cursor& c) {
    const std::size_t at = offset(c);
    std::uint32_t h = u29(c);
    if (!(h & 1)) {
      std::size_t index = h >> 1;
      if (index >= strings_.size()) [[unlikely]]
        failRange(at, "string", index, strings_.size(), "strings");
      const DecoderTables::TableString& t = strings_[index];
      spendText(t.size, at);
      return {t.data, t.size, index};
    }
    std::size_t n = checkedLength(c, h, 1, at, "string");
    if (n == 0) return {};
    spendText(n, at);
    const char* text = reinterpret_cast<const char*>(c);
    c += n;
    // n is at most 2^28 - 1, the longest length a header gives.
    strings_.push_back({text, static_cast<std::uint32_t>(n), 0});
    return {text, n, strings_.size() - 1};
  }

  [[gnu::always_inline]] std::string_view string(Cursor& c) { return tableString(c).view(); }
  std::string_view string() {
    Cursor c = here();
    const std::string_view s = string(c);
    moveTo(c);
    return s;
  }

  // A member name: a string, with its hash, computed once for each string of
  // the table however many objects it names a member of.
  struct Name {
    const char* data = nullptr;
    std::size_t size = 0;
    std::uint32_t hash = 0;
  };
  [[gnu::always_inline]] Name name(Cursor& c) {
    const Text t = tableString(c);
    if (t.size == 0) return {};
    std::uint32_t& hash = strings_[t.index].nameHash;
    if (hash == 0) hash = Object::nameHash(t.view());
    return {t.data, t.size, hash};
  }

  // The value a reference (a U29 header with its low bit clear) into the
  // object table names.
  [[gnu::noinline]] Value objectReference(std::uint32_t h, std::size_t at) {
    if (!keepObjects_) throw ReadAgain{};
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
    const std::size_t at = pos_;
    std::uint32_t h = u29();
    if (!(h & 1)) return objectReference(h, at);
    std::size_t n = checkedLength(h, 1, at, "XML");
    spendText(n, at);
    Value text(std::string(reinterpret_cast<const char*>(data_ + pos_), n));
    pos_ += n;
    closeSlot(openSlot(), text);
    return text;
  }

  Value date() {
    const std::size_t at = pos_;
    std::uint32_t h = u29();
    if (!(h & 1)) return objectReference(h, at);
    Value d(Date{readDouble()});
    closeSlot(openSlot(), d);
    return d;
  }

  Value byteArray() {
    const std::size_t at = pos_;
    std::uint32_t h = u29();
    if (!(h & 1)) return objectReference(h, at);
    std::size_t n = checkedLength(h, 1, at, "byte array");
    Value b = Value::newBytes(Bytes(data_ + pos_, data_ + pos_ + n));
    pos_ += n;
    closeSlot(openSlot(), b);
    return b;
  }

  Value array(int depth, std::size_t markerAt) {
    const std::size_t at = pos_;
    std::uint32_t h = u29();
    if (!(h & 1)) return objectReference(h, at);
    enter(depth, markerAt);
    std::size_t dense = checkedLength(h, 1, at, "array");
    std::size_t slot = openSlot();
    ObjectRef assoc;
    if (pos_ < size_ && data_[pos_] == 0x01) {
      ++pos_;  // most arrays: the empty name that ends the associative part comes first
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
      spendText(key.size(), pos_);
      assoc->set(key, value(depth + 1));
    }
    Value v(assoc);
    closeSlot(slot, v);
    return v;
  }

  // The loops over items and members are flattened: reading a scalar, down
  // to placing it in the item or member, is then inlined in the loop.
  [[gnu::flatten]] void readItems(std::vector<Value>& items, std::size_t count, int depth) {
    Cursor c = here();
    Left left{*this, c};
    for (std::size_t i = 0; i < count; ++i) items.emplace_back(Read{*this, c, depth});
  }

  [[gnu::flatten]] void readMembers(DecoderTables::Gathered& g, std::size_t traitsIndex, std::size_t sealedCount,
                                    bool dynamic, int depth) {
    Cursor c = here();
    Left left{*this, c};
    for (std::size_t i = 0; i < sealedCount; ++i) {
      // Indexed each time, as reading a member may add traits and move the table.
      std::string_view key = traits_[traitsIndex].sealed[i];
      spendText(key.size(), offset(c));
      g.hashes.push_back(Object::nameHash(key));
      g.entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(Read{*this, c, depth}));
    }
    if (!dynamic) return;
    for (;;) {
      const Name key = name(c);
      if (key.size == 0) break;
      g.hashes.push_back(key.hash);
      g.entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::string_view(key.data, key.size)),
                             std::forward_as_tuple(Read{*this, c, depth}));
    }
  }

  Value object(int depth, std::size_t markerAt) {
    const std::size_t at = pos_;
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
  const std::uint8_t* data_;
  std::size_t size_;
  const std::uint8_t* end_;
  std::size_t pos_ = 0;
  std::size_t textBudget_;
  std::vector<DecoderTables::TableString>& strings_;
  std::vector<Slot>& objects_;
  std::vector<Traits>& traits_;
  std::vector<DecoderTables::Gathered>& gathered_;
};

}  // namespace

namespace {

// Encodes into out; the steps of the tables are used and kept for owner, or
// left alone when there is none.
void encodeFor(const Value& value, Bytes& out, const void* owner) {
  thread_local EncoderTables kept;
  // A nested encode (from a referent's describe, say) gets tables of its own.
  std::unique_ptr<EncoderTables> own;
  EncoderTables* tables = &kept;
  if (kept.busy) {
    own = std::make_unique<EncoderTables>();
    tables = own.get();
  }
  struct Busy {
    EncoderTables& t;
    explicit Busy(EncoderTables& t) : t(t) { t.busy = true; }
    ~Busy() { t.busy = false; }
  } busy(*tables);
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

DecodeResult decode(const std::uint8_t* data, std::size_t size, bool allowTrailing) {
  DecodeResult r;
  if (!data && size) {
    r.error = "amf3: no input";
    return r;
  }
  static const std::uint8_t kEmpty = 0;
  thread_local DecoderTables kept;
  std::unique_ptr<DecoderTables> own;
  DecoderTables* tables = &kept;
  if (kept.busy) {
    own = std::make_unique<DecoderTables>();
    tables = own.get();
  }
  struct Busy {
    DecoderTables& t;
    explicit Busy(DecoderTables& t) : t(t) { t.busy = true; }
    ~Busy() {
      t.clear();
      t.busy = false;
    }
  } busy(*tables);
  // Read first without the object table, and again keeping it when the
  // input refers into it.
  for (const bool keepObjects : {false, true}) {
    Decoder d(data ? data : &kEmpty, size, *tables, keepObjects);
    try {
      Value v = d.value(0);
      r.consumed = d.pos();
      if (!allowTrailing && d.pos() != size) {
        r.error = "amf3: " + std::to_string(size - d.pos()) + " bytes after the value at byte " +
                  std::to_string(d.pos());
        return r;
      }
      r.value = std::move(v);
      r.ok = true;
    } catch (const ReadAgain&) {
      tables->clear();
      continue;
    } catch (const Failure& f) {
      r.error = "amf3: " + f.what + " at byte " + std::to_string(f.offset);
      r.consumed = d.pos();
    } catch (const std::bad_alloc&) {
      r.error = "amf3: out of memory at byte " + std::to_string(d.pos());
      r.consumed = d.pos();
    }
    break;
  }
  return r;
}

}  // namespace rt::amf3

// What the AMF3 encoder and decoder share (the markers and limits of the
// format), and the encoder's reference tables with what each encode keeps
// for the next one into the same buffer (amf3_replay.cpp). Included only by
// amf3_encode.cpp, amf3_decode.cpp and amf3_replay.cpp.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/value/value.h"

namespace rt::amf3::detail {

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

inline constexpr std::int32_t kIntMin = -(1 << 28);
inline constexpr std::int32_t kIntMax = (1 << 28) - 1;
// Largest length or count a U29 header can carry next to its flag bit.
inline constexpr std::size_t kMaxInlineLength = (std::size_t{1} << 28) - 1;

// The encoder's or the decoder's tables for one call. Each thread keeps one
// set between calls, so that their capacity is reused; a call made while
// that set is in use (an encode nested in another, from a referent's
// describe, say) gets a set of its own.
template <class Tables>
class TablesForCall {
 public:
  TablesForCall() {
    thread_local Tables kept;
    if (kept.busy) {
      own_ = std::make_unique<Tables>();
      tables_ = own_.get();
    } else {
      tables_ = &kept;
    }
    tables_->busy = true;
  }
  ~TablesForCall() { tables_->busy = false; }
  TablesForCall(const TablesForCall&) = delete;
  TablesForCall& operator=(const TablesForCall&) = delete;

  Tables& operator*() const { return *tables_; }
  Tables* operator->() const { return tables_; }

 private:
  std::unique_ptr<Tables> own_;
  Tables* tables_;
};

// The reference tables below are open-addressed: one array of small slots,
// no allocation per entry. A slot is in use when it carries the current
// round; clear starts a new round, so tables kept between encodes are emptied
// without touching their slots. A table that grew very large gives its
// memory back on clear.
inline constexpr std::size_t kInitialSlots = 256;
inline constexpr std::size_t kKeptSlots = std::size_t{1} << 16;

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
  void clear(const void* owner);

  // Ends a round that completed: the steps of this round are kept for the
  // next one (their long texts were copied as they were met, as the value
  // encoded may change before then).
  void finish();

  // Forgets the steps of a round that failed.
  void abandon();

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
  [[gnu::noinline]] std::pair<std::size_t, bool> probe(std::string_view s, const Ends& ends, std::size_t step);

  // Keeps the step of s at `step`, its text too when long; once the texts
  // kept are full, no later step of the round is kept.
  void keep(std::size_t step, const Step& t, std::string_view s);

  // Leaves the steps: fills the table with the strings of the steps before
  // `step`, which are this round's strings so far. Their long texts are read
  // from the texts of the last round, set aside for the rest of the round
  // (the table's views name them); the texts kept go on from there.
  void build(std::size_t step);

  std::pair<std::size_t, bool> find(std::string_view s, const Ends& ends);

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
  static std::size_t hashOf(const Ends& e, std::string_view s);

  void grow();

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
  void clear(const void* owner);
  // Ends a round that completed.
  void finish();
  // Forgets the steps of a round that failed, which may be only partly
  // rewritten.
  void abandon();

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

  [[gnu::noinline]] std::pair<std::size_t, bool> probe(const void* p, std::size_t fresh, std::size_t step);

  // Leaves the steps: fills the table with what the steps before `step`
  // added, which is what this round added so far.
  void leave(std::size_t step);

  void keep(std::size_t step, const Step& t);

  std::pair<std::size_t, bool> find(const void* p, std::size_t fresh);

  static std::size_t hash(const void* p);

  void grow();

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::uint32_t round_ = 1;
  std::vector<Step> steps_;  // of the last round, then of this one as it goes
  StepPlace at_;
};

// What a round wrote of one list or object that it wrote in full, kept by
// the step the value took in the object table (see EncoderTables::unchanged).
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

// Where a list or object begins in the output, and where the tables stand
// there: what its span records, and what a span copied for it must have
// begun at.
struct Mark {
  std::size_t at;  // byte offset of the marker
  std::size_t objectStep;
  std::size_t stringStep;
  std::size_t textAt;
  bool trait;  // the anonymous trait had been written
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

  // Starts an encode; owner names what the tables keep their steps for (see
  // StringTable::clear).
  void clear(const void* owner);
  // Ends an encode that completed (out: what it wrote), or forgets the
  // steps of one that failed.
  void finish(const Bytes& out);
  void abandon();

  // A list or object written again unchanged is copied from the bytes of
  // the last round, when the tables stand where they stood then at its
  // start. The stamps tell what changed: the value itself and every list
  // and object it held then (the steps of the object table between its
  // first and its last) must carry the stamps they carried.

  // Where the tables stand for a list or object whose marker goes at byte
  // `at`, trait telling whether the anonymous trait was written before.
  Mark mark(std::size_t at, bool trait) const;
  // The span of the last round to copy for the value at m (with the given
  // stamp and kind, at slot and depth), or null when it is written again.
  Span* unchanged(const Mark& m, std::uint64_t stamp, bool isList, std::size_t slot, int depth);
  // Moves the tables past span s, copied for the value at m (at slot), as
  // though it had been written again.
  void pass(const Mark& m, Span& s, std::size_t slot);
  // Keeps the span of the value at m, now written in full up to byte end,
  // with its stamp (0 for none); traitAfter: the anonymous trait has been
  // written.
  void record(const Mark& m, std::size_t end, std::uint64_t stamp, bool isList, int depth, bool traitAfter);
};

}  // namespace rt::amf3::detail

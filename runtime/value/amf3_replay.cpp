// The encoder's reference tables, and what an encode into a buffer keeps for
// the next encode into it: the steps of the tables and the spans of the lists
// and objects it wrote in full, with its bytes, so that what did not change
// is copied instead of written again.
#include "runtime/value/amf3_internal.h"

namespace rt::amf3::detail {

namespace {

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

// The largest output kept for the next round.
constexpr std::size_t kKeptBytes = std::size_t{1} << 24;
// Spans record offsets and steps in 32 bits; a value beyond is never copied.
constexpr std::size_t kMaxSpanByte = 0xFFFFFFFFu;

}  // namespace

void StringTable::clear(const void* owner) {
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

void StringTable::finish() {
  if (!at_.recording) return;
  if (at_.synced) texts_.resize(read_);
  if (steps_.size() > at_.step) steps_.resize(at_.step);
}

void StringTable::abandon() {
  if (!at_.recording) return;
  steps_.clear();
  texts_.clear();
}

std::pair<std::size_t, bool> StringTable::probe(std::string_view s, const Ends& ends, std::size_t step) {
  if (at_.synced) build(step);
  const auto found = find(s, ends);
  const auto index = static_cast<std::uint32_t>(found.first) | (found.second ? kFresh : 0u);
  keep(step, Step{static_cast<std::uint32_t>(s.size()), index, ends.first}, s);
  return found;
}

void StringTable::keep(std::size_t step, const Step& t, std::string_view s) {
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

void StringTable::build(std::size_t step) {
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

std::pair<std::size_t, bool> StringTable::find(std::string_view s, const Ends& ends) {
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

std::size_t StringTable::hashOf(const Ends& e, std::string_view s) {
  if (s.size() > 16) return textHash(s);
  std::uint64_t h = (e.first ^ (e.last * 0xC2B2AE3D27D4EB4Full) ^ s.size()) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h);
}

void StringTable::grow() {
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

void ObjectTable::clear(const void* owner) {
  size_ = 0;
  startRound(slots_, round_);
  if (at_.start(owner)) steps_.clear();
  at_.keep(steps_.size());
}

void ObjectTable::finish() {
  if (at_.recording && steps_.size() > at_.step) steps_.resize(at_.step);
}

void ObjectTable::abandon() {
  if (at_.recording) steps_.clear();
}

std::pair<std::size_t, bool> ObjectTable::probe(const void* p, std::size_t fresh, std::size_t step) {
  leave(step);
  const auto found = find(p, fresh);
  keep(step, Step{p, static_cast<std::uint32_t>(found.first), found.second});
  return found;
}

void ObjectTable::leave(std::size_t step) {
  if (!at_.synced) return;
  at_.leave();
  for (std::size_t i = 0; i < step; ++i) {
    const Step& t = steps_[i];
    if (t.fresh && t.key) find(t.key, t.index);
  }
}

void ObjectTable::keep(std::size_t step, const Step& t) {
  if (step < steps_.size()) steps_[step] = t;
  else if (step < kKeptSteps) steps_.push_back(t);
}

std::pair<std::size_t, bool> ObjectTable::find(const void* p, std::size_t fresh) {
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

std::size_t ObjectTable::hash(const void* p) {
  auto v = reinterpret_cast<std::uintptr_t>(p);
  return static_cast<std::size_t>((v >> 4) * 0x9E3779B97F4A7C15ull >> 16);
}

void ObjectTable::grow() {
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

void EncoderTables::clear(const void* owner) {
  strings.clear(owner);
  objects.clear(owner);
  if (open.capacity() > kKeptSlots) std::vector<std::uint8_t>().swap(open);
  else open.clear();
}

void EncoderTables::finish(const Bytes& out) {
  strings.finish();
  objects.finish();
  if (!objects.recording()) return;
  // Without the bytes no value is reused (see unchanged).
  if (out.size() <= kKeptBytes) kept.assign(out.begin(), out.end());
  else Bytes().swap(kept);
}

void EncoderTables::abandon() {
  strings.abandon();
  objects.abandon();
  if (objects.recording()) kept.clear();
}

Mark EncoderTables::mark(std::size_t at, bool trait) const {
  return Mark{at, objects.step(), strings.step(), strings.textAt(), trait};
}

// The steps of the object table inside the span are read in their order and
// the first that differs ends the search; each pointer followed is held by a
// value already found unchanged, so it names the same live value.
Span* EncoderTables::unchanged(const Mark& m, std::uint64_t stamp, bool isList, std::size_t slot, int depth) {
  const std::size_t step = m.objectStep;
  if (step >= spans.size()) return nullptr;
  Span& s = spans[step];
  if (s.stamp != stamp || s.list != isList || s.depth != depth || s.traitBefore != m.trait || s.freshEnd <= slot)
    return nullptr;
  if (!objects.keptFrom(step, s.objectsEnd) || !strings.keptFrom(s.stringsStart, s.stringsEnd)) return nullptr;
  if (s.end > kept.size() || m.at + (s.end - s.start) > kMaxSpanByte) return nullptr;
  for (std::size_t i = step + 1; i < s.objectsEnd; ++i) {
    const ObjectTable::Step& t = objects.stepAt(i);
    if (!t.key) continue;  // a date, written with what holds it
    if (!t.fresh) {
      // A reference to a value still open around this one is a cycle now.
      if (t.index < slot && open[t.index]) return nullptr;
      continue;
    }
    if (i >= spans.size()) return nullptr;
    const Span& inner = spans[i];
    if (inner.stamp == 0) return nullptr;
    const std::uint64_t now =
        inner.list ? static_cast<const List*>(t.key)->stamp() : static_cast<const Object*>(t.key)->stamp();
    if (now != inner.stamp) return nullptr;
  }
  return &s;
}

void EncoderTables::pass(const Mark& m, Span& s, std::size_t slot) {
  if (m.at != s.start) {
    // The spans inside move with it, for the next round.
    const std::uint32_t from = s.start;
    const auto to = static_cast<std::uint32_t>(m.at);
    for (std::size_t i = m.objectStep; i < s.objectsEnd; ++i) {
      const ObjectTable::Step& t = objects.stepAt(i);
      if (!t.key || !t.fresh) continue;
      Span& inner = spans[i];
      inner.start = inner.start - from + to;
      inner.end = inner.end - from + to;
    }
  }
  open[slot] = 0;
  open.resize(s.freshEnd, 0);
  objects.pass(s.objectsEnd);
  strings.pass(s.stringsEnd, s.texts);
}

void EncoderTables::record(const Mark& m, std::size_t end, std::uint64_t stamp, bool isList, int depth,
                           bool traitAfter) {
  if (!objects.recording() || !ObjectTable::keeps(m.objectStep)) return;
  if (spans.size() <= m.objectStep) spans.resize(m.objectStep + 1);
  const std::size_t objectsEnd = objects.step();
  const std::size_t stringsEnd = strings.step();
  Span& s = spans[m.objectStep];
  if (end > kMaxSpanByte || objectsEnd > kMaxSpanByte || stringsEnd > kMaxSpanByte) {
    s = Span{};
    return;
  }
  s = Span{stamp,
           static_cast<std::uint32_t>(m.at),
           static_cast<std::uint32_t>(end),
           static_cast<std::uint32_t>(objectsEnd),
           static_cast<std::uint32_t>(open.size()),
           static_cast<std::uint32_t>(m.stringStep),
           static_cast<std::uint32_t>(stringsEnd),
           static_cast<std::uint32_t>(strings.textAt() - m.textAt),
           static_cast<std::uint16_t>(depth),
           isList,
           m.trait,
           traitAfter};
}

}  // namespace rt::amf3::detail

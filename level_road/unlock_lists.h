// The level road's lists of levels. The unlock lists (LevelOpenedArr,
// RarrWaitingRemove, PlayingLevel) hold a level at most once, and only
// membership is read; the lists by level (PROGRESS_COUNT, StarArray1,
// SpentCount, ...) hold level n's entry at index n.
#pragma once

#include <cstdint>

#include "runtime/value/value.h"

namespace level_road {

// Adds level n to the list unless it is listed already.
inline void addOnce(rt::ListRef& list, std::int32_t n) {
  if (!list) list = rt::makeList();
  if (!list->contains(rt::Value(n))) list->push(rt::Value(n));
}

inline bool listed(const rt::ListRef& list, std::int32_t n) { return list && list->contains(rt::Value(n)); }

// list[n] := value; indexes up to n that are missing are added as `fill`.
inline void setEntry(rt::ListRef& list, std::int32_t n, const rt::Value& value,
                     const rt::Value& fill = rt::Value(std::int32_t{0})) {
  if (n < 0) return;
  if (!list) list = rt::makeList({rt::Value("")});
  while (list->size() <= static_cast<std::size_t>(n)) list->push(fill);
  list->set(static_cast<std::size_t>(n), value);
}

// list[n], undefined when the list is too short (or missing).
inline rt::Value entryOf(const rt::ListRef& list, std::int32_t n) {
  if (!list || n < 0 || static_cast<std::size_t>(n) >= list->size()) return rt::Value();
  return list->at(static_cast<std::size_t>(n));
}

}  // namespace level_road

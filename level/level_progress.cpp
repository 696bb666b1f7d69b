/*
 * Reads, writes, resets and restores progress fields by key name. The fields live outside
 * ProgressKeys: add indexes the rows of each table, and fieldOf turns a name into a typed pointer
 * to its field, or an empty variant for an unknown name. reset and restore walk the tables row by
 * row, while the named operations go through fieldOf and branch on the pointer's type. Saved
 * values of the wrong kind are logged and a fallback is used. keep and step write into the object
 * the caller passes and do not store it anywhere.
 */
#include "level/level_progress.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "runtime/core/log.h"

namespace level {

namespace {

// A whole number in the int range, whichever numeric kind holds it (the
// codec writes large ints as doubles); nullopt for anything else.
std::optional<std::int32_t> wholeInt(const rt::Value& v) {
  std::optional<double> n = v.getNumeric();
  if (!n) return std::nullopt;
  const double d = *n;
  // The range is tested before the cast because converting a double outside the int range is
  // undefined. So 3.0 gives 3, while 3.5, NaN and 3000000000 give nothing.
  if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<std::int32_t>::min() ||
      d > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(d);
}

// An empty list passes; a single element that is not a whole number fails the whole list.
bool isIntList(const rt::Value& v) {
  rt::ListRef list = v.list();
  if (!list) return false;
  for (const rt::Value& item : *list) {
    if (!wholeInt(item)) return false;
  }
  return true;
}

void refuse(std::string_view key, const rt::Value& v, std::string_view wanted, std::string_view outcome) {
  constexpr std::size_t kShown = 60;  // a damaged file may hold a large object here
  std::string shown = v.debugString();
  if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
  rt::log::warn("level progress: key " + std::string(key) + " holds " + shown + ", not " +
                std::string(wanted) + "; " + std::string(outcome));
}

// The value of a key for the restore; null when the key is absent (missing,
// undefined or null), which restores without a word.
const rt::Value* present(const rt::Object& data, std::string_view key) {
  const rt::Value* v = data.find(key);
  return v && !v->isMissing() ? v : nullptr;
}

// The fallback is 0 and not the row's start value. With a range of 1 to 5, a saved 4 is kept,
// while a saved 7 is logged and becomes 0.
std::int32_t restoredInt(const rt::Object& data, const ProgressRow& row) {
  const rt::Value* v = present(data, row.name);
  if (!v) return 0;
  std::optional<std::int32_t> i = wholeInt(*v);
  if (i && row.least <= *i && *i <= row.most) return *i;
  if (i)
    refuse(row.name, *v, "a whole number from " + std::to_string(row.least) + " to " + std::to_string(row.most),
           "restored as 0");
  else
    refuse(row.name, *v, "a whole number in the int range", "restored as 0");
  return 0;
}

bool restoredBool(const rt::Object& data, std::string_view key) {
  const rt::Value* v = present(data, key);
  if (!v) return false;
  if (std::optional<bool> b = v->getBool()) return *b;
  refuse(key, *v, "a Boolean", "restored as false");
  return false;
}

// Unlike the other restorers, this one leaves the field alone when the key is absent or bad, so
// the field keeps what it held before the restore.
void restoreList(const rt::Object& data, std::string_view key, rt::ListRef& field) {
  const rt::Value* v = present(data, key);
  if (!v) return;
  if (isIntList(*v)) {
    field = v->list();
  } else {
    refuse(key, *v, "a list of whole numbers", "the list in play is kept");
  }
}

// An empty resume rule accepts any text. An absent key falls back to the start label silently, a
// refused one with a warning.
rt::Value restoredLabel(const rt::Object& data, std::string_view key, const rt::Value& start,
                        const ResumeRule& resumable) {
  const rt::Value* v = present(data, key);
  if (v && v->isText() && (!resumable || resumable(*v->getText()))) return *v;
  if (v)
    refuse(key, *v, v->isText() ? "a play or scene label of the level" : "a label",
           "resuming at \"" + start.toString() + "\"");
  return start;
}


// Joins several lambdas into one visitor, so that std::visit picks the one matching the pointer
// type the field holds.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

#define DH_PROGRESS_CLASS ProgressFields
#define DH_PROGRESS_TABLE "level/level_progress.def"
#include "level/progress_table.inc"

ProgressKeys::ProgressKeys(std::initializer_list<ProgressTable> tables) {
  for (const ProgressTable& t : tables) add(t);
}

void ProgressKeys::add(const ProgressTable& table) {
  tables_.push_back(table);
  // The places refer to the tables by address: make them again after the vector grew.
  byKey_.clear();
  rows_.clear();
  for (const ProgressTable& t : tables_) {
    for (std::size_t i = 0; i < t.rows->size(); ++i) {
      const ProgressRow& row = (*t.rows)[i];
      // The flat row list follows the order in which the tables were added.
      rows_.push_back(row);
      byKey_.emplace(row.name, Place{&t, i});
    }
  }
}

// The empty variant returned for an unknown name is what callers turn into their own answer:
// nothing, false or 0.
ProgressField ProgressKeys::fieldOf(std::string_view name) const {
  auto it = byKey_.find(name);
  if (it == byKey_.end()) return {};
  const Place& at = it->second;
  return at.table->field(at.table->fields, at.row);
}

void ProgressKeys::reset() {
  for (const ProgressTable& t : tables_) {
    for (std::size_t i = 0; i < t.rows->size(); ++i) {
      const ProgressRow& row = (*t.rows)[i];
      // Only int and label fields take the row's start value; flags become false. Each list field
      // gets a new list instead of being emptied in place, so a list handed out earlier keeps its
      // contents.
      std::visit(Overloaded{[](std::monostate) {}, [&row](std::int32_t* f) { *f = row.start.toInt(); },
                            [](bool* f) { *f = false; }, [](rt::ListRef* f) { *f = rt::makeList(); },
                            [&row](rt::Value* f) { *f = row.start; }},
                 t.field(t.fields, i));
    }
  }
}

// Nothing is reset first. A list whose key is absent is therefore empty afterwards only if it was
// empty before, for instance through reset.
void ProgressKeys::restore(const rt::Object& data, const ResumeRule& resumable) {
  for (const ProgressTable& t : tables_) {
    for (std::size_t i = 0; i < t.rows->size(); ++i) {
      const ProgressRow& row = (*t.rows)[i];
      const std::string_view key = row.name;
      std::visit(Overloaded{[](std::monostate) {}, [&](std::int32_t* f) { *f = restoredInt(data, row); },
                            [&](bool* f) { *f = restoredBool(data, key); },
                            [&](rt::ListRef* f) { restoreList(data, key, *f); },
                            [&](rt::Value* f) { *f = restoredLabel(data, key, row.start, resumable); }},
                 t.field(t.fields, i));
    }
  }
}

std::optional<rt::Value> ProgressKeys::get(std::string_view name) const {
  return std::visit(Overloaded{[](std::monostate) -> std::optional<rt::Value> { return std::nullopt; },
                               [](rt::Value* f) -> std::optional<rt::Value> { return *f; },
                               [](auto* f) -> std::optional<rt::Value> { return rt::Value(*f); }},
                    fieldOf(name));
}

// Checks the kind of the value but not the row's least and most, nor the elements of a list;
// restore does check both. On a mismatch the field stays unchanged and the result is false.
bool ProgressKeys::set(std::string_view name, const rt::Value& value) {
  return std::visit(Overloaded{[](std::monostate) { return false; },
                               [&value](std::int32_t* f) {
                                 std::optional<std::int32_t> i = wholeInt(value);
                                 if (i) *f = *i;
                                 return i.has_value();
                               },
                               [&value](bool* f) {
                                 std::optional<bool> b = value.getBool();
                                 if (b) *f = *b;
                                 return b.has_value();
                               },
                               [&value](rt::ListRef* f) {
                                 rt::ListRef list = value.list();
                                 if (!list) return false;
                                 *f = std::move(list);
                                 return true;
                               },
                               [&value](rt::Value* f) {
                                 if (!value.isText()) return false;
                                 *f = value;
                                 return true;
                               }},
                    fieldOf(name));
}

void ProgressKeys::keep(std::string_view name, rt::Object& data) const {
  if (std::optional<rt::Value> v = get(name)) {
    data.set(name, std::move(*v));
  } else {
    rt::log::warn("level progress: " + std::string(name) + " is no progress field; nothing written");
  }
}

// Counts on from the value passed in, not from the counter's present one: with the counter at 4, a
// step from 2 sets it to 3. Repeating a step with the same value therefore lands on the same
// result instead of advancing twice.
bool ProgressKeys::step(std::string_view name, std::int32_t value, rt::Object& data) {
  ProgressField field = fieldOf(name);
  auto* counter = std::get_if<std::int32_t*>(&field);
  if (!counter) {
    rt::log::warn("level progress: " + std::string(name) + " is no step counter; step ignored");
    return false;
  }
  // Adding 1 to the largest int would overflow, which is undefined for signed numbers.
  if (value == std::numeric_limits<std::int32_t>::max()) {
    rt::log::warn("level progress: step counter " + std::string(name) + " is at its largest value; step ignored");
    return false;
  }
  **counter = value + 1;
  // The field and the object change together, so the object already holds the new count when true
  // is returned.
  data.set(name, rt::Value(**counter));
  return true;
}

// For a key that is no counter, value gives 0 and the step below then refuses it with a warning.
bool ProgressKeys::step(IntKey key, rt::Object& data) { return step(key.name, value(key), data); }

// An unknown key, or one of another type, reads as 0 without a log line. A CounterRange on such a
// key thus tests 0: it fails with least 1 and holds with least 0 and below 3.
std::int32_t ProgressKeys::value(IntKey key) const {
  ProgressField field = fieldOf(key.name);
  auto* counter = std::get_if<std::int32_t*>(&field);
  return counter ? **counter : 0;
}

bool ProgressKeys::value(BoolKey key) const {
  ProgressField field = fieldOf(key.name);
  auto* flag = std::get_if<bool*>(&field);
  return flag && **flag;
}

}  // namespace level

// The progress fields of a level container, generated from key tables: the
// framework's (level/level_progress.def) and the level's own (in its folder).
//
// Every progress field is a member of its table's fields struct and, at the
// same time, a key of the same name in the level's progress object (the
// shell's "Game<n>", the container's sharedobj.data); the resume label is the
// one exception: the field `currentlabel` is saved under the key "labelname".
// A step that changes a field writes its key at once (keep, step), so the
// object always holds the current state.
//
// Each row also gives a handle in its table's `key` namespace, so that a call
// names a key once and a misspelt key does not compile:
//
//     progress.reset();                          // start values; no key is touched
//     progress.restore(*sharedobj.data);         // fields from the object's keys
//     progress.step(level1::key::puzzle4, *sharedobj.data);  // field and key := field + 1
//     progress.keep(key::timeCount, *sharedobj.data);        // key := field
//
// Access by key text (get, set, keep, step) serves the driver's `field
// level.NAME`, the shell's look at a level's counters and the tests.
//
// Restoring from a damaged file: a key holding a value of the wrong kind (a
// text or an object where an int belongs, a fraction, NaN, a number beyond
// the int range) restores as if it were absent and is logged. Numbers stored
// as doubles are taken when they are whole and in range.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "runtime/value/value.h"

namespace level {

// The kind of a key's value. IntList is an array (of item or hotspot ids for
// the restored lists; the never-restored inven<n> arrays hold slot entries).
enum class ProgressType { Int, Bool, Text, IntList };

// One row of a key table.
struct ProgressRow {
  std::string_view name;  // the key, also the field name (labelname's field is currentlabel)
  ProgressType type;
  // The start value: the int's start, false, "main1" for labelname; undefined
  // for lists (each reset makes a new empty list) and for saved and inven<n>,
  // which are absent until written.
  rt::Value start;
  bool restored;  // false for keys written but never restored: saved, inven1..inven34
  // The range an int key restores from; a stored value outside it restores
  // as absent (a count's range is 0 to its most).
  std::int32_t least = std::numeric_limits<std::int32_t>::min();
  std::int32_t most = std::numeric_limits<std::int32_t>::max();
};

// The most play time the play timer counts, in seconds: 999:59:59, the
// largest time the HUD's clock shows (hours have at most three digits). The
// timer stops counting there, and a stored play time beyond it is damaged.
inline constexpr std::int32_t kMostPlayTime = 999 * 3600 + 59 * 60 + 59;

// Whether a label may be restored as the place to resume (a play or scene
// label of the level); empty: any label.
using ResumeRule = std::function<bool(std::string_view label)>;

// The field of a row: an int, a Boolean, a list, the untyped resume label;
// nothing for a key without a field.
using ProgressField = std::variant<std::monostate, std::int32_t*, bool*, rt::ListRef*, rt::Value*>;

// One key table over the struct that holds its fields.
struct ProgressTable {
  const std::vector<ProgressRow>* rows = nullptr;
  ProgressField (*field)(void* fields, std::size_t row) = nullptr;
  void* fields = nullptr;
};

// Handles of a table's rows (generated into its `key` namespace).
struct IntKey {
  std::string_view name;
};
struct BoolKey {
  std::string_view name;
};
struct ListKey {
  std::string_view name;
};
struct LabelKey {
  std::string_view name;
};

// A level's progress by key, over its tables in order. It refers to the
// structs of its tables, so it is neither copied nor moved.
class ProgressKeys {
 public:
  explicit ProgressKeys(std::initializer_list<ProgressTable> tables = {});
  ProgressKeys(const ProgressKeys&) = delete;
  ProgressKeys& operator=(const ProgressKeys&) = delete;

  // Adds a table after those already there (a level adds its own to the framework's).
  void add(const ProgressTable& table);
  // Every key of every table, in table order.
  const std::vector<ProgressRow>& allRows() const { return rows_; }

  // Every field to its start value: ints their start (0; incval 7),
  // Booleans false, lists new empty lists, currentlabel "main1". Writes no key.
  void reset();
  // Every field from its key: currentlabel from "labelname"; lists only when
  // their key holds a list of whole numbers (else the field keeps its list);
  // every other restored key copied into its field, an absent key giving 0 /
  // false. A value of the wrong kind counts as absent and is logged; a
  // missing or damaged "labelname" gives the row's start, and so does one
  // that `resumable` refuses (logged). An int outside its row's range is
  // damaged too. Writes no key; keys no table knows stay untouched.
  // Restoring twice gives the same state.
  void restore(const rt::Object& data, const ResumeRule& resumable = {});
  // A field by its key name ("labelname" reads currentlabel); nullopt for a
  // name that is no field (saved, inven<n> and unknown names).
  std::optional<rt::Value> get(std::string_view name) const;
  // Sets a field by key name; false (field unchanged) for a name that is no
  // field or a value of the wrong kind (an int field takes whole numbers in
  // range, a Boolean field a Boolean, a list field a list, labelname a text).
  bool set(std::string_view name, const rt::Value& value);
  // Write-through: the field's current value into data under its own key
  // (lists: the field's list itself). A name that is no field writes nothing
  // and is logged.
  void keep(std::string_view name, rt::Object& data) const;
  // The step-counter convention: int field `name` and its key in data :=
  // value + 1. False (nothing written) for a name that is not an int field or
  // a value that has no successor in the int range.
  bool step(std::string_view name, std::int32_t value, rt::Object& data);

  // The same through handles.
  void keep(IntKey key, rt::Object& data) const { keep(key.name, data); }
  void keep(BoolKey key, rt::Object& data) const { keep(key.name, data); }
  void keep(ListKey key, rt::Object& data) const { keep(key.name, data); }
  void keep(LabelKey key, rt::Object& data) const { keep(key.name, data); }
  // The counter's next step from its current value.
  bool step(IntKey key, rt::Object& data);
  std::int32_t value(IntKey key) const;
  bool value(BoolKey key) const;

 private:
  struct Place {
    const ProgressTable* table;
    std::size_t row;
  };
  ProgressField fieldOf(std::string_view name) const;

  std::vector<ProgressTable> tables_;
  std::vector<ProgressRow> rows_;
  std::unordered_map<std::string_view, Place> byKey_;
};

// The framework's progress fields: one public member per restored row of
// level/level_progress.def (int rows std::int32_t, bool rows bool, list rows
// rt::ListRef), plus the untyped resume label currentlabel.
class ProgressFields {
 public:
#define DH_PROGRESS_TABLE "level/level_progress.def"
#include "level/progress_members.inc"
};

namespace key {
#define DH_PROGRESS_TABLE "level/level_progress.def"
#include "level/progress_keys.inc"
}  // namespace key

}  // namespace level

// The progress fields of a level container, generated from the key table
// level/level_progress.def.
//
// Every progress field is a member of ProgressFields and, at the same time, a
// key of the same name in the level's progress object (the shell's
// "Game<n>", the container's sharedobj.data); the resume label is the one
// exception: the field `currentlabel` is saved under the key "labelname". A
// step that changes a field writes its key at once (keep, step), so the
// object always holds the current state.
//
//     fields.reset();                  // start values; the object is not touched
//     fields.restore(*sharedobj.data); // fields from the object's keys
//     fields.step("puzzle4", fields.puzzle4, *sharedobj.data);  // field and key := 1
//
// Restoring from a damaged file: a key holding a value of the wrong kind (a
// text or an object where an int belongs, a fraction, NaN, a number beyond
// the int range) restores as if it were absent and is logged. Numbers stored
// as doubles are taken when they are whole and in range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value/value.h"

namespace level {

// The kind of a key's value. IntList is an array (of item or hotspot ids for
// the restored lists; the never-restored inven<n> arrays hold slot entries).
enum class ProgressType { Int, Bool, Text, IntList };

// One row of the key table.
struct ProgressRow {
  std::string_view name;  // the key, also the field name (labelname's field is currentlabel)
  ProgressType type;
  // The start value: the int's start, false, "main1" for labelname; undefined
  // for lists (each reset makes a new empty list) and for saved and inven<n>,
  // which are absent until written.
  rt::Value start;
  bool restored;  // false for keys written but never restored: saved, inven1..inven34
};

// Every progress field of a level container: one public member per restored
// row of level/level_progress.def (int rows std::int32_t, bool rows bool,
// list rows rt::ListRef), plus the untyped resume label currentlabel.
class ProgressFields {
 public:
#define DH_PROGRESS_INT(name, start) std::int32_t name = start;
#define DH_PROGRESS_BOOL(name) bool name = false;
#define DH_PROGRESS_LIST(name) rt::ListRef name = rt::makeList();
#define DH_PROGRESS_LABEL(key, field, start) rt::Value field{std::string(start)};
#include "level/level_progress.def"

  // Every key of the table, in table order.
  static const std::vector<ProgressRow>& rows();

  // Every field to its start value: timeCount 0, currentlabel "main1",
  // dynamicgame, _Hardmode, _Mediummode false, anyalearray, invFrameHint and
  // arrShownHint new empty lists, every other int its start (0; incval 7),
  // every Boolean false. Writes no key.
  void reset();
  // Every field from its key: currentlabel from "labelname"; the three lists
  // only when their key holds a list (else the field keeps its list); every
  // other restored key copied into its field, an absent key giving 0 / false.
  // A value of the wrong kind counts as absent and is logged; a missing or
  // damaged "labelname" gives "main1". Writes no key; keys the table does not
  // know stay untouched. Restoring twice gives the same state.
  void restore(const rt::Object& data);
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
};

}  // namespace level

// The key table of the save record as data, and the field registry.
//
// savedKeys() and savedFamilies() are generated from shell/saved_fields.def:
// each row knows its key, its field (a member of SavedFields, or none), its
// type, its default, its restore rule and its writers. The defaults pass, the
// restore and the `field NAME` reader all work from these rows.
//
// A field is reached through a FieldRef, a typed pointer to the member. The
// conversions between a field and a record value are fieldValue (what a write
// of the key stores) and storeField (what a restore accepts: a numeric field
// takes an int, a uint or a number, converted as the field's type converts;
// IntText also takes decimal text; a bool, text, list or object field takes
// only its own kind; a list or an object is shared, not copied).
//
// Transient fields are not in the key table: each part declares them in its
// own table (shell/part_members.inc), which gives its members and its rows of
// the FieldRegistry, so `field NAME` finds every field of the hub.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/value/value.h"
#include "shell/saved_fields.h"

namespace shell {

class GameShell;

enum class FieldType { Bool, Int, UInt, Number, IntText, Text, List, Object };
const char* fieldTypeName(FieldType type);

enum class RestoreRule {
  Present,     // copied when the key holds a value (neither undefined nor null)
  Always,      // copied without a presence test: missing gives the empty value
  FrameBound,  // as Present, but only on frame 2 or on frame 10 and later
  Migration,   // as Present, then the unlock migration
  Rebuilt,     // as Present; when absent the list is rebuilt
  Band,        // a band copy of levels 1-50: as Present
  Completion,  // replaces the completion map (sharedobj.data)
  Never,       // written, never restored
};
const char* restoreRuleName(RestoreRule rule);

// The default a row gives its field in the "declaration" frame.
struct DefaultSpec {
  enum class Kind { Unset, Value, EmptyList, Zeros, TextList, EmptyObject };
  Kind kind = Kind::Unset;
  rt::Value value;  // Kind::Value
  int count = 0;    // Kind::Zeros: the number of zeros after the empty text

  // The default as a fresh value (a new list or object each time); undefined
  // for Unset.
  rt::Value make() const;
};

// A typed pointer to a field; monostate when there is no field.
using FieldRef = std::variant<std::monostate, bool*, std::int32_t*, std::uint32_t*, double*, std::string*,
                              rt::ListRef*, rt::ObjectRef*>;

// The field's value as the record holds it (null for an unset list, object).
rt::Value fieldValue(const FieldRef& ref);
// Stores a record value into the field by the type's rule; false (and the
// field unchanged) when the value cannot be stored there.
bool storeField(const FieldRef& ref, FieldType type, const rt::Value& value);
// Sets the field to its type's empty value (false, 0, NaN, "", none).
void clearField(const FieldRef& ref);
// Whether a value of this kind can be stored in a field of the type.
bool storable(FieldType type, const rt::Value& value);
// The value converted as a field of the type would hold it (for open members
// of the families); nullopt when not storable.
std::optional<rt::Value> convertForField(FieldType type, const rt::Value& value);

// One row of the key table.
struct SavedKey {
  std::string_view key;
  std::string_view field;  // empty when the key has no field of its own
  FieldType type;
  DefaultSpec def;
  RestoreRule rule;
  std::string_view owners;  // the writing (or reading) subsystems, "-" for none
  FieldRef (*ref)(SavedFields&) = nullptr;

  FieldRef fieldOf(SavedFields& s) const { return ref ? ref(s) : FieldRef{}; }
};

// A numbered family: keys prefix<n>suffix, or prefix<n>infix<k> when
// twoLevel. Fields exist for n first..declaredLast.
struct SavedFamily {
  std::string_view name;  // the field (array) name; empty when none
  std::string_view prefix;
  std::string_view suffix;  // or the infix before k
  int first = 1, last = 1, declaredLast = 0;
  bool twoLevel = false;
  int kFirst = 0, kLast = 0;
  FieldType type;
  DefaultSpec def;
  RestoreRule rule;
  std::string_view owners;
  FieldRef (*ref)(SavedFields&, int n, int k) = nullptr;

  std::string keyOf(int n, int k = 0) const;
  // The field of member n (and k); monostate above declaredLast.
  FieldRef fieldOf(SavedFields& s, int n, int k = 0) const;
  // Parses a key of this family; nullopt when it is not one.
  std::optional<std::pair<int, int>> parseKey(std::string_view key) const;
};

const std::vector<SavedKey>& savedKeys();
const std::vector<SavedFamily>& savedFamilies();
// The row of a key or of a field name (tcoin and totalCoins both find the
// row of totalCoins); null when there is none.
const SavedKey* findSavedKey(std::string_view keyOrField);
// The family member of a key ("L12", "Level3star2"), with its numbers.
struct FamilyMember {
  const SavedFamily* family = nullptr;
  int n = 0, k = 0;
};
std::optional<FamilyMember> findFamilyMember(std::string_view key);

// A transient field for the registry: its name and a reader over the hub.
struct TransientField {
  std::string name;
  std::function<rt::Value(const GameShell&)> read;
};

// Two owners registered one name.
class DuplicateFieldError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The names of the hub's fields and who declares them: the save record's key
// table and each part's table of transient fields. A name belongs to one
// owner only: add() refuses a name that a saved key, a family member or an
// earlier table already has, with a DuplicateFieldError that names both.
class FieldRegistry {
 public:
  // The owner name of the save record's key table in the messages.
  static constexpr const char* kSavedTable = "the save record's key table";

  // The save record holder and the record itself (sharedobj, sharedobj3).
  FieldRegistry();
  void add(std::string_view owner, const std::vector<TransientField>& rows);

  const TransientField* find(std::string_view name) const;
  // Every registered transient name, sorted.
  std::vector<std::string> names() const;

 private:
  struct Entry {
    TransientField field;
    std::string owner;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

// The hub's registry, built once from every part of GameShell (on the first
// call, which GameShell's constructor makes: a duplicate stops the start).
const FieldRegistry& hubFieldRegistry();

// The reader of a registered transient field, or null.
const TransientField* findTransientField(std::string_view name);
// The names of all registered transient fields, sorted.
std::vector<std::string> transientFieldNames();

// The registry behind `field NAME`: a saved field by field name or key, a
// family member (field or open member of the hub), a registered transient
// field, or an open member of the hub. nullopt when the name is none of these.
std::optional<rt::Value> readField(const GameShell& shell, std::string_view name);

}  // namespace shell
